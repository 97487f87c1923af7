// Pictures that only show, and text buttons that are only text.

#include "ControlFixture.h"

#include "controls/ArrowText.h"
#include "controls/Glyph.h"
#include "controls/LabelSwitch.h"

using namespace mirevault;

namespace
{
juce::Image paintOf (juce::Component& component)
{
    // The image starts fully transparent at the component's size. paintEntireComponent with false
    // applies the component's alpha and paints its children too.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

juce::Rectangle<int> opaqueBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;
    // Every pixel is scanned, and only alpha above 128 counts, so faint anti-aliased edges do not
    // widen the bounds. The result stays empty when nothing passes.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 128)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion (juce::Rectangle<int> (x, y, 1, 1));
    return bounds;
}
} // namespace

TEST (Glyph, BitmapIsScaledToFitAndCentred)
{
    // A 200 by 100 image has the box's own 2:1 shape, so it fills 60 by 30 exactly.
    Glyph led (Glyph::bitmap, "PresetLed");
    led.setBounds (0, 0, 60, 30);
    auto wide = std::make_shared<juce::Image> (juce::Image::ARGB, 200, 100, true);
    juce::Graphics (*wide).fillAll (juce::Colours::orange);
    led.setImage (wide);
    EXPECT_EQ (opaqueBounds (paintOf (led)), juce::Rectangle<int> (0, 0, 60, 30));

    auto square = std::make_shared<juce::Image> (juce::Image::ARGB, 100, 100, true);
    juce::Graphics (*square).fillAll (juce::Colours::orange);
    led.setImage (square);
    // The square image scales to 30 by 30 and is centred: (60 - 30) / 2 = 15.
    EXPECT_EQ (opaqueBounds (paintOf (led)), juce::Rectangle<int> (15, 0, 30, 30));
}

TEST (Glyph, VectorIsFittedKeepingItsProportions)
{
    Glyph pill (Glyph::vector, "Pill1");
    pill.setBounds (0, 0, 100, 100);
    pill.setDrawable (rectangleSet (juce::Colours::teal, 2.0f)[0]);
    // Drawn as 100 by 50 at y 25, so the drawable is twice as wide as it is tall and sits centred
    // vertically: (100 - 50) / 2 = 25.
    EXPECT_EQ (opaqueBounds (paintOf (pill)), juce::Rectangle<int> (0, 25, 100, 50));
}

TEST (Glyph, MissingOrNullPicturesDrawNothing)
{
    Glyph empty (Glyph::bitmap), nullImage (Glyph::bitmap), noDrawable (Glyph::vector);
    // This glyph gets a shared pointer to a null juce::Image, a separate case from a glyph that
    // was never given an image.
    nullImage.setImage (std::make_shared<juce::Image>());
    for (auto* glyph : { &empty, &nullImage, &noDrawable })
    {
        glyph->setBounds (0, 0, 20, 20);
        EXPECT_TRUE (opaqueBounds (paintOf (*glyph)).isEmpty());
    }
    // Both flags start true, so a false result proves that the call wrote them.
    bool clicks = true, childClicks = true;
    empty.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks) << "a picture that only shows lets clicks through";
}

using TextButtonTest = ControlFixture;

TEST_F (TextButtonTest, DrawsOnlyItsTextInTheColourOfItsState)
{
    // The switch is bound to delayState with value 1 in toggle mode. isOn is checked without any
    // set call, so it follows the value the fixture's tree starts with.
    LabelSwitch caption (&tree(), "delayState", 1, LabelSwitch::toggle, "BYPASS", juce::Justification::centred);
    caption.setBounds (0, 0, 120, 20);
    // Only red ink is found while the switch is on, so the first colour is the one painted in the
    // on state.
    caption.setColours (juce::Colours::red, juce::Colours::lime);
    caption.setFont (juce::Font (12.0f), juce::Font (12.0f, juce::Font::bold));
    EXPECT_TRUE (caption.isOn());

    const auto image = paintOf (caption);
    // A transparent corner pixel shows that no background is filled.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0) << "no background";
    int red = 0, other = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            // Only nearly opaque pixels are sorted, because anti-aliased edge pixels blend with
            // the transparent background.
            if (pixel.getAlpha() > 200)
                (pixel.getRed() > 200 && pixel.getGreen() < 60 ? red : other) += 1;
        }
    EXPECT_GT (red, 20);
    EXPECT_EQ (other, 0);
}

namespace
{
// Pixels of a text button's ink, painted at rest or under the pointer.
int inkOf (LabelSwitch& caption, bool underPointer)
{
    juce::Image image (juce::Image::ARGB, caption.getWidth(), caption.getHeight(), true);
    juce::Graphics g (image);
    // paintButton is called directly with the hover flag, so hovering is tested without a real
    // pointer. Ink is counted as the pixels with alpha above 128.
    caption.paintButton (g, underPointer, false);
    int ink = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ink += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    return ink;
}
} // namespace

TEST_F (TextButtonTest, UnderThePointerACaptionKeepsReadingOnOrOff)
{
    LabelSwitch analog (&tree(), "delayProgram", 1, LabelSwitch::select, "ANLG", juce::Justification::centred);
    // Both captions read the same word, so any difference in ink comes from the on and off fonts,
    // not from the text.
    LabelSwitch digital (&tree(), "delayProgram", 6, LabelSwitch::select, "ANLG", juce::Justification::centred);
    for (auto* caption : { &analog, &digital })
    {
        caption->setBounds (0, 0, 120, 20);
        caption->setColours (juce::Colours::white, juce::Colours::cyan);
        caption->setFont (juce::Font (16.0f), juce::Font (16.0f, juce::Font::bold));
    }
    set ("delayProgram", 1);
    ASSERT_TRUE (analog.isOn());
    ASSERT_FALSE (digital.isOn());
    // If on and off painted the same ink, the two equalities below would prove nothing, so the
    // test stops here.
    ASSERT_NE (inkOf (analog, false), inkOf (digital, false)) << "on and off read differently";

    EXPECT_EQ (inkOf (analog, true), inkOf (analog, false)) << "on stays on";
    EXPECT_EQ (inkOf (digital, true), inkOf (digital, false)) << "off stays off";
}

// The interface's typefaces have no arrow: a caption draws its own, a shape
// wider than tall (a missing glyph would be a tall box or nothing), and still
// fits its width.
TEST_F (TextButtonTest, ArrowsInACaptionAreDrawnAndTheCaptionStillFits)
{
    const auto arrow = juce::String::charToString (rightArrow);
    LabelSwitch alone (&tree(), "routingMode", 1, LabelSwitch::select, arrow, juce::Justification::centred);
    LabelSwitch row (&tree(), "routingMode", 1, LabelSwitch::select, "Parallel / D" + arrow + "R / R" + arrow + "D",
                     juce::Justification::centredLeft);
    for (auto* caption : { &alone, &row })
    {
        caption->setColours (juce::Colours::white, juce::Colours::white);
        caption->setFont (juce::Font (16.0f, juce::Font::bold), juce::Font (16.0f, juce::Font::bold));
    }

    alone.setBounds (0, 0, 120, 20);
    const auto drawn = opaqueBounds (paintOf (alone));
    ASSERT_FALSE (drawn.isEmpty());
    // The shape must be more than 1.3 times as wide as it is tall.
    EXPECT_GT (drawn.getWidth(), 1.3 * drawn.getHeight()) << "a long low arrow, not a box or a blank";
    // The box is 120 wide, so the arrow's centre must fall within 2 pixels of x 60.
    EXPECT_NEAR (drawn.getCentreX(), 60, 2) << "centred";

    // Wider than its room, the row is squeezed into it.
    row.setBounds (0, 0, 60, 20);
    // Set in a 16-point bold font, the row is far wider than 60 pixels. It must stay within 0 to
    // 60 and still cover more than 50 of them.
    const auto squeezed = opaqueBounds (paintOf (row));
    EXPECT_GE (squeezed.getX(), 0);
    EXPECT_LE (squeezed.getRight(), 60);
    EXPECT_GT (squeezed.getWidth(), 50) << "it fills the room";
}
