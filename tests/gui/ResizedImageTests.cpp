// Resized copies: exact sizes, the shared cache and its keys, colour and alpha
// kept through the resampler, and pictures that stay with their owners.

#include "look/ResizedImage.h"

#include <gtest/gtest.h>

using namespace mirevault;

namespace
{
// Fills a cleared software image of the given format with one colour, so every pixel of the source
// is known and its bytes sit in memory where BitmapData can read them.
juce::Image solid (juce::Image::PixelFormat format, int width, int height, juce::Colour colour)
{
    juce::Image image (format, width, height, true, juce::SoftwareImageType());
    juce::Graphics (image).fillAll (colour);
    return image;
}

// A hard-edged disc on a transparent ground: where resamplers overshoot.
juce::Image disc (int side, juce::Colour colour)
{
    // The disc is inset by an eighth of the side on each edge, so its diameter is three quarters
    // of the side: 725 gives an inset of 90.625 and a disc 543.75 pixels across.
    juce::Image image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> ((float) side, (float) side).reduced ((float) side / 8));
    return image;
}

juce::int64 freshKey()
{
    // Each call returns one more than the last, so every test asks the shared cache under a key no
    // earlier call used and cannot be handed a copy stored by another test.
    static juce::int64 next = 0x5eed000000000000;
    return ++next;
}
} // namespace

TEST (GetResizedImage, GivesExactlyTheRequestedSize)
{
    const auto source = disc (725, juce::Colours::orange);
    // The sizes cover a square shrink, a single pixel, a change of shape, the source's own size
    // and an enlargement past it.
    for (auto [width, height] : { std::pair { 66, 66 }, { 1, 1 }, { 125, 97 }, { 725, 725 }, { 1000, 1000 } })
    {
        const auto image = getResizedImage (freshKey(), source, width, height);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), width);
        EXPECT_EQ (image.getHeight(), height);
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB);
    }
}

TEST (GetResizedImage, NullSourceOrEmptySizeGivesANullImage)
{
    const auto source = disc (64, juce::Colours::white);
    // A default-constructed image is the null source.
    EXPECT_FALSE (getResizedImage (freshKey(), {}, 10, 10).isValid());
    // A zero or negative width or height, in either place, gives a null image.
    for (auto [width, height] : { std::pair { 0, 10 }, { 10, 0 }, { -5, 10 }, { 10, -1 } })
        EXPECT_FALSE (getResizedImage (freshKey(), source, width, height).isValid()) << width << "x" << height;
}

TEST (GetResizedImage, ASecondCallWithTheSameKeyReturnsTheCachedCopy)
{
    const auto source = disc (400, juce::Colours::teal);
    const auto key = freshKey();
    const auto first = getResizedImage (key, source, 80, 80);
    const auto second = getResizedImage (key, source, 80, 80);
    // Equal pixel-data pointers mean the second call handed back the very image the first stored,
    // not a fresh resample of the same size.
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
}

TEST (GetResizedImage, ACachedImageOfAnotherSizeIsNotReturned)
{
    const auto source = disc (400, juce::Colours::teal);
    const auto key = freshKey();
    const auto small = getResizedImage (key, source, 80, 80);
    // The same key with a new width, then a new height, must resample: the cache matches on size
    // as well as on key.
    const auto wider = getResizedImage (key, source, 90, 80);
    EXPECT_EQ (wider.getWidth(), 90);
    const auto taller = getResizedImage (key, source, 90, 85);
    EXPECT_EQ (taller.getHeight(), 85);
    EXPECT_NE (small.getPixelData(), wider.getPixelData());
}

TEST (GetResizedImage, RgbSourcesWithPaddedRowsKeepTheirColour)
{
    // 333 pixels of three bytes: rows are padded, so reading them as packed
    // data would shear the picture.
    const juce::Colour colour (0xff20a0c8);
    const auto source = solid (juce::Image::RGB, 333, 211, colour);
    const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);
    // A stride of 3 confirms the source really is three-byte RGB; with 333 columns a row holds 999
    // bytes of pixels before any padding.
    ASSERT_EQ (pixels.pixelStride, 3);

    for (auto [width, height] : { std::pair { 100, 64 }, { 333, 211 }, { 517, 300 } })
    {
        const auto image = getResizedImage (freshKey(), source, width, height);
        // An RGB source comes back as ARGB, fully opaque, each channel within one step of the fill
        // colour.
        ASSERT_EQ (image.getFormat(), juce::Image::ARGB);
        // Sampling every seventh row and fifth column keeps the check quick while still reaching
        // pixels near the end of each row.
        for (int y = 0; y < height; y += 7)
            for (int x = 0; x < width; x += 5)
            {
                const auto pixel = image.getPixelAt (x, y);
                ASSERT_EQ (pixel.getAlpha(), 255);
                ASSERT_NEAR (pixel.getRed(), colour.getRed(), 1) << x << "," << y;
                ASSERT_NEAR (pixel.getGreen(), colour.getGreen(), 1) << x << "," << y;
                ASSERT_NEAR (pixel.getBlue(), colour.getBlue(), 1) << x << "," << y;
            }
    }
}

TEST (GetResizedImage, PremultipliedColoursStayWithinTheirAlpha)
{
    // A dark knob with a thin bright rim on a transparent ground: the
    // filter's negative lobes push the rim's colour above its alpha.
    auto source = disc (725, juce::Colours::white);
    {
        juce::Graphics g (source);
        g.setColour (juce::Colours::black);
        // Inset by 725 / 8 + 8 = 98.625, the black disc leaves a white ring about 8 pixels wide
        // inside the white disc's edge.
        g.fillEllipse (juce::Rectangle<float> (725.0f, 725.0f).reduced (725.0f / 8 + 8.0f));
    }
    for (auto width : { 37, 66, 128, 900 })
    {
        const auto image = getResizedImage (freshKey(), source, width, width);
        // BitmapData exposes the stored bytes, which in ARGB are premultiplied, so no colour byte
        // may exceed its pixel's alpha.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        int edgePixels = 0;
        for (int y = 0; y < width; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto* p = pixels.getPixelPointer (x, y);
                const auto alpha = p[juce::PixelARGB::indexA];
                // Pixels with partial alpha lie on the antialiased edge; at least one must exist
                // at every width.
                edgePixels += alpha > 0 && alpha < 255 ? 1 : 0;
                for (auto channel : { juce::PixelARGB::indexR, juce::PixelARGB::indexG, juce::PixelARGB::indexB })
                    ASSERT_LE (p[channel], alpha) << "width " << width << " at " << x << "," << y;
            }
        EXPECT_GT (edgePixels, 0) << "the edge is soft, not cut";
    }
}

TEST (GetResizedImage, SingleChannelPicturesStaySingleChannel)
{
    const auto image = getResizedImage (freshKey(), solid (juce::Image::SingleChannel, 64, 64, juce::Colours::white),
                                        16, 16);
    ASSERT_TRUE (image.isValid());
    // A single-channel source keeps its format, and a white fill keeps full alpha at the centre.
    EXPECT_EQ (image.getFormat(), juce::Image::SingleChannel);
    EXPECT_EQ (image.getPixelAt (8, 8).getAlpha(), 255);
}

TEST (ResizablePicture, RepaintingAtOneSizeNeverResamplesEvenAfterTheCacheIsEmptied)
{
    ResizablePicture picture (disc (940, juce::Colours::orange));
    const auto first = picture.at ("knob", 136, 136);
    // Emptying the framework's image cache must not cost the picture its copy: asking again at 136
    // returns the same pixel data.
    juce::ImageCache::releaseUnusedImages();
    EXPECT_EQ (picture.at ("knob", 136, 136).getPixelData(), first.getPixelData());

    const auto resized = picture.at ("knob", 150, 150);
    EXPECT_EQ (resized.getWidth(), 150);
    // A new size gives a new image.
    EXPECT_NE (resized.getPixelData(), first.getPixelData());
}

TEST (ResizablePicture, TwoPicturesInOneRoleAtOneSizeKeepTheirOwnCopies)
{
    // The large and the small pedal knob share a role name.
    ResizablePicture orange (disc (940, juce::Colours::orange)), blue (disc (725, juce::Colours::blue));
    const auto a = orange.at ("PedalRotarySliderKnob", 85, 85);
    const auto b = blue.at ("PedalRotarySliderKnob", 85, 85);
    // The role name alone is not the key: each picture gets its own 85-pixel copy, the orange one
    // red at its centre and the blue one blue.
    EXPECT_NE (a.getPixelData(), b.getPixelData());
    EXPECT_GT (a.getPixelAt (42, 42).getRed(), 200);
    EXPECT_GT (b.getPixelAt (42, 42).getBlue(), 200);
}

TEST (ResizablePicture, TwoOwnersOfOnePictureShareTheResizedCopy)
{
    const auto source = disc (725, juce::Colours::green);
    ResizablePicture first (source), second (source);
    // Owners of the same source image share one resized copy at the same role and size.
    EXPECT_EQ (first.at ("knob", 70, 70).getPixelData(), second.at ("knob", 70, 70).getPixelData());
}

TEST (ResizablePicture, SmallCopiesComeFromTheReducedPicturesAndMatchADirectResample)
{
    // A smooth picture: a copy made through halved steps must look like one
    // made straight from the source.
    juce::Image source (juce::Image::ARGB, 2048, 2048, true, juce::SoftwareImageType());
    {
        juce::Graphics g (source);
        // A diagonal black-to-white gradient has no hard edges, so any difference between the two
        // paths comes from the resampling steps alone.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black, 0, 0, juce::Colours::white, 2048, 2048, false));
        g.fillAll();
    }
    ResizablePicture picture (source);
    const auto viaReductions = picture.at ("gradient", 200, 200);
    const auto direct = getResizedImage (freshKey(), source, 200, 200);
    // A 20 by 20 grid of samples, each red channel within 3 of the direct resample.
    for (int y = 5; y < 200; y += 10)
        for (int x = 5; x < 200; x += 10)
            ASSERT_NEAR (viaReductions.getPixelAt (x, y).getRed(), direct.getPixelAt (x, y).getRed(), 3);
}

TEST (ResizablePicture, NullPictureOrEmptySizeGivesNullImages)
{
    ResizablePicture empty;
    // A default-constructed picture has nothing to resize.
    EXPECT_FALSE (empty.at ("knob", 50, 50).isValid());
    ResizablePicture picture (disc (64, juce::Colours::white));
    EXPECT_FALSE (picture.at ("knob", 0, 50).isValid());
    EXPECT_FALSE (picture.at ("knob", 50, -3).isValid());
}
