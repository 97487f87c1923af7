// The look-and-feels drawn into pictures: box geometry, the arrow, labels
// while edited, menu items, and the embedded typefaces.

#include "look/ComboBoxLookAndFeel.h"
#include "look/LabelLookAndFeel.h"

#include <gtest/gtest.h>

using namespace mirevault;

namespace
{
// Each part gets its own channel (black box, red outline, green arrow), so isColour can tell the
// parts apart.
const juce::Colour boxColour { 0xff000000 }, outlineColour { 0xffff0000 }, arrowColour { 0xff00ff00 };

// The colours are set on the look-and-feel before the box is attached, and the two items get IDs
// starting at 1.
struct ComboBoxFixture : ::testing::Test
{
    ComboBoxFixture()
    {
        lookAndFeel.setColour (juce::ComboBox::backgroundColourId, boxColour);
        lookAndFeel.setColour (juce::ComboBox::outlineColourId, outlineColour);
        lookAndFeel.setColour (juce::ComboBox::arrowColourId, arrowColour);
        box.setLookAndFeel (&lookAndFeel);
        box.addItemList ({ "Analog", "Digital" }, 1);
        box.setBounds (0, 0, 120, 20);
    }

    // The box's look-and-feel pointer is cleared in the destructor body, before either member is
    // destroyed.
    ~ComboBoxFixture() override { box.setLookAndFeel (nullptr); }

    juce::Image drawBox()
    {
        juce::Image image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics g (image);
        // The box itself is passed in, so the drawing can depend on its state; the open-menu test
        // relies on this to see the arrow change.
        lookAndFeel.drawComboBox (g, box.getWidth(), box.getHeight(), false, 0, 0, 0, 0, box);
        return image;
    }

    ComboBoxLookAndFeel lookAndFeel;
    juce::ComboBox box;
};

// A tolerance of 8 per channel and a minimum alpha above 240 accept antialiased pixels inside a
// shape but reject edge pixels.
bool isColour (juce::Colour pixel, juce::Colour expected)
{
    return std::abs (pixel.getRed() - expected.getRed()) < 8 && std::abs (pixel.getGreen() - expected.getGreen()) < 8
           && std::abs (pixel.getBlue() - expected.getBlue()) < 8 && pixel.getAlpha() > 240;
}
} // namespace

TEST_F (ComboBoxFixture, BoxHasRoundedCornersAThinOutlineAndARightPointingArrow)
{
    const auto image = drawBox();

    // Corners of 4 px leave the very corner empty; the 1 px outline runs along
    // the edges; the box is filled inside.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    // With a 4 px radius the pixel next to the corner is still almost uncovered; a 1 or 2 px
    // radius would leave it more opaque.
    EXPECT_LT (image.getPixelAt (1, 0).getAlpha(), 64) << "a corner of 4 px, not 1 or 2";
    EXPECT_TRUE (isColour (image.getPixelAt (60, 0), outlineColour));
    EXPECT_TRUE (isColour (image.getPixelAt (60, 19), outlineColour));
    EXPECT_TRUE (isColour (image.getPixelAt (60, 10), boxColour));

    // The arrow of side 6.66 starts 6.66 px from the left and points right:
    // its base is tall, its tip a single point at x ≈ 12.4.
    EXPECT_TRUE (isColour (image.getPixelAt (7, 10), arrowColour));
    EXPECT_TRUE (isColour (image.getPixelAt (7, 8), arrowColour));
    EXPECT_FALSE (isColour (image.getPixelAt (5, 10), arrowColour));
    EXPECT_FALSE (isColour (image.getPixelAt (13, 10), arrowColour));
    // At x = 11.5 the arrow is only about ±0.54 px tall around y = 10, because the tip is at 12.43
    // and half the base is 3.33 over a length of 5.77; y = 8.5 therefore lies outside.
    EXPECT_FALSE (isColour (image.getPixelAt (11, 8), arrowColour));
}

TEST (ComboBoxArrow, CornersAtAKnownHeight)
{
    // With a height of 20, side = 6.66 and tall = side × √3/2 ≈ 5.77, the height of an equilateral
    // triangle.
    const auto side = 0.333f * 20.0f, tall = 0.866025403784439f * side;

    // The right-pointing arrow is side tall and tall wide, starts side from the left and is
    // centred vertically: y = (20 - 6.66) / 2 = 6.67.
    const auto right = ComboBoxLookAndFeel::arrowFor (20.0f, false).getBounds();
    EXPECT_NEAR (right.getX(), side, 1.0e-4f);
    EXPECT_NEAR (right.getWidth(), tall, 1.0e-4f);
    EXPECT_NEAR (right.getY(), (20.0f - side) / 2, 1.0e-4f);
    EXPECT_NEAR (right.getHeight(), side, 1.0e-4f);

    // The down-pointing arrow swaps the two extents, so it is side wide and centred vertically on
    // its shorter height: y = (20 - 5.77) / 2 ≈ 7.12.
    const auto down = ComboBoxLookAndFeel::arrowFor (20.0f, true).getBounds();
    EXPECT_NEAR (down.getX(), side, 1.0e-4f);
    EXPECT_NEAR (down.getWidth(), side, 1.0e-4f);
    EXPECT_NEAR (down.getY(), (20.0f - tall) / 2, 1.0e-4f);
    EXPECT_NEAR (down.getHeight(), tall, 1.0e-4f);
}

TEST_F (ComboBoxFixture, ArrowPointsDownWhileTheMenuIsOpen)
{
    const auto closed = drawBox();

    // A click marks the menu open at once; the menu window itself would only
    // appear once the message loop runs, which this test never lets it do.
    const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, {},
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &box, &box,
                                  juce::Time::getCurrentTime(), { 10.0f, 10.0f }, juce::Time::getCurrentTime(), 1,
                                  false);
    box.mouseDown (click);
    // Without the popup marked active both drawings would match and the checks below would prove
    // nothing.
    ASSERT_TRUE (box.isPopupActive());
    const auto open = drawBox();

    // The right-pointing arrow covers the tall left edge of its base; the
    // down-pointing one covers the middle of its wide top edge instead.
    EXPECT_TRUE (isColour (closed.getPixelAt (8, 11), arrowColour));
    // The down arrow spans y 7.12..12.89 with its tip at x ≈ 9.99; at y = 11.5 it covers only x
    // 9.19..10.79, so (8, 11) lies outside it. At y = 8.5 it covers x 7.46..12.52, which takes in
    // (11, 8).
    EXPECT_FALSE (isColour (open.getPixelAt (8, 11), arrowColour));
    EXPECT_TRUE (isColour (open.getPixelAt (11, 8), arrowColour));
    EXPECT_FALSE (isColour (closed.getPixelAt (11, 8), arrowColour));
}

TEST_F (ComboBoxFixture, TickedMenuItemIsDrawnLikeAHighlightedOne)
{
    // In order, the flags passed are not a separator, active, the given highlight and tick, and no
    // submenu; there is no shortcut text, icon or text colour.
    const auto drawItem = [this] (bool highlighted, bool ticked) {
        juce::Image image (juce::Image::ARGB, 120, 24, true);
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 120, 24 }, false, true, highlighted, ticked, false, "Plate", {},
                                       nullptr, nullptr);
        return image;
    };

    const auto ticked = drawItem (false, true), highlighted = drawItem (true, false), plain = drawItem (false, false);
    // Images must match pixel for pixel; the same size is taken for granted, since all three come
    // from drawItem.
    const auto same = [] (const juce::Image& a, const juce::Image& b) {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (ticked, highlighted));
    // Drawing the ticked item like a plain one would fail here, while the previous check rules out
    // any other look.
    EXPECT_FALSE (same (ticked, plain));
}

TEST (LabelLookAndFeel, DrawsNothingWhileTheLabelIsEdited)
{
    // The embedded fonts are held for the whole test so drawLabel has a typeface to draw its text
    // with.
    const EmbeddedFontScope fonts;
    LabelLookAndFeel lookAndFeel (juce::Colour (0xffdbdbdb));
    // Whatever colour is passed in, the look-and-feel must give editing text white and an editing
    // background that is transparent.
    EXPECT_EQ (lookAndFeel.findColour (juce::Label::textWhenEditingColourId), juce::Colours::white);
    EXPECT_EQ (lookAndFeel.findColour (juce::Label::backgroundWhenEditingColourId), juce::Colours::transparentBlack);

    juce::Label label ({}, "400 ms");
    label.setLookAndFeel (&lookAndFeel);
    label.setBounds (0, 0, 80, 16);
    label.setEditable (true);

    // Counts every pixel with any alpha at all, so even faint antialiased text registers.
    const auto drawnPixels = [&] {
        juce::Image image (juce::Image::ARGB, 80, 16, true);
        juce::Graphics g (image);
        lookAndFeel.drawLabel (g, label);
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 80; ++x)
                count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };

    EXPECT_GT (drawnPixels(), 0);
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());
    // With the editor showing, drawLabel must leave all 80 × 16 pixels empty.
    EXPECT_EQ (drawnPixels(), 0);
    label.hideEditor (true);
    // The editor is closed and the look-and-feel detached before lookAndFeel goes out of scope.
    label.setLookAndFeel (nullptr);
}

TEST (EmbeddedFonts, TheInterfaceFontNamesGetTheEmbeddedTypefaces)
{
    const EmbeddedFontScope fonts;

    struct Case
    {
        juce::Font font;
        const char* embeddedFamily;
    };
    // Each requested family and style must resolve to the embedded family named beside it, and a
    // font made from a height alone must also get an embedded typeface.
    const Case cases[] {
        { juce::Font ("Myriad Pro", "Light", 12.0f), "Open Sans" },
        { juce::Font ("Velmoran", "Book", 12.0f), "League Spartan" },
        { juce::Font ("Velmoran", "Bold", 12.0f), "League Spartan" },
        { juce::Font (14.0f), "League Spartan" },
    };
    for (const auto& c : cases)
    {
        auto typeface = c.font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), c.embeddedFamily) << c.font.getTypefaceName();
    }

    // The two styles of the same family must resolve to different typeface objects.
    EXPECT_NE (juce::Font ("Velmoran", "Bold", 12.0f).getTypefacePtr(),
               juce::Font ("Velmoran", "Book", 12.0f).getTypefacePtr());
}

TEST (EmbeddedFonts, TextInTheInterfaceFontDiffersFromTheSystemStandIn)
{
    const EmbeddedFontScope fonts;
    const auto render = [] (const juce::Font& font) {
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText ("DELAY TIME", 0, 0, 200, 40, juce::Justification::centred);
        return image;
    };

    const auto embedded = render (juce::Font ("Velmoran", "Bold", 24.0f));
    // The same text, size and style under an unknown family name, rendered for comparison.
    const auto standIn = render (juce::Font ("No Such Family", "Bold", 24.0f));
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            differing += embedded.getPixelAt (x, y) != standIn.getPixelAt (x, y) ? 1 : 0;
    // More than 100 of the 8000 pixels must differ, which takes more than a few antialiasing
    // differences.
    EXPECT_GT (differing, 100);
}
