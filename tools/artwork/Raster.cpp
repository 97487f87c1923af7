/*
 * Bitmap helpers for the artwork tool, with no state shared between calls. canvas makes a cleared
 * ARGB image. softFill draws a path into a quarter-size one-channel mask, blurs it with horizontal
 * and then vertical box passes in boxBlur, tints it and stretches it back over the path's padded
 * area. downscaled halves the image with 2×2 averaging while it is still at least four times the
 * target, then resamples once to the exact size. writePng and writeJpeg both go through writeWith,
 * which replaces any existing file.
 */
#include "Raster.h"

#include <cmath>
#include <vector>

namespace artwork
{
namespace
{
// Three passes of a running box average along one axis of a one-channel image.
void boxBlur (juce::Image& mask, int radius, bool horizontal)
{
    // With a radius of 0 or less the mask is left untouched.
    if (radius < 1)
        return;

    const int width = mask.getWidth(), height = mask.getHeight();
    // length is the number of samples along the blur axis; lines is how many rows or columns are
    // blurred independently.
    const int length = horizontal ? width : height, lines = horizontal ? height : width;
    juce::Image::BitmapData data (mask, juce::Image::BitmapData::readWrite);
    // A copy of the line is needed because pixels are written in place: without it,
    // already-blurred values would feed back into the running sum.
    std::vector<int> source ((size_t) length);

    for (int line = 0; line < lines; ++line)
    {
        // Reads and writes one byte per pixel, which holds for the SingleChannel mask that
        // softFill passes in.
        auto pixel = [&] (int i) -> juce::uint8& {
            return *(horizontal ? data.getPixelPointer (i, line) : data.getPixelPointer (line, i));
        };

        for (int pass = 0; pass < 3; ++pass)
        {
            for (int i = 0; i < length; ++i)
                source[(size_t) i] = pixel (i);

            int sum = 0;
            // The first window covers -radius..radius, with indices clamped to the line so edge
            // pixels are repeated rather than treated as zero. With radius 2 the sum is source[0]
            // three times plus source[1] and source[2].
            for (int i = -radius; i <= radius; ++i)
                sum += source[(size_t) juce::jlimit (0, length - 1, i)];

            const int window = 2 * radius + 1;
            for (int i = 0; i < length; ++i)
            {
                // Rounds to the nearest value: with window 5, a sum of 12 gives (12+2)/5 = 2 and a
                // sum of 13 gives 3.
                pixel (i) = (juce::uint8) ((sum + window / 2) / window);
                // Slides the window one step: for radius 2 at i = 0, index -2 (clamped to 0)
                // leaves and index 3 enters, so the sum is ready for i = 1.
                const int leaving = juce::jlimit (0, length - 1, i - radius);
                const int entering = juce::jlimit (0, length - 1, i + radius + 1);
                sum += source[(size_t) entering] - source[(size_t) leaving];
            }
        }
    }
}

bool writeWith (juce::ImageFileFormat& format, const juce::Image& image, const juce::File& file)
{
    // JUCE's FileOutputStream appends to an existing file, so without this delete the new image
    // would be written after the old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    // Returns false if the file could not be opened or the encoder failed.
    return out.openedOk() && format.writeImageToStream (image, out);
}
} // namespace

juce::Image canvas (int width, int height)
{
    // The final true clears the pixels, so the canvas starts fully transparent.
    return juce::Image (juce::Image::ARGB, width, height, true);
}

void softFill (juce::Graphics& g, const juce::Path& path, float blurRadius, juce::Colour colour)
{
    // Blur a quarter-size silhouette: the result is smooth anyway.
    constexpr float scale = 0.25f;
    // A margin of twice the blur radius keeps the blurred fringe inside the mask instead of being
    // cut off at its edges.
    const auto margin = 2.0f * blurRadius;
    const auto area = path.getBounds().expanded (margin).getSmallestIntegerContainer();

    // The mask is a quarter of the padded area, rounded up and at least 1×1: an area of 101×40
    // gives a 26×10 mask.
    juce::Image mask (juce::Image::SingleChannel, juce::jmax (1, (int) std::ceil ((float) area.getWidth() * scale)),
                      juce::jmax (1, (int) std::ceil ((float) area.getHeight() * scale)), true);
    {
        juce::Graphics mg (mask);
        mg.setColour (juce::Colours::white);
        // Moves the area's top-left corner to the mask origin, then shrinks by the quarter scale.
        mg.fillPath (path, juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
    }
    // Three box passes of radius r spread about like a Gaussian of sigma r.
    const auto radius = juce::jmax (1, juce::roundToInt (blurRadius * scale * 0.58f));
    // A horizontal pass followed by a vertical one gives a blur in two dimensions.
    boxBlur (mask, radius, true);
    boxBlur (mask, radius, false);

    // Tint the small mask, then scale it up in one pass.
    juce::Image tinted (juce::Image::ARGB, mask.getWidth(), mask.getHeight(), true);
    {
        const juce::Image::BitmapData from (mask, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (tinted, juce::Image::BitmapData::writeOnly);
        // Each mask byte scales the colour's alpha: 255 keeps the colour's own alpha, 0 makes the
        // pixel transparent.
        for (int y = 0; y < mask.getHeight(); ++y)
            for (int x = 0; x < mask.getWidth(); ++x)
                to.setPixelColour (x, y, colour.withMultipliedAlpha ((float) *from.getPixelPointer (x, y) / 255.0f));
    }

    // Saving the state keeps the resampling-quality change from outlasting this call on the
    // caller's Graphics.
    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // Stretching the small tinted image over the whole padded area scales it back up by about
    // four.
    g.drawImage (tinted, area.toFloat(), juce::RectanglePlacement::stretchToFit);
}

juce::Image downscaled (const juce::Image& image, int width, int height)
{
    // Converting to ARGB lets the loops below read and write four bytes per pixel.
    auto current = image.convertedToFormat (juce::Image::ARGB);
    // Halve with a 2×2 average while that still leaves at least twice the size.
    while (current.getWidth() >= 2 * width * 2 && current.getHeight() >= 2 * height * 2)
    {
        // Integer halving drops the last row or column of an odd-sized image.
        juce::Image half (juce::Image::ARGB, current.getWidth() / 2, current.getHeight() / 2, false);
        juce::Image::BitmapData from (current, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData to (half, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < half.getHeight(); ++y)
            for (int x = 0; x < half.getWidth(); ++x)
            {
                int sums[4] {};
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                    {
                        const auto* p = from.getPixelPointer (2 * x + dx, 2 * y + dy);
                        for (int c = 0; c < 4; ++c)
                            sums[c] += p[c];
                    }
                auto* q = to.getPixelPointer (x, y);
                for (int c = 0; c < 4; ++c)
                    q[c] = (juce::uint8) ((sums[c] + 2) / 4);
            }
        current = half;
    }

    // The last step covers any ratio that halving cannot reach, stretching onto a cleared image of
    // the exact size.
    juce::Image result (juce::Image::ARGB, width, height, true);
    juce::Graphics g (result);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (current, juce::Rectangle<float> (0, 0, (float) width, (float) height),
                 juce::RectanglePlacement::stretchToFit);
    return result;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::PNGImageFormat png;
    return writeWith (png, image, file);
}

bool writeJpeg (const juce::Image& image, const juce::File& file)
{
    juce::JPEGImageFormat jpeg;
    // Quality is on JPEG's 0–1 scale.
    jpeg.setQuality (0.9f);
    return writeWith (jpeg, image, file);
}
} // namespace artwork
