// Parameter knobs: drags and the wheel are host edits inside gestures, the
// read-out follows the parameter and takes typed numbers only.

#include "ControlFixture.h"
#include "MouseEvents.h"

#include "controls/RackRotarySlider.h"

using namespace mirevault;

namespace
{
// Types text into the read-out's editor as a user would, then presses return.
void typeInto (juce::Label& label, const juce::String& text)
{
    // showEditor creates the label's text editor. selectAll followed by insertTextAtCaret replaces
    // the old text, and hideEditor with false commits the entry, as Return does.
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->selectAll();
    editor->insertTextAtCaret (text);
    label.hideEditor (false);
}
} // namespace

using KnobTest = ControlFixture;

TEST_F (KnobTest, ReadOutShowsTheValueWithItsDigitsAndUnit)
{
    // The last argument is the number of digits after the point: 0 gives "400 ms" and 2 gives
    // "2.50 Hz".
    RackRotarySlider time (editor, tree(), "delayTime", "DELAY TIME", " ms", 0);
    RackRotarySlider rate (editor, tree(), "delayModRate", "MOD RATE", " Hz", 2);
    EXPECT_EQ (time.getValueLabel().getText(), "400 ms");
    EXPECT_EQ (rate.getValueLabel().getText(), "2.50 Hz");
    EXPECT_EQ (time.getNameLabel().getText(), "DELAY TIME");

    set ("delayTime", 250);
    EXPECT_EQ (time.getValueLabel().getText(), "250 ms");

    // The value label and the slider both keep the old value until the message loop runs; after
    // pumping, both show 1234.
    setFromAnotherThread ("delayTime", 1234);
    EXPECT_EQ (time.getValueLabel().getText(), "250 ms") << "touched on the message thread only";
    pumpMessages (20);
    EXPECT_EQ (time.getValueLabel().getText(), "1234 ms");
    EXPECT_EQ (time.getKnob().getSlider().getValue(), 1234.0);
}

TEST_F (KnobTest, TypedValuesAreClampedSnappedAndSentAsOneEditAndNonNumbersCancel)
{
    RackRotarySlider time (editor, tree(), "delayTime", "DELAY TIME", " ms", 0);
    RackRotarySlider feedback (editor, tree(), "delayFeedback", "FEEDBACK", "%", 0);

    struct Case
    {
        RackRotarySlider& knob;
        const char* id;
        const char* typed;
        float expected;
        const char* shown;
    };
    // All cases act on the same knobs in order, each starting from the previous result. "2500"
    // clamps to the 2000 maximum, "12.6" rounds to 13 and "-50" clamps to the minimum of 10. The
    // cancelled entries leave the 1500 set by "15a00", and " 750 " is read with its spaces
    // dropped.
    const Case cases[] {
        { time, "delayTime", "2500", 2000.0f, "2000 ms" },
        { time, "delayTime", "12.6", 13.0f, "13 ms" },
        { time, "delayTime", "15a00", 1500.0f, "1500 ms" }, // letters are refused
        // What is no number cancels the entry: the value stays, its text comes back.
        { time, "delayTime", "", 1500.0f, "1500 ms" },
        { time, "delayTime", "no", 1500.0f, "1500 ms" }, // letters are refused: nothing typed
        { time, "delayTime", "-", 1500.0f, "1500 ms" },
        { time, "delayTime", ".", 1500.0f, "1500 ms" },
        { time, "delayTime", "1.2.3", 1500.0f, "1500 ms" },
        { time, "delayTime", "+-5", 1500.0f, "1500 ms" },
        { time, "delayTime", "5-", 1500.0f, "1500 ms" },
        { time, "delayTime", " 750 ", 750.0f, "750 ms" },
        { time, "delayTime", "-50", 10.0f, "10 ms" },
        { time, "delayTime", "00000000001500", 10.0f, "10 ms" }, // ten characters at most: 0000000000
        { feedback, "delayFeedback", "12.6", 13.0f, "13%" },
        { feedback, "delayFeedback", "+77", 77.0f, "77%" },
    };
    for (const auto& c : cases)
    {
        typeInto (c.knob.getValueLabel(), c.typed);
        EXPECT_EQ (value (c.id), c.expected) << c.typed;
        EXPECT_EQ (c.knob.getValueLabel().getText(), c.shown) << c.typed;
    }

    // Typing the value it already has, or one that snaps back to it, sends
    // nothing and tidies the text.
    for (auto* typed : { "77.0", "77.3", "76.8" })
    {
        // "77.0" equals the current value, and "77.3" and "76.8" round to 77. None of them may
        // send a change or a gesture, yet each leaves the text reading "77%".
        const auto changes = changesOf ("delayFeedback"), gestures = gesturesOf ("delayFeedback");
        typeInto (feedback.getValueLabel(), typed);
        EXPECT_EQ (changesOf ("delayFeedback"), changes) << typed;
        EXPECT_EQ (gesturesOf ("delayFeedback"), gestures) << typed;
        EXPECT_EQ (feedback.getValueLabel().getText(), "77%") << typed;
    }
}

TEST_F (KnobTest, ADragAndTheWheelAreHostEditsInsideGestures)
{
    RackRotarySlider level (editor, tree(), "delayLevel", "LEVEL", "%", 0);
    level.setBounds (0, 0, 80, 100);
    auto& slider = level.getKnob().getSlider();
    const juce::Point<float> start { 40.0f, 40.0f };

    slider.mouseDown (mouseEvent (slider, start, start));
    slider.mouseDrag (mouseEvent (slider, start.translated (0, -30), start));
    slider.mouseUp (mouseEvent (slider, start.translated (0, -30), start));
    EXPECT_GT (value ("delayLevel"), 50.0f);
    EXPECT_GT (changesOf ("delayLevel"), 0);
    // One drag makes one gesture, however many value changes it sends.
    EXPECT_EQ (gesturesOf ("delayLevel"), 1);

    const auto afterDrag = value ("delayLevel");
    juce::MouseWheelDetails wheel {};
    // A negative wheel delta lowers the value, and the wheel move counts as a second gesture.
    wheel.deltaY = -0.5f;
    slider.mouseWheelMove (mouseEvent (slider, start, start, {}), wheel);
    EXPECT_LT (value ("delayLevel"), afterDrag);
    EXPECT_EQ (gesturesOf ("delayLevel"), 2);
    // With 0 digits, the read-out shows the rounded value followed by %.
    EXPECT_EQ (level.getValueLabel().getText(), juce::String (juce::roundToInt (value ("delayLevel"))) + "%");
}

TEST_F (KnobTest, AboutTwoHundredFiftyPixelsTurnAKnobThroughItsRangeAndCtrlDragsFinely)
{
    RackRotarySlider level (editor, tree(), "delayLevel", "LEVEL", "%", 0);
    level.setBounds (0, 0, 80, 100);
    auto& slider = level.getKnob().getSlider();
    const juce::ModifierKeys plain (juce::ModifierKeys::leftButtonModifier);
    const auto fine = plain.withFlags (juce::ModifierKeys::ctrlModifier);

    struct Move
    {
        float up;
        juce::ModifierKeys mods;
    };
    struct Case
    {
        const char* what;
        std::vector<Move> moves;
        // This is the offset from the normalised value 0.5. A 50-pixel move gives 0.2, about 250
        // pixels per full range, and Ctrl makes it ten times finer. In the mixed cases, 25 pixels
        // at 0.004 per pixel give 0.1, while 50 pixels with Ctrl give 0.02, for 0.12. Each stretch
        // of travel is scaled by the keys held during it. At 300 pixels the value stops at the
        // top: 0.5.
        float expectedShare; // of the range, from the middle
    };
    const Case cases[] {
        { "50 px", { { 50, plain } }, 0.2f },
        { "50 px with Ctrl", { { 50, fine } }, 0.02f },
        { "Ctrl pressed mid-drag", { { 25, plain }, { 50, fine } }, 0.12f },
        { "Ctrl let go mid-drag", { { 50, fine }, { 25, plain } }, 0.12f },
        { "past the top", { { 300, plain } }, 0.5f },
    };
    for (const auto& c : cases)
    {
        // Setting 50 puts the knob at normalised 0.5, the base the expectations add to.
        set ("delayLevel", 50);
        const juce::Point<float> start { 40.0f, 40.0f };
        auto at = start;
        slider.mouseDown (mouseEvent (slider, start, start));
        for (const auto& move : c.moves)
        {
            at = at.translated (0.0f, -move.up);
            slider.mouseDrag (mouseEvent (slider, at, start, move.mods));
        }
        // The release carries the modifiers of the last move, so the keys do not change at
        // mouse-up.
        slider.mouseUp (mouseEvent (slider, at, start, c.moves.back().mods));
        EXPECT_NEAR (parameter ("delayLevel").getValue(), 0.5f + c.expectedShare, 0.006f) << c.what;
    }
}

TEST_F (KnobTest, ModifierKeysGoToTheEditorNotTheKnob)
{
    RackRotarySlider time (editor, tree(), "delayTime", "DELAY TIME", " ms", 0);
    // The fixture's editor records how many modifier changes it received and the last modifiers
    // seen, so this checks that the knob forwarded Shift to the editor.
    time.getKnob().getSlider().modifierKeysChanged (juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (editor.modifierChanges, 1);
    EXPECT_TRUE (editor.lastModifiers.isShiftDown());
}

TEST_F (KnobTest, KnobAndCaptionsGeometry)
{
    RackRotarySlider tall (editor, tree(), "delayTone", "TONE", "%", 0);
    tall.setBounds (0, 0, 71, 88);
    // The knob is a square whose side is the smaller of width and height: 71 for this tall box,
    // 100 for the wide one.
    EXPECT_EQ (tall.getKnob().getBounds(), juce::Rectangle<int> (0, 0, 71, 71));
    EXPECT_EQ (tall.getKnob().getSlider().getBounds(), juce::Rectangle<int> (0, 0, 71, 71));
    // 0.73 h = 64.24 to 73.04; 0.85 h = 74.8 to 83.6: edges rounded.
    EXPECT_EQ (tall.getNameLabel().getBounds(), juce::Rectangle<int> (0, 64, 71, 9));
    EXPECT_EQ (tall.getValueLabel().getBounds(), juce::Rectangle<int> (0, 75, 71, 9));

    RackRotarySlider wide (editor, tree(), "delayTone", "TONE", "%", 0);
    wide.setBounds (0, 0, 200, 100);
    // The square sits at the left edge, not centred.
    EXPECT_EQ (wide.getKnob().getBounds(), juce::Rectangle<int> (0, 0, 100, 100));
}

TEST_F (KnobTest, AKnobWithoutItsParameterIsFree)
{
    // With no parameter of that name, the knob stays unbound, and moving its slider sends nothing
    // to the host.
    RotarySlider free (editor, tree(), "noSuchParameter", 0.0f, 1.0f);
    EXPECT_FALSE (free.isBound());
    free.getSlider().setValue (0.7);
    EXPECT_TRUE (host.changes.empty());
}
