#include "look/ResizedImage.h"

#include <algorithm>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

namespace mirevault
{
namespace
{
// Pictures wider or taller than this keep halved copies, down to about the
// smallest size such a picture is drawn at.
constexpr int reducedAbove = 512;
constexpr int smallestReduction = 64;

juce::Image::PixelFormat resizedFormatOf (const juce::Image& source)
{
    return source.getFormat() == juce::Image::SingleChannel ? juce::Image::SingleChannel : juce::Image::ARGB;
}

// The resampler's filters overshoot; a premultiplied colour above its alpha
// would show as a bright fringe.
void keepColoursWithinAlpha (juce::Image::BitmapData& pixels)
{
    for (int y = 0; y < pixels.height; ++y)
    {
        auto* pixel = pixels.getLinePointer (y);
        for (int x = 0; x < pixels.width; ++x, pixel += pixels.pixelStride)
        {
            const auto alpha = pixel[juce::PixelARGB::indexA];
            for (auto channel : { juce::PixelARGB::indexR, juce::PixelARGB::indexG, juce::PixelARGB::indexB })
                pixel[channel] = juce::jmin (pixel[channel], alpha);
        }
    }
}

// Resamples between two pictures of one format, each read with its own pixel
// size and row stride (an RGB picture has three bytes a pixel and padded rows).
// Catmull-Rom: sharp, and cheaper here than the resampler's default; its
// overshoot is clamped.
void resampleSameFormat (const juce::Image::BitmapData& in, juce::Image::BitmapData& out)
{
    const bool argb = in.pixelFormat == juce::Image::ARGB;
    stbir_resize_uint8_generic (in.data, in.width, in.height, in.lineStride, out.data, out.width, out.height,
                                out.lineStride, in.pixelStride, argb ? juce::PixelARGB::indexA : STBIR_ALPHA_CHANNEL_NONE,
                                argb ? STBIR_FLAG_ALPHA_PREMULTIPLIED : 0, STBIR_EDGE_CLAMP, STBIR_FILTER_CATMULLROM,
                                STBIR_COLORSPACE_LINEAR, nullptr);
    if (argb)
        keepColoursWithinAlpha (out);
}

// A copy of source at width × height in the given format: the source's own,
// or ARGB for an RGB source.
juce::Image resample (const juce::Image& source, int width, int height, juce::Image::PixelFormat format)
{
    if (source.getFormat() == juce::Image::UnknownFormat)
        return {};

    if (format != source.getFormat())
        return resample (source, width, height, source.getFormat()).convertedToFormat (format);

    juce::Image result (format, width, height, true, juce::SoftwareImageType());
    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (result, juce::Image::BitmapData::readWrite);
    resampleSameFormat (in, out);
    return result;
}

// Each pixel of the half-size copy is the mean of a 2 × 2 block, channel by
// channel (exact for premultiplied pixels too).
juce::Image halved (const juce::Image& source)
{
    juce::Image half (source.getFormat(), source.getWidth() / 2, source.getHeight() / 2, false,
                      juce::SoftwareImageType());
    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (half, juce::Image::BitmapData::writeOnly);
    const auto channels = in.pixelStride;

    for (int y = 0; y < out.height; ++y)
    {
        const auto* top = in.getLinePointer (2 * y);
        const auto* bottom = in.getLinePointer (2 * y + 1);
        auto* target = out.getLinePointer (y);
        for (int x = 0; x < out.width; ++x, top += 2 * channels, bottom += 2 * channels, target += out.pixelStride)
            for (int c = 0; c < channels; ++c)
                target[c] = (juce::uint8) ((top[c] + top[c + channels] + bottom[c] + bottom[c + channels] + 2) >> 2);
    }
    return half;
}

// FNV-1a over the visible bytes of every row, eight at a time.
juce::String contentHashOf (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    auto hash = (juce::uint64) 14695981039346656037ull;
    const auto mix = [&hash] (juce::uint64 word) { hash = (hash ^ word) * 1099511628211ull; };

    mix ((juce::uint64) image.getWidth() << 32 | (juce::uint64) image.getHeight());
    mix ((juce::uint64) image.getFormat());

    const auto rowBytes = (size_t) (pixels.width * pixels.pixelStride);
    for (int y = 0; y < pixels.height; ++y)
    {
        const auto* row = pixels.getLinePointer (y);
        size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8)
        {
            juce::uint64 word;
            std::memcpy (&word, row + i, 8);
            mix (word);
        }
        for (; i < rowBytes; ++i)
            mix (row[i]);
    }
    return juce::String::toHexString ((juce::int64) hash);
}
} // namespace

// Hashing a large picture takes a while; the result is kept with its pixels,
// which every copy of the picture shares.
static juce::String identityOf (const juce::Image& image)
{
    static const juce::Identifier property { "mirevaultIdentity" };
    auto* properties = image.getProperties();
    if (properties == nullptr)
        return contentHashOf (image);
    if (const auto* known = properties->getVarPointer (property))
        return known->toString();
    const auto hash = contentHashOf (image);
    properties->set (property, hash);
    return hash;
}

juce::Image getResizedImage (juce::int64 key, const juce::Image& source, int width, int height)
{
    if (width <= 0 || height <= 0 || ! source.isValid())
        return {};

    const auto cached = juce::ImageCache::getFromHashCode (key);
    if (cached.isValid() && cached.getWidth() == width && cached.getHeight() == height
        && cached.getFormat() == resizedFormatOf (source))
        return cached;

    auto resized = resample (source, width, height, resizedFormatOf (source));
    if (resized.isValid())
        juce::ImageCache::addImageToCache (resized, key);
    return resized;
}

ResizablePicture::ResizablePicture (juce::Image picture)
    : source (std::move (picture))
{
    if (! source.isValid())
        return;

    identity = identityOf (source);
    if (juce::jmax (source.getWidth(), source.getHeight()) <= reducedAbove)
        return;

    // Halved copies, each from the previous one.
    const juce::Image* previous = &source;
    while (previous->getWidth() / 2 >= smallestReduction && previous->getHeight() / 2 >= smallestReduction)
    {
        reductions.push_back (halved (*previous));
        previous = &reductions.back();
    }
}

const juce::Image& ResizablePicture::nearestAtLeast (int width, int height) const
{
    for (auto it = reductions.rbegin(); it != reductions.rend(); ++it)
        if (it->getWidth() >= width && it->getHeight() >= height)
            return *it;
    return source;
}

juce::Image ResizablePicture::at (const juce::String& role, int width, int height)
{
    if (width <= 0 || height <= 0 || ! source.isValid())
        return {};

    const auto found = std::find_if (recent.begin(), recent.end(), [&] (const Copy& copy) {
        return copy.image.getWidth() == width && copy.image.getHeight() == height && copy.role == role;
    });
    if (found != recent.end())
    {
        std::rotate (recent.begin(), found, found + 1);
        return recent.front().image;
    }

    const auto key = (role + "|" + identity + "|" + juce::String (width) + "x" + juce::String (height)).hashCode64();
    auto image = getResizedImage (key, nearestAtLeast (width, height), width, height);
    if (! image.isValid())
        return {};

    recent.insert (recent.begin(), { role, image });
    if (recent.size() > keptCopies)
        recent.pop_back();
    return image;
}

} // namespace mirevault
