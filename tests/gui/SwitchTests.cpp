// Switches bound to parameters and properties: what they show, what a click
// sends to the host, and nothing sent when nothing changes.

#include "ControlFixture.h"

#include "controls/DrawableSwitch.h"
#include "controls/ImageSwitch.h"
#include "controls/LabelSwitch.h"
#include "controls/RackComboBox.h"
#include "controls/ParameterEdit.h"
#include "controls/RackSlideSwitch.h"

using namespace mirevault;

using SwitchTest = ControlFixture;

TEST_F (SwitchTest, SelectLabelShowsItsValueFromAnyThreadAndSendsNothingWhenAlreadyThere)
{
    // The switch is on while delayProgram holds 3; in select mode a click sets that value.
    LabelSwitch program3 (&tree(), "delayProgram", 3, LabelSwitch::select, "CRV", juce::Justification::centredRight);

    set ("delayProgram", 3);
    EXPECT_TRUE (program3.isOn());
    set ("delayProgram", 4);
    EXPECT_FALSE (program3.isOn());

    // A change made off the message thread shows only once queued messages are pumped.
    setFromAnotherThread ("delayProgram", 3);
    EXPECT_FALSE (program3.isOn()) << "shown on the message thread only";
    pumpMessages (20);
    EXPECT_TRUE (program3.isOn());

    const auto before = changesOf ("delayProgram");
    // With the value already 3, the click leaves the change count where it was.
    program3.triggerClick();
    pumpMessages (10);
    EXPECT_EQ (changesOf ("delayProgram"), before);

    set ("delayProgram", 1);
    const auto gestures = gesturesOf ("delayProgram");
    // From 1 the click sets 3 inside exactly one gesture.
    program3.triggerClick();
    pumpMessages (10);
    EXPECT_EQ (value ("delayProgram"), 3.0f);
    EXPECT_EQ (gesturesOf ("delayProgram"), gestures + 1);
}

TEST_F (SwitchTest, ClickLawsOfEveryMode)
{
    // Each case gives the parameter, the switch's value, its mode, the starting value and the
    // value expected after each successive click.
    struct Case
    {
        const char* id;
        int value;
        LabelSwitch::Mode mode;
        float start;
        std::vector<float> afterEachClick;
    };
    // Toggle flips between the value and 0; cycle steps up and wraps from the top of the range to
    // its bottom, reverbProgram going 10, 11, then back to 7; select only ever sets its value. The
    // routingMode switch's value -1 matches no value, so it is never shown on.
    const Case cases[] {
        { "delayState", 1, LabelSwitch::toggle, 1.0f, { 0.0f, 1.0f, 0.0f } },
        { "routingMode", -1, LabelSwitch::cycle, 0.0f, { 1.0f, 2.0f, 0.0f, 1.0f } },
        { "reverbProgram", 7, LabelSwitch::cycle, 10.0f, { 11.0f, 7.0f, 8.0f } },
        { "subdivision", 6, LabelSwitch::select, 0.0f, { 6.0f, 6.0f } },
    };

    for (const auto& c : cases)
    {
        set (c.id, c.start);
        LabelSwitch control (&tree(), c.id, c.value, c.mode, "caption", juce::Justification::centred);
        for (auto expected : c.afterEachClick)
        {
            control.triggerClick();
            pumpMessages (5);
            EXPECT_EQ (value (c.id), expected) << c.id;
            // isOn follows the whole-number value: on exactly when it equals the switch's value.
            EXPECT_EQ (control.isOn(), (int) expected == c.value) << c.id;
        }
    }
}

TEST_F (SwitchTest, ImageSwitchShowsTheOnSetWhileItsParameterHasItsValue)
{
    ImageSwitch led (&tree(), "reverbProgram", 8, ImageSwitch::select, "ProgramLed");
    led.setBounds (0, 0, 30, 30);
    // Red images stand for off and lime for on; the centre pixel shows which set is drawn.
    led.setImages (solidImageSet (juce::Colours::red), solidImageSet (juce::Colours::lime));
    EXPECT_FALSE (led.isShowingOn());
    EXPECT_EQ (led.getNormalImage().getPixelAt (15, 15).getRed(), 255);

    set ("reverbProgram", 8);
    EXPECT_TRUE (led.isShowingOn());
    EXPECT_EQ (led.getNormalImage().getPixelAt (15, 15).getGreen(), 255);
    // The drawn image matches the 30-pixel bounds rather than the image set's own size.
    EXPECT_EQ (led.getNormalImage().getWidth(), 30) << "resampled to the size it is drawn at";

    set ("reverbProgram", 11);
    // From 11, a select click sets 8 and the switch lights.
    led.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("reverbProgram"), 8.0f);
    EXPECT_TRUE (led.isShowingOn());
}

TEST_F (SwitchTest, FootswitchTogglesItsEffect)
{
    ImageSwitch bypass (&tree(), "delayState", 1, ImageSwitch::toggle, "BypassSwitch1");
    bypass.setImages (solidImageSet (juce::Colours::grey), solidImageSet (juce::Colours::teal));
    // The footswitch starts on, so delayState already holds the switch's value 1 here.
    EXPECT_TRUE (bypass.isShowingOn());

    const auto gestures = gesturesOf ("delayState");
    bypass.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("delayState"), 0.0f);
    EXPECT_FALSE (bypass.isShowingOn());
    bypass.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("delayState"), 1.0f);
    // Two clicks, two gestures: off, then back on.
    EXPECT_EQ (gesturesOf ("delayState"), gestures + 2);
}

TEST_F (SwitchTest, UnboundSwitchesSendNothingAndDrawableSwitchWithoutParameterIsOnForValueZero)
{
    ImageSwitch unknown (&tree(), "noSuchParameter", 1, ImageSwitch::toggle, "Led");
    unknown.setImages (solidImageSet (juce::Colours::red), solidImageSet (juce::Colours::green));
    // A switch whose parameter does not exist in the tree still takes the click without reaching
    // the host.
    unknown.triggerClick();

    // With no tree the switch still runs onClick, once per click.
    DrawableSwitch closeButton (nullptr, {}, 1, DrawableSwitch::toggle, "close");
    closeButton.setDrawables (rectangleSet (juce::Colours::red), rectangleSet (juce::Colours::green));
    EXPECT_FALSE (closeButton.isShowingOn());
    int clicks = 0;
    closeButton.onClick = [&clicks] { ++clicks; };
    closeButton.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (clicks, 1);

    DrawableSwitch valueZero (nullptr, {}, 0, DrawableSwitch::select, "gear");
    valueZero.setDrawables (rectangleSet (juce::Colours::red), rectangleSet (juce::Colours::green));
    // An unbound switch reads its value as 0, so the one whose value is 0 shows on.
    EXPECT_TRUE (valueZero.isShowingOn());
    // Neither unbound switch has sent any change to the host.
    EXPECT_TRUE (host.changes.empty());
}

TEST_F (SwitchTest, NoteButtonLightsForItsSubdivision)
{
    DrawableSwitch dottedEighth (&tree(), "subdivision", 6, DrawableSwitch::select, {});
    dottedEighth.setDrawables (rectangleSet (juce::Colours::grey), rectangleSet (juce::Colours::teal));
    // Set off the message thread; pumping shows it.
    setFromAnotherThread ("subdivision", 6);
    pumpMessages (20);
    EXPECT_TRUE (dottedEighth.isShowingOn());
    set ("subdivision", 0);
    // From 0 a select click sets subdivision to 6.
    dottedEighth.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("subdivision"), 6.0f);
}

TEST_F (SwitchTest, SlideSwitchShowsThePositionOfItsValue)
{
    SlideSwitch routing (&tree(), "routingMode", 3, "RoutingMode");
    routing.setDrawables (rectangleSet (juce::Colours::red), rectangleSet (juce::Colours::green),
                          rectangleSet (juce::Colours::blue));
    // A three-position switch shows the set whose index equals the value.
    for (auto [v, set_] : { std::pair { 0.0f, 0 }, { 1.0f, 1 }, { 2.0f, 2 } })
    {
        set ("routingMode", v);
        EXPECT_EQ (routing.getShownSet(), set_);
    }
    const auto gestures = gesturesOf ("routingMode");
    // Clicking at 2 wraps to 0, then steps to 1; each click is one gesture.
    routing.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("routingMode"), 0.0f);
    routing.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("routingMode"), 1.0f);
    EXPECT_EQ (gesturesOf ("routingMode"), gestures + 2);

    SlideSwitch sync (&tree(), "tempoSync", 2, "HOST SYNC");
    sync.setDrawables (rectangleSet (juce::Colours::red), rectangleSet (juce::Colours::green),
                       rectangleSet (juce::Colours::blue));
    // A two-position switch uses the outer sets: value 0 shows set 0 and value 1 shows set 2.
    EXPECT_EQ (sync.getShownSet(), 0);
    sync.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("tempoSync"), 1.0f);
    EXPECT_EQ (sync.getShownSet(), 2);

    SlideSwitchImage imageSync (&tree(), "tempoSync", 2, "HOST SYNC");
    imageSync.setBounds (0, 0, 50, 32);
    imageSync.setImages (solidImageSet (juce::Colours::red), solidImageSet (juce::Colours::green),
                         solidImageSet (juce::Colours::blue));
    // The image switch on the same parameter already shows set 2, since the last click left
    // tempoSync at 1.
    EXPECT_EQ (imageSync.getShownSet(), 2);
    imageSync.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("tempoSync"), 0.0f);
    EXPECT_EQ (imageSync.getShownSet(), 0);
    // The earlier drawable switch also returns to set 0 when the image switch clicks.
    EXPECT_EQ (sync.getShownSet(), 0) << "every switch on the parameter follows";
}

TEST_F (SwitchTest, ThemeSwitchesFollowTheirProperty)
{
    juce::ValueTree editorState ("editor");
    SlideSwitch theme (&editorState, "theme", 2, "theme");
    theme.setDrawables (rectangleSet (juce::Colours::red), rectangleSet (juce::Colours::green),
                        rectangleSet (juce::Colours::blue));
    // A copied ValueTree refers to the same shared data, so both switches watch one property.
    juce::ValueTree sameState = editorState;
    LabelSwitch caption (&sameState, "theme", 1, LabelSwitch::toggle, "UI: Rack / Pedal", juce::Justification::centred);
    caption.setColours (juce::Colours::teal, juce::Colours::white);

    EXPECT_EQ (theme.getShownSet(), 0);
    EXPECT_FALSE (caption.isOn());
    // Clicking the slide writes 1 to the property, and the caption, whose value is 1, turns on.
    theme.triggerClick();
    pumpMessages (5);
    EXPECT_EQ ((int) editorState["theme"], 1);
    EXPECT_EQ (theme.getShownSet(), 2);
    EXPECT_TRUE (caption.isOn());

    // The caption toggles the property back to 0 and the slide follows.
    caption.triggerClick();
    pumpMessages (5);
    EXPECT_EQ ((int) editorState["theme"], 0);
    EXPECT_EQ (theme.getShownSet(), 0);

    LabelSwitch cycling (&editorState, "theme", 1, LabelSwitch::cycle, "x", juce::Justification::centred);
    // In cycle mode on a property the click leaves 0 as it was.
    cycling.triggerClick();
    pumpMessages (5);
    EXPECT_EQ ((int) editorState["theme"], 0) << "a property is not cycled";
    // Editor properties never reach the host as parameter changes.
    EXPECT_TRUE (host.changes.empty());
}

TEST (SlideSwitchLayout, CaptionedSwitchGeometry)
{
    // Each case gives the area, the picture's width-to-height aspect, the caption position (0
    // above, 1 below), the switch and caption scales, and the expected slide and caption
    // rectangles.
    struct Case
    {
        float w, h, aspect;
        int position;
        float switchScale, captionScale;
        juce::Rectangle<int> slide, caption;
    };
    // In the first case the 40-pixel slide is centred across 100 at (100 − 40) / 2 = 30; in the
    // third the 24 by 12 slide sits centred in the top 40-pixel square at x = (40 − 24) / 2 = 8
    // and y = (40 − 12) / 2 = 14.
    const Case cases[] {
        // Landscape, square picture, caption below.
        { 100, 60, 1.0f, 1, 1.0f, 0.5f, { 30, 0, 40, 40 }, { 0, 45, 100, 10 } },
        // Landscape, caption above: the switch takes the bottom two thirds.
        { 100, 60, 1.0f, 0, 1.0f, 0.5f, { 30, 20, 40, 40 }, { 0, 5, 100, 10 } },
        // Portrait, caption below: the switch is centred in the top square.
        { 40, 100, 2.0f, 1, 0.6f, 0.2f, { 8, 14, 24, 12 }, { 0, 56, 40, 14 } },
        // Portrait, caption above: the switch is centred in the bottom square.
        { 40, 100, 2.0f, 0, 1.0f, 0.4f, { 0, 70, 40, 20 }, { 0, 21, 40, 28 } },
    };
    for (const auto& c : cases)
    {
        const auto layout = layOutSlideSwitch (c.w, c.h, c.aspect, c.position, c.switchScale, c.captionScale);
        ASSERT_TRUE (layout.placed);
        EXPECT_EQ (layout.slide, c.slide) << c.w << "x" << c.h << " position " << c.position;
        EXPECT_EQ (layout.caption, c.caption) << c.w << "x" << c.h << " position " << c.position;
    }
    // A position of 2 is neither above nor below, so nothing is placed.
    EXPECT_FALSE (layOutSlideSwitch (40, 100, 1.0f, 2, 1.0f, 0.5f).placed);
}

TEST_F (SwitchTest, RackSlideSwitchCaptionTogglesToo)
{
    RackSlideSwitch hostSync (&tree(), "tempoSync", "HOST SYNC");
    hostSync.slideSwitch.setDrawables (rectangleSet (juce::Colours::red), rectangleSet (juce::Colours::green),
                                       rectangleSet (juce::Colours::blue));
    hostSync.setBounds (0, 0, 100, 60);
    // At 100 by 60 the parts land where the first layout case puts them.
    EXPECT_EQ (hostSync.slideSwitch.getBounds(), juce::Rectangle<int> (30, 0, 40, 40));
    EXPECT_EQ (hostSync.caption.getBounds(), juce::Rectangle<int> (0, 45, 100, 10));

    // Clicking the caption toggles tempoSync just as clicking the slide does.
    hostSync.caption.triggerClick();
    pumpMessages (5);
    EXPECT_EQ (value ("tempoSync"), 1.0f);
    EXPECT_EQ (hostSync.slideSwitch.getShownSet(), 2);
}

TEST_F (SwitchTest, ProgramMenusSelectTheItemOfTheProgramAndSetItAsOneEdit)
{
    // The six delay items stand for values 1 to 6, so index 0 is value 1.
    RackComboBox delays (tree(), "delayProgram", { "Analog", "BBD Analog", "Corvelle", "Echo-Space", "Multihead Tape",
                                                   "Digital" });
    // reverbProgram runs from 7, so each index is the value minus 7: index 4 is value 11, "Hall".
    RackComboBox reverbs (tree(), "reverbProgram", { "Shimmer", "Plate", "Spring", "Room", "Hall" });
    EXPECT_EQ (delays.getSelectedItemIndex(), 0);
    EXPECT_EQ (reverbs.getSelectedItemIndex(), 4);

    // Value 8 is index 1, "Plate".
    set ("reverbProgram", 8);
    pumpMessages (10);
    EXPECT_EQ (reverbs.getText(), "Plate");

    // Value 4 from another thread shows index 3, "Echo-Space", once messages are pumped.
    setFromAnotherThread ("delayProgram", 4);
    pumpMessages (20);
    EXPECT_EQ (delays.getText(), "Echo-Space");

    const auto gestures = gesturesOf ("delayProgram");
    // Choosing index 5 synchronously sets value 6 as one gesture.
    delays.setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_EQ (value ("delayProgram"), 6.0f);
    EXPECT_EQ (gesturesOf ("delayProgram"), gestures + 1);

    const auto changes = changesOf ("delayProgram");
    // Choosing the same index again leaves the change count unchanged.
    delays.setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_EQ (changesOf ("delayProgram"), changes) << "choosing the current program sends nothing";
}

TEST_F (SwitchTest, ImageSwitchCycles)
{
    ImageSwitch cycling (&tree(), "routingMode", 0, ImageSwitch::cycle, "Routing");
    set ("routingMode", 1);
    // Cycling from 1 gives 2, wraps to 0, then returns to 1.
    for (auto expected : { 2.0f, 0.0f, 1.0f })
    {
        cycling.triggerClick();
        pumpMessages (5);
        EXPECT_EQ (value ("routingMode"), expected);
    }
}

TEST (WholeValues, RoundingNeverTurnsAValueIntoUndefinedBehaviour)
{
    // Halves round away from zero; NaN becomes 0; both infinities and 1e300 stop at plus or minus
    // 1,000,000,000.
    const std::pair<double, int> cases[] {
        { 2.5, 3 },           { -2.5, -3 },         { 1.4999, 1 },        { std::nan (""), 0 },
        { INFINITY, 1000000000 }, { -INFINITY, -1000000000 }, { 1.0e300, 1000000000 },
    };
    for (auto [v, rounded] : cases)
        EXPECT_EQ (roundedToInt (v), rounded) << v;
    // Truncation drops the fraction toward zero, and NaN again gives 0.
    EXPECT_EQ (truncatedToInt (2.9), 2);
    EXPECT_EQ (truncatedToInt (-2.9), -2);
    EXPECT_EQ (truncatedToInt (std::nan ("")), 0);
}
