// Every picture the interface asks for is embedded, decodes at its size, and
// lands in the slot its style gives it.

#include "look/AssetCatalogue.h"
#include "look/AssetTable.h"
#include "look/RackDrawables.h"

#include <gtest/gtest.h>

#include <set>

using namespace mirevault;

namespace
{
// Checks that a vector picture's bounds start at the origin and span exactly the given width and
// height within 1e-3. This means the drawable's bounds equal its declared view box.
void expectBoundsAreViewBox (const juce::Drawable& drawable, float width, float height, const juce::String& what)
{
    const auto bounds = drawable.getDrawableBounds();
    EXPECT_NEAR (bounds.getX(), 0.0f, 1.0e-3f) << what;
    EXPECT_NEAR (bounds.getY(), 0.0f, 1.0e-3f) << what;
    EXPECT_NEAR (bounds.getWidth(), width, 1.0e-3f) << what;
    EXPECT_NEAR (bounds.getHeight(), height, 1.0e-3f) << what;
}
} // namespace

TEST (AssetCatalogue, EveryNumberedAssetIsEmbeddedAndDecodesAtItsSize)
{
    // Collects every asset number seen. insert reports false on a repeat, so a number listed twice
    // fails, and the final count must equal assetCount.
    std::set<int> numbers;
    assets::forEachAsset ([&] (const assets::Asset& asset) {
        const auto what = "asset " + juce::String (asset.number) + " (" + asset.role + ")";
        EXPECT_TRUE (numbers.insert (asset.number).second) << what << " is listed twice";

        // SVG assets are checked as drawables against their stated size. Every other kind is
        // decoded as a bitmap and must match its width and height after truncation to int.
        if (asset.kind == assets::Kind::svg)
        {
            const auto drawable = assets::loadDrawable (asset.number);
            // This ASSERT returns only from the lambda. A failed asset skips its own size checks,
            // but the walk still goes on to the next asset.
            ASSERT_NE (drawable, nullptr) << what;
            expectBoundsAreViewBox (*drawable, asset.width, asset.height, what);
        }
        else
        {
            const auto image = assets::loadImage (asset.number);
            ASSERT_TRUE (image.isValid()) << what;
            EXPECT_EQ (image.getWidth(), (int) asset.width) << what;
            EXPECT_EQ (image.getHeight(), (int) asset.height) << what;
        }
    });
    EXPECT_EQ (numbers.size(), assets::assetCount);
}

TEST (AssetCatalogue, KnobPicturesHaveRealAlpha)
{
    // The four knob and overlay pictures must decode as ARGB with a fully transparent top-left
    // pixel, so they composite over the background rather than drawing an opaque box.
    for (auto number : { assets::largeKnobNumber, assets::largeOverlayNumber, assets::smallKnobNumber,
                         assets::smallOverlayNumber })
    {
        const auto image = assets::loadImage (number);
        ASSERT_TRUE (image.isValid()) << number;
        EXPECT_EQ (image.getFormat(), juce::Image::ARGB) << number;
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << number << ": corners are see-through";
    }
}

TEST (AssetCatalogue, EditorPicturesDecodeAtTheirSizes)
{
    struct Case
    {
        const char* file;
        float width, height;
    };
    // The editor backgrounds are looked up by file name, not by number, and compared against the
    // editor's declared sizes.
    for (const auto& c : { Case { assets::editor::rackBackground, assets::editor::rackWidth, assets::editor::rackHeight },
                           Case { assets::editor::pedalBackground, assets::editor::pedalWidth,
                                  assets::editor::pedalHeight } })
    {
        const auto image = assets::loadImage (assets::findFile (c.file));
        ASSERT_TRUE (image.isValid()) << c.file;
        EXPECT_EQ (image.getWidth(), (int) c.width) << c.file;
        EXPECT_EQ (image.getHeight(), (int) c.height) << c.file;
    }

    const auto logo = assets::loadDrawable (assets::findFile (assets::editor::logo));
    ASSERT_NE (logo, nullptr);
    expectBoundsAreViewBox (*logo, assets::editor::logoWidth, assets::editor::logoHeight, "logo");
}

TEST (AssetCatalogue, UnknownOrBrokenDataGivesNullPictures)
{
    // Numbers 0 and 100 and an unknown file name must give invalid data. Number 9999 must give a
    // null drawable and an invalid image.
    EXPECT_FALSE (assets::find (0).isValid());
    EXPECT_FALSE (assets::find (100).isValid());
    EXPECT_FALSE (assets::findFile ("missing.png").isValid());
    EXPECT_EQ (assets::loadDrawable (9999), nullptr);
    EXPECT_FALSE (assets::loadImage (9999).isValid());

    // The text's bytes, including its terminating zero, are passed in as embedded data, and
    // neither decoder may accept them.
    const char garbage[] = "not a picture at all";
    const assets::EmbeddedData broken { garbage, (int) sizeof (garbage) };
    EXPECT_FALSE (assets::loadImage (broken).isValid());
    EXPECT_EQ (assets::loadDrawable (broken), nullptr);

    // An SVG asset asked for as a bitmap does not decode.
    EXPECT_FALSE (assets::loadImage (101).isValid());
}

TEST (AssetCatalogue, AspectRatioFallsBackForPicturesThatDidNotDecode)
{
    // A default, invalid image returns the fallback ratio unchanged. A valid 40 by 20 image
    // returns its own 2.0 and ignores the fallback of 1.0.
    EXPECT_FLOAT_EQ (assets::aspectRatioOf ({}, 3840.0f / 1318.0f), 3840.0f / 1318.0f);
    EXPECT_FLOAT_EQ (assets::aspectRatioOf (juce::Image (juce::Image::RGB, 40, 20, true), 1.0f), 2.0f);
}

namespace
{
// One row per style: which holder it fills, drawables or images, and the asset numbers for its
// normal, over and pressed slots, in that order.
struct StyleCase
{
    RackDrawables::Style style;
    RackDrawables::Type type;
    std::array<int, 3> assets;
};

// Every style the editor, the subdivision tile and menu and the settings
// window ask for, with its normal, over and pressed pictures.
const StyleCase styleCases[] {
    { 5, RackDrawables::bitmap, { 37, 39, 38 } },     { 9, RackDrawables::bitmap, { 29, 30, 28 } },
    { 12, RackDrawables::bitmap, { 41, 42, 40 } },    { 39, RackDrawables::bitmap, { 148, 149, 147 } },
    { 40, RackDrawables::bitmap, { 150, 151, 147 } }, { 27, RackDrawables::bitmap, { 135, 138, 136 } },
    { 29, RackDrawables::bitmap, { 137, 132, 136 } }, { 25, RackDrawables::bitmap, { 135, 131, 129 } },
    { 21, RackDrawables::bitmap, { 130, 133, 129 } }, { 28, RackDrawables::bitmap, { 135, 141, 139 } },
    { 30, RackDrawables::bitmap, { 140, 134, 139 } }, { 23, RackDrawables::bitmap, { 135, 135, 135 } },
    { 35, RackDrawables::vector, { 68, 68, 68 } },    { 34, RackDrawables::vector, { 65, 65, 65 } },
    { 33, RackDrawables::vector, { 62, 62, 62 } },    { 77, RackDrawables::bitmap, { 94, 94, 94 } },
    { 38, RackDrawables::vector, { 77, 78, 76 } },    { 36, RackDrawables::vector, { 74, 75, 73 } },
    { 37, RackDrawables::vector, { 80, 81, 79 } },    { 74, RackDrawables::vector, { 162, 163, 163 } },
    { 75, RackDrawables::vector, { 164, 165, 165 } }, { 76, RackDrawables::vector, { 167, 168, 168 } },
    { 71, RackDrawables::bitmap, { 169, 170, 170 } }, { 72, RackDrawables::bitmap, { 171, 172, 172 } },
    { 73, RackDrawables::bitmap, { 173, 174, 174 } }, { 0, RackDrawables::vector, { 98, 99, 97 } },
    { 15, RackDrawables::vector, { 90, 91, 89 } },
    // Subdivision buttons: first, a middle one and the last, off and on.
    { 41, RackDrawables::vector, { 216, 218, 215 } }, { 42, RackDrawables::vector, { 217, 217, 215 } },
    { 53, RackDrawables::vector, { 188, 190, 187 } }, { 54, RackDrawables::vector, { 189, 189, 187 } },
    { 69, RackDrawables::vector, { 240, 242, 239 } }, { 70, RackDrawables::vector, { 241, 241, 239 } },
};
} // namespace

TEST (RackDrawables, EveryRequestedStyleMapsItsSlotsToItsAssets)
{
    // assetsOf returns the mapping alone, without decoding any picture.
    for (const auto& c : styleCases)
        EXPECT_EQ (RackDrawables::assetsOf (c.style), c.assets) << "style " << c.style;
}

TEST (RackDrawables, EveryRequestedStyleFillsItsThreeSlotsOfItsType)
{
    for (const auto& c : styleCases)
    {
        // Construction loads only the requested kind. Vector styles fill drawables and leave
        // images null, bitmap styles do the reverse, and every bitmap must decode.
        const RackDrawables pictures (c.style, c.type);
        for (size_t slot = 0; slot < 3; ++slot)
        {
            if (c.type == RackDrawables::vector)
            {
                EXPECT_NE (pictures.drawables[slot], nullptr) << "style " << c.style << " slot " << slot;
                EXPECT_EQ (pictures.images[slot], nullptr);
            }
            else
            {
                // This ASSERT ends the whole test at the first missing image, because the next
                // line dereferences the pointer.
                ASSERT_NE (pictures.images[slot], nullptr) << "style " << c.style << " slot " << slot;
                EXPECT_TRUE (pictures.images[slot]->isValid()) << "style " << c.style << " slot " << slot;
                EXPECT_EQ (pictures.drawables[slot], nullptr);
            }
        }
    }
}

TEST (RackDrawables, EveryNoteButtonShowsItsPictures)
{
    struct NoteButton
    {
        int normal, over, pressed, on;
    };
    // Button i: off style 41 + 2i, on style 42 + 2i.
    const NoteButton buttons[] {
        { 216, 218, 215, 217 }, { 208, 210, 207, 209 }, { 220, 222, 219, 221 }, { 212, 214, 211, 213 },
        { 244, 246, 243, 245 }, { 196, 198, 195, 197 }, { 188, 190, 187, 189 }, { 200, 202, 199, 201 },
        { 192, 194, 191, 193 }, { 204, 206, 203, 205 }, { 232, 234, 231, 233 }, { 224, 226, 223, 225 },
        { 236, 238, 235, 237 }, { 228, 230, 227, 229 }, { 240, 242, 239, 241 },
    };
    for (int i = 0; i < 15; ++i)
    {
        const auto& b = buttons[i];
        // Off style 41 + 2i has three distinct pictures. On style 42 + 2i shows its on picture for
        // both normal and over, and shares the pressed picture with its off style. For i = 0:
        // style 41 gives 216, 218, 215 and style 42 gives 217, 217, 215.
        EXPECT_EQ (RackDrawables::assetsOf (41 + 2 * i), (std::array<int, 3> { b.normal, b.over, b.pressed })) << i;
        EXPECT_EQ (RackDrawables::assetsOf (42 + 2 * i), (std::array<int, 3> { b.on, b.on, b.pressed })) << i;
    }
}

TEST (RackDrawables, UnknownStylesGiveEmptySlots)
{
    // Styles with no mapping leave all three slots null for either type, including negative
    // numbers and numbers that fall between known styles.
    for (auto style : { -1, 1, 2, 22, 24, 31, 32, 78, 171, 1000 })
    {
        for (auto type : { RackDrawables::vector, RackDrawables::bitmap })
        {
            const RackDrawables pictures (style, type);
            for (size_t slot = 0; slot < 3; ++slot)
            {
                EXPECT_EQ (pictures.drawables[slot], nullptr) << style;
                EXPECT_EQ (pictures.images[slot], nullptr) << style;
            }
        }
    }
}

TEST (RackDrawables, ARepeatedAssetIsLoadedOnceAndSharedBetweenItsSlots)
{
    const RackDrawables led (23, RackDrawables::bitmap);
    // Style 23 names asset 135 in every slot, so all three image pointers are the same object.
    EXPECT_EQ (led.images[0], led.images[1]);
    EXPECT_EQ (led.images[1], led.images[2]);

    const RackDrawables slide (74, RackDrawables::vector);
    // Style 74 repeats only asset 163, in over and pressed, so only those two drawables are
    // shared.
    EXPECT_NE (slide.drawables[0], slide.drawables[1]);
    EXPECT_EQ (slide.drawables[1], slide.drawables[2]);
}

TEST (RackDrawables, EachObjectHasPicturesOfItsOwnDecodedOnce)
{
    const RackDrawables first (27, RackDrawables::bitmap), second (27, RackDrawables::bitmap);
    // Two objects of the same style hold distinct image objects, yet their pixel data is the same,
    // so the decoded pixels are shared behind them.
    EXPECT_NE (first.images[0], second.images[0]);
    EXPECT_EQ (first.images[0]->getPixelData(), second.images[0]->getPixelData()) << "the pixels are shared";

    const RackDrawables vectors (35, RackDrawables::vector), again (35, RackDrawables::vector);
    // Vector drawables are not shared between objects at all.
    EXPECT_NE (vectors.drawables[0], again.drawables[0]);
}

namespace
{
// How different two pictures look: the mean difference of their channels,
// compared at a small size.
double difference (const juce::Image& a, const juce::Image& b)
{
    // Both pictures are rescaled to 32 by 32 first, so images of different sizes can be compared
    // and small offsets blur away.
    constexpr int side = 32;
    const auto small = [] (const juce::Image& image) {
        return image.rescaled (side, side, juce::Graphics::mediumResamplingQuality);
    };
    const auto x = small (a), y = small (b);
    double sum = 0.0;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
        {
            const auto p = x.getPixelAt (column, row), q = y.getPixelAt (column, row);
            sum += std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                   + std::abs (p.getBlue() - q.getBlue()) + std::abs (p.getAlpha() - q.getAlpha());
        }
    // Divides by the pixel count times four channels, giving a mean per-channel difference between
    // 0 and 255.
    return sum / (side * side * 4);
}
} // namespace

TEST (RackDrawables, UnderThePointerASwitchKeepsReadingOnOrOff)
{
    // The off and on styles of every bitmap switch the editor lights.
    const std::pair<RackDrawables::Style, RackDrawables::Style> switches[] {
        { 27, 29 }, { 25, 21 }, { 28, 30 }, { 5, 9 }, { 5, 12 }, { 39, 40 },
    };
    for (const auto& [offStyle, onStyle] : switches)
    {
        const RackDrawables off (offStyle, RackDrawables::bitmap), on (onStyle, RackDrawables::bitmap);
        const auto &offNormal = *off.images[0], &onNormal = *on.images[0];
        const auto &offOver = *off.images[1], &onOver = *on.images[1];
        // The hovered picture of each switch must be closer to its own normal picture than to the
        // other state's. Hovering then never makes an on switch look off, or the reverse. Style 5
        // is paired with both 9 and 12.
        EXPECT_LT (difference (onOver, onNormal), difference (onOver, offNormal)) << "style " << onStyle << " reads on";
        EXPECT_LT (difference (offOver, offNormal), difference (offOver, onNormal)) << "style " << offStyle << " reads off";
    }
}
