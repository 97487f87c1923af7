// The editor: window sizes per theme, where every control sits, which
// controls show for the programs, host sync and Shift, hovering, and a state
// restored while the editor is open.

#include "EditorFixture.h"
#include "MouseEvents.h"

#include <set>

namespace
{
using Rect = juce::Rectangle<int>;

// Every control a user can see, with a name for messages.
std::vector<std::pair<juce::String, juce::Component*>> visibleControls (juce::Component& editor)
{
    // Only the editor's direct children are collected, in child order, and hidden ones are
    // skipped. The shade, the subdivision menu and the resize corner are left out as well, so they
    // are never checked as placed controls. The child index is appended to the name, which keeps
    // two children with the same name apart in failure messages.
    std::vector<std::pair<juce::String, juce::Component*>> found;
    for (auto* child : editor.getChildren())
        if (child->isVisible() && dynamic_cast<mirevault::Shade*> (child) == nullptr
            && dynamic_cast<mirevault::SubdivisionMenu*> (child) == nullptr
            && dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr)
            found.emplace_back (child->getName() + "#" + juce::String (editor.getIndexOfChildComponent (child)), child);
    return found;
}

// Pairs of controls whose rectangles share more than minimumOverlap pixels
// each way.
std::set<std::pair<int, int>> overlappingPairs (juce::Component& editor, int minimumOverlap)
{
    // Each pair is compared once because j starts after i, so n controls give n(n-1)/2 checks. A
    // pair is keyed by child indices, with the earlier child first. The same two controls
    // therefore map to the same key at every size, which lets the set from one width be compared
    // with another.
    const auto controls = visibleControls (editor);
    std::set<std::pair<int, int>> pairs;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
        {
            const auto overlap = controls[i].second->getBounds().getIntersection (controls[j].second->getBounds());
            // Both sides of the intersection must exceed minimumOverlap. With 0, a shared
            // one-pixel edge already counts; with 1, the controls must share at least 2 pixels
            // each way. For example, an intersection 1 wide and 40 tall counts at 0 but not at 1.
            if (overlap.getWidth() > minimumOverlap && overlap.getHeight() > minimumOverlap)
                pairs.emplace (editor.getIndexOfChildComponent (controls[i].second),
                               editor.getIndexOfChildComponent (controls[j].second));
        }
    return pairs;
}
// Returns the first direct child whose name matches exactly, or nullptr. Grandchildren are not
// searched, and a later child with the same name is never returned.
juce::Component* childNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            return child;
    return nullptr;
}
} // namespace

using EditorTest = EditorFixture;

TEST_F (EditorTest, EachThemeKeepsItsOwnWidthAndItsAspectRatio)
{
    // The fixture opens the editor in the pedal theme at 800 wide. The pedal ratio used further
    // down, 3840:3208, gives 800 × 3208 / 3840 = 668.3, which lands on 668.
    EXPECT_EQ (editor->getViewTheme(), MirevaultAudioProcessorEditor::pedal);
    EXPECT_EQ (editor->getBounds().getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 668);

    // Theme 0 is the rack, and its height follows the rack ratio 3840:1318: 800 × 1318 / 3840 =
    // 274.58, which rounds to 275.
    setTheme (0);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 275) << "274.6, to the nearest pixel";

    // A resize in the rack theme is written into the editorSize child of the state as rackWidth
    // and rackHeight. Those two properties are what lets the rack come back at this size later.
    editor->setSize (1000, 343);
    EXPECT_EQ ((int) sizeChild()["rackWidth"], 1000);
    EXPECT_EQ ((int) sizeChild()["rackHeight"], 343);

    // Switching away and back shows that each theme keeps its own size. The pedal returns to its
    // default 800 by 668, while the rack returns to 1000 by 343 rather than to its default.
    setTheme (1);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 668);
    setTheme (0);
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 343);
}

TEST_F (EditorTest, ReopensAtTheSizeTheHostLeftIt)
{
    // Widths run below, at and above the 800 default. Odd values such as 999 and 2501 are included
    // to exercise how the height is rounded.
    for (auto theme : { 1, 0 })
    {
        setTheme (theme);
        for (auto width : { 400, 800, 999, 1000, 1234, 2501, 3840 })
        {
            // The host drags the window's right edge: the height follows from
            // the width as the editor's constrainer works it out.
            juce::Rectangle<int> asked (0, 0, width, editor->getHeight());
            // Only the last flag, stretching the right edge, is set. The constrainer therefore
            // keeps the asked width and fits the height to its aspect ratio, as it would while a
            // host drags the window edge.
            editor->getConstrainer()->checkBounds (asked, editor->getBounds(), {}, false, false, false, true);
            editor->setSize (asked.getWidth(), asked.getHeight());
            const auto left = editor->getLocalBounds();
            // If the constrainer had changed the width, the reopen comparison below would not be
            // testing the asked width, so the test stops here.
            ASSERT_EQ (left.getWidth(), width);

            // The editor is destroyed and rebuilt, and the new one must take its exact bounds from
            // the stored state. The theme set at the top of the loop is stored in the state too.
            editor.reset();
            open();
            EXPECT_EQ (editor->getLocalBounds(), left) << "theme " << theme << ", width " << width;
        }
    }
}

TEST_F (EditorTest, PedalControlsSitAtTheirPlacesAt800Pixels)
{
    auto& e = *editor;
    // These bounds hold at the default pedal size of 800 by 668. Any change to the pedal layout
    // must update them.
    const std::pair<juce::Component*, Rect> cases[] {
        { &e.getSettingsWindow(), { 5, 5, 40, 40 } },
        { &e.getKnobGroup (0), { 312, 89, 85, 115 } },
        { &e.getKnobGroup (1), { 454, 89, 84, 115 } },
        { &e.getKnobGroup (2), { 595, 89, 85, 115 } },
        { &e.getKnobGroup (3), { 383, 193, 85, 115 } },
        { &e.getKnobGroup (4), { 524, 193, 85, 115 } },
        { &e.getProgramKnob (0), { 107, 111, 136, 136 } },
        { &e.getJackLabel (0), { 676, 406, 72, 16 } },
        { &e.getJackLabel (3), { 676, 313, 72, 16 } },
        { &e.getJackLabel (4), { 52, 406, 72, 16 } },
        { &e.getJackLabel (7), { 52, 313, 72, 16 } },
    };
    for (const auto& [component, bounds] : cases)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName();

    // Named children, found by name and order.
    std::map<juce::String, std::vector<Rect>> byName;
    // Children are grouped by name in child order. Repeated names such as PresetLed and ProgramLed
    // are then compared as ordered lists, which pins both where each LED sits and the order in
    // which they were added.
    for (auto* child : e.getChildren())
        byName[child->getName()].push_back (child->getBounds());
    EXPECT_EQ (byName["BypassSwitch1"], std::vector<Rect> ({ { 97, 480, 118, 118 } }));
    EXPECT_EQ (byName["BypassSwitch2"], std::vector<Rect> ({ { 585, 480, 118, 118 } }));
    EXPECT_EQ (byName["StatusLed1"], std::vector<Rect> ({ { 228, 519, 40, 40 } }));
    EXPECT_EQ (byName["StatusLed2"], std::vector<Rect> ({ { 532, 519, 40, 40 } }));
    EXPECT_EQ (byName["PresetSwitch"], std::vector<Rect> ({ { 384, 523, 32, 32 } }));
    EXPECT_EQ (byName["PresetLed"], std::vector<Rect> ({ { 333, 488, 29, 28 }, { 368, 488, 29, 28 },
                                                         { 403, 488, 29, 28 }, { 438, 488, 29, 28 } }));
    EXPECT_EQ (byName["RoutingMode"], std::vector<Rect> ({ { 364, 57, 104, 18 } }));
    EXPECT_EQ (byName["Pill1"], std::vector<Rect> ({ { 216, 57, 128, 18 } }));
    EXPECT_EQ (byName["Pill2"], std::vector<Rect> ({ { 613, 57, 48, 18 } }));
    EXPECT_EQ (byName["Pill3"], std::vector<Rect> ({ { 517, 54, 48, 27 } }));
    // The eleven program LEDs form a ring around the delay program knob, whose box is
    // 107,111,136,136 with its centre at 175,179. They run clockwise, from lower left (127,223)
    // over the top (161,96) to lower right (195,223).
    EXPECT_EQ (byName["ProgramLed"],
               std::vector<Rect> ({ { 127, 223, 29, 29 }, { 102, 198, 29, 29 }, { 93, 164, 29, 29 },
                                    { 102, 130, 29, 29 }, { 127, 105, 29, 29 }, { 161, 96, 29, 29 },
                                    { 195, 105, 29, 29 }, { 220, 130, 28, 29 }, { 229, 164, 29, 29 },
                                    { 220, 198, 28, 29 }, { 195, 223, 29, 29 } }));
    // The captions sit outside the LED ring in the same clockwise order, so labels[i] and
    // captions[i] pair each program name with its place.
    const std::vector<Rect> labels { { 69, 236, 57, 15 },  { 44, 207, 58, 15 },  { 36, 172, 58, 15 },
                                     { 44, 136, 58, 16 },  { 69, 107, 57, 15 },  { 147, 81, 58, 16 },
                                     { 227, 107, 58, 15 }, { 249, 136, 57, 16 }, { 258, 172, 58, 15 },
                                     { 249, 207, 57, 15 }, { 227, 236, 58, 15 } };
    const char* captions[] { "ANLG", "BBD", "CRV", "SPC", "TAPE", "DIGI", "SHMR", "PLT", "SPR", "ROOM", "HALL" };
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ (byName[captions[i]], std::vector<Rect> ({ labels[i] })) << captions[i];
    // The DELAY caption's centre x is 212 + 36 = 248, matching StatusLed1 at 228 + 20. REVERB's is
    // 516 + 36 = 552, matching StatusLed2 at 532 + 20.
    EXPECT_EQ (byName["DELAY"], std::vector<Rect> ({ { 212, 568, 72, 16 } }));
    EXPECT_EQ (byName["REVERB"], std::vector<Rect> ({ { 516, 568, 72, 16 } }));
}

TEST_F (EditorTest, RackControlsSitAtTheirPlacesAt800Pixels)
{
    setTheme (0);
    auto& e = *editor;
    ASSERT_EQ (e.getHeight(), 275);
    EXPECT_EQ (e.getSettingsWindow().getBounds(), Rect (5, 237, 31, 31));

    // Column 0 holds the time group and columns 1 to 5 hold knobs 1 to 5, about 105 pixels apart.
    // The single 70-pixel width in column 4 is pinned as well, so any change in how edges round
    // shows up here.
    const int delayRowX[] { 151, 256, 361, 466, 572, 677 };
    const int delayRowW[] { 71, 71, 71, 71, 70, 71 };
    EXPECT_EQ (e.getKnobGroup (0).getBounds(), Rect (delayRowX[0], 26, 71, 87));
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ (e.getKnob (k).getBounds(), Rect (delayRowX[k], 26, delayRowW[k], 87)) << k;

    // Hall: five knobs; decay, tone, mod depth, mod rate, level.
    const int reverbKnobs[] { 6, 7, 8, 9, 11 };
    // Knob 10 is left out of this row because the hall program hides it, as checked just below.
    // The reverb row sits at y 132, under the delay row at y 26.
    const int reverbRowX[] { 161, 288, 414, 540, 666 };
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (e.getKnob (reverbKnobs[k]).getBounds(), Rect (reverbRowX[k], 132, k == 1 ? 70 : 71, 87)) << k;
    EXPECT_FALSE (e.getKnob (10).isVisible());

    // Program 7 adds knob 10, and the six knobs take the delay row's x positions, with knob 10 in
    // second place.
    set ("reverbProgram", 7); // shimmer: six knobs at the delay row's places
    const int shimmerKnobs[] { 6, 10, 7, 8, 9, 11 };
    for (int k = 0; k < 6; ++k)
    {
        EXPECT_TRUE (e.getKnob (shimmerKnobs[k]).isVisible());
        EXPECT_EQ (e.getKnob (shimmerKnobs[k]).getX(), delayRowX[k]) << k;
    }

    std::map<juce::String, std::vector<Rect>> byName;
    for (auto* child : e.getChildren())
        byName[child->getName()].push_back (child->getBounds());
    // In the rack the two bypass switches share x 45, one beside each effect row.
    EXPECT_EQ (byName["BypassSwitch1"], std::vector<Rect> ({ { 45, 32, 74, 74 } }));
    EXPECT_EQ (byName["BypassSwitch2"], std::vector<Rect> ({ { 45, 139, 74, 74 } }));
}

TEST_F (EditorTest, VisibleControlsFollowThemeProgramsAndSync)
{
    struct Case
    {
        // Theme 0 is the rack and 1 the pedal; delay, reverb and sync are written to the
        // delayProgram, reverbProgram and tempoSync parameters.
        int theme, delay, reverb, sync;
        // Only knobs whose parent is the editor itself count. In the rack, knob 0 lives in group
        // 0, leaving 5 delay knobs, plus 6 reverb knobs with shimmer or 5 without. In the pedal
        // every knob sits in a group, so the count is 0.
        int visibleRackKnobs; // parameter knobs shown directly in the editor
        // The rack's time group always holds one item. In the pedal it holds 3, or 4 when shimmer
        // is shown, because the shimmer knob then joins group 0.
        int timeGroupItems;
        bool shimmerShown;
    };
    const Case cases[] {
        { 0, 3, 7, 0, 5 + 6, 1, true },  { 0, 3, 10, 0, 5 + 5, 1, false }, { 0, 6, 11, 1, 5 + 5, 1, false },
        { 1, 1, 11, 0, 0, 3, false },    { 1, 2, 7, 1, 0, 4, true },       { 1, 4, 9, 0, 0, 3, false },
    };
    for (const auto& c : cases)
    {
        setTheme (c.theme);
        set ("delayProgram", (float) c.delay);
        set ("reverbProgram", (float) c.reverb);
        set ("tempoSync", (float) c.sync);
        int shownInEditor = 0;
        // The count walks the twelve knobs, indices 0 to 11, adding 1 for each bool that is true.
        for (int k = 0; k < 12; ++k)
            shownInEditor += editor->getKnob (k).getParentComponent() == editor.get() && editor->getKnob (k).isVisible();
        const auto where = juce::String ("theme ") + juce::String (c.theme) + ", programs " + juce::String (c.delay)
                           + "/" + juce::String (c.reverb) + ", sync " + juce::String (c.sync);
        EXPECT_EQ (shownInEditor, c.visibleRackKnobs) << where;
        EXPECT_EQ (editor->getKnobGroup (0).getNumChildComponents(), c.timeGroupItems) << where;
        auto& shimmer = editor->getKnob (10);
        // Shimmer counts as shown in either of two ways: placed in the time group, as in the
        // pedal, or visible directly in the editor, as in the rack.
        const auto shimmerShown = shimmer.getParentComponent() == &editor->getKnobGroup (0)
                                  || (shimmer.getParentComponent() == editor.get() && shimmer.isVisible());
        EXPECT_EQ (shimmerShown, c.shimmerShown) << where;

        // The time group shows the note tile first while synced, the knob otherwise.
        auto* first = editor->getKnobGroup (0).getChildComponent (0);
        // While synced, the subdivision tile takes child 0 of the time group; otherwise knob 0 is
        // first.
        EXPECT_EQ (first, c.sync ? static_cast<juce::Component*> (&editor->getSubdivisionTile()) : &editor->getKnob (0))
            << where;
    }
}

TEST_F (EditorTest, HoverUnfoldsAGroupOverTheShadeAndTheShiftKeyTurnsTheProgramKnob)
{
    // Pedal group 3 is 115 pixels tall at rest and must unfold to four knob heights, 460 pixels.
    auto& group = editor->getKnobGroup (3);
    const auto now = juce::Time::getCurrentTime();
    // The mouse handlers are called directly, on the group and then on the editor, because no real
    // pointer moves in the test. Both receive the same event, as they would when a pointer enters
    // the group.
    const juce::MouseEvent enter (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                  0.0f, &group, &group, now, {}, now, 0, false);
    group.mouseEnter (enter);
    editor->mouseEnter (enter);
    EXPECT_TRUE (group.isExpanded());
    EXPECT_EQ (group.getHeight(), 4 * 115);
    EXPECT_TRUE (editor->getShade().isVisible());
    // A higher child index draws on top, so the unfolded group is painted above the shade rather
    // than under it.
    EXPECT_GT (editor->getIndexOfChildComponent (&group), editor->getIndexOfChildComponent (&editor->getShade()));

    group.mouseExit (enter);
    editor->mouseExit (enter);
    EXPECT_FALSE (group.isExpanded());
    EXPECT_FALSE (editor->getShade().isVisible());

    // Holding Shift swaps which program knob is visible: the delay knob (0) hides and the reverb
    // knob (1) shows. Releasing all modifiers brings the delay knob back.
    editor->modifierKeysChanged (juce::ModifierKeys::shiftModifier);
    EXPECT_FALSE (editor->getProgramKnob (0).isVisible());
    EXPECT_TRUE (editor->getProgramKnob (1).isVisible());
    editor->modifierKeysChanged ({});
    EXPECT_TRUE (editor->getProgramKnob (0).isVisible());
}

TEST_F (EditorTest, GrabbingTheDelayTimeKnobSwitchesHostSyncOff)
{
    set ("tempoSync", 1);
    // Knob 0 wraps a rotary control, and the slider that receives the mouse sits two levels inside
    // it.
    auto& slider = editor->getKnob (0).getKnob().getSlider();
    const auto now = juce::Time::getCurrentTime();
    // This is a left-button press at 20,20 with one click. The same event is reused for the
    // release, because only the press matters here.
    const juce::MouseEvent down (juce::Desktop::getInstance().getMainMouseSource(), { 20.0f, 20.0f },
                                 juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider,
                                 &slider, now, { 20.0f, 20.0f }, now, 1, false);
    // The gesture count is read before the press, so the check below proves that turning sync off
    // was sent as exactly one host gesture.
    const auto gestures = gesturesOf ("tempoSync");
    slider.mouseDown (down);
    slider.mouseUp (down);
    EXPECT_EQ (value ("tempoSync"), 0.0f);
    EXPECT_EQ (gesturesOf ("tempoSync"), gestures + 1);
    // Once sync is off, knob 0 is back as child 0 of the time group, in place of the subdivision
    // tile.
    EXPECT_EQ (editor->getKnobGroup (0).getChildComponent (0), &editor->getKnob (0));
}

TEST_F (EditorTest, ADragWhileSyncedMovesTheSyncedTimeByWhatThePointerMoves)
{
    set ("delayTime", 500);
    set ("tempoSync", 1);
    auto& group = editor->getKnobGroup (0);
    const auto unfold = mouseEvent (group, {}, {}, {});
    group.mouseEnter (unfold);
    editor->mouseEnter (unfold);
    auto& slider = editor->getKnob (0).getKnob().getSlider();
    ASSERT_TRUE (editor->getKnob (0).isVisible()) << "the unfolded group shows the knob";

    // The pointer, held on the screen, as the knob sees it wherever the knob is.
    const auto grabbed = slider.localPointToGlobal (slider.getLocalBounds().getCentre().toFloat());
    const auto pointerAt = [&] (juce::Point<float> onScreen) {
        return mouseEvent (slider, slider.getLocalPoint (nullptr, onScreen), slider.getLocalPoint (nullptr, grabbed));
    };
    const auto before = parameter ("delayTime").getValue();
    const auto knobWas = slider.getScreenPosition();
    slider.mouseDown (pointerAt (grabbed));
    ASSERT_EQ (value ("tempoSync"), 0.0f);
    ASSERT_NE (slider.getScreenPosition(), knobWas) << "the knob regrouped under the held pointer";

    const auto moved = grabbed.translated (0.0f, -5.0f);
    slider.mouseDrag (pointerAt (moved));
    slider.mouseUp (pointerAt (moved));
    const auto after = parameter ("delayTime").getValue();
    EXPECT_GT (after, before) << "up turns the time up";
    // The values compared are normalised. The knob tests put about 250 pixels across the full
    // range, which makes 5 pixels roughly 0.02, safely under the 0.05 bound.
    EXPECT_LT (after - before, 0.05f) << "five pixels move it by a few percent";
}

// A switch that took the keyboard focus from a click would be pressed again
// by Return or the space bar, with nothing on screen showing why. Every
// switch of both themes is checked, the settings and the subdivision menu
// (always among the editor's children) included.
TEST_F (EditorTest, NoSwitchTakesTheKeyboardFocusFromAClick)
{
    // The std::function is declared before it is assigned, so the lambda can call itself through
    // the captured reference and walk the whole tree.
    std::function<void (juce::Component&, const juce::String&)> checkSwitchesIn;
    checkSwitchesIn = [&] (juce::Component& parent, const juce::String& where) {
        for (auto* child : parent.getChildren())
        {
            if (dynamic_cast<juce::Button*> (child) != nullptr)
            {
                EXPECT_FALSE (child->getWantsKeyboardFocus()) << child->getName() << " in " << where;
                EXPECT_FALSE (child->getMouseClickGrabsKeyboardFocus()) << child->getName() << " in " << where;
            }
            // The walk recurses into every child, so switches inside groups and inside the open
            // settings panel are reached too.
            checkSwitchesIn (*child, where);
        }
    };
    for (auto theme : { 1, 0 })
    {
        setTheme (theme);
        const auto where = juce::String (theme == 1 ? "pedal" : "rack");
        // With sync on, the tree holds the subdivision tile; the second walk runs with sync off
        // and the settings open, so the switches of both arrangements are checked.
        set ("tempoSync", 1);
        checkSwitchesIn (*editor, where);
        set ("tempoSync", 0);
        editor->getSettingsWindow().getSettingsButton().triggerClick();
        // Opening takes effect through the message loop, so messages are pumped before the check.
        // The second click closes the settings, so the next theme starts with them closed.
        pumpMessages (5);
        ASSERT_TRUE (editor->getSettingsWindow().isOpen());
        checkSwitchesIn (*editor, where + ", settings open");
        editor->getSettingsWindow().getSettingsButton().triggerClick();
        pumpMessages (5);
    }
}

TEST_F (EditorTest, CaptionsFollowTheThemeAndMonoJacksAreDimmed)
{
    // In the pedal theme the captions carry a D or R prefix, and the rack theme shows the bare
    // name.
    EXPECT_EQ (editor->getKnob (1).getNameLabel().getText(), "D FEEDBACK");
    EXPECT_EQ (editor->getKnob (11).getNameLabel().getText(), "R LEVEL");
    EXPECT_EQ (editor->getKnob (10).getNameLabel().getText(), "SHIMMER");
    setTheme (0);
    EXPECT_EQ (editor->getKnob (1).getNameLabel().getText(), "FEEDBACK");
    EXPECT_EQ (editor->getKnob (11).getNameLabel().getText(), "LEVEL");
    EXPECT_EQ (editor->getKnob (0).getNameLabel().getText(), "DELAY TIME");

    const auto colourOf = [] (juce::Label& label) {
        // The colour is read through the look and feel the label uses, because that is where the
        // dimming is set.
        return label.getLookAndFeel().findColour (juce::Label::textColourId);
    };
    setTheme (1);
    EXPECT_EQ (colourOf (editor->getJackLabel (2)), juce::Colour (0xffdbdbdb)) << "stereo in";

    // The editor is closed before the bus layout changes and reopened after it, so the jack
    // colours are read from an editor built with a mono input. Jacks 2 and 3 dim, while jack 6
    // keeps the bright colour.
    editor.reset();
    juce::AudioProcessor::BusesLayout monoIn;
    monoIn.inputBuses.add (juce::AudioChannelSet::mono());
    monoIn.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (processor->setBusesLayout (monoIn));
    open();
    EXPECT_EQ (colourOf (editor->getJackLabel (2)), juce::Colour (0xff909090));
    EXPECT_EQ (colourOf (editor->getJackLabel (3)), juce::Colour (0xff909090));
    EXPECT_EQ (colourOf (editor->getJackLabel (6)), juce::Colour (0xffdbdbdb));
}

TEST_F (EditorTest, StatusCaptionsAndRoutingPillsSayWhatIsOn)
{
    // A lit status LED and the caption under it tell the same: that effect runs.
    set ("delayState", 1);
    // The dynamic_cast checks the type as well as the name. The ASSERTs stop the test before a
    // null pointer would be used.
    auto* delayLed = dynamic_cast<mirevault::ImageSwitch*> (childNamed (*editor, "StatusLed1"));
    auto* delayCaption = dynamic_cast<mirevault::LabelSwitch*> (childNamed (*editor, "DELAY"));
    ASSERT_NE (delayLed, nullptr);
    ASSERT_NE (delayCaption, nullptr);
    EXPECT_TRUE (delayLed->isShowingOn());
    EXPECT_TRUE (delayCaption->isOn());
    // The centres match at 248: 212 + 72 / 2 for the caption and 228 + 40 / 2 for the LED.
    EXPECT_EQ (delayCaption->getBounds().getCentreX(), delayLed->getBounds().getCentreX()) << "under its LED";
    // No child is named BYPASS: while the effect is on, its caption reads DELAY.
    EXPECT_EQ (childNamed (*editor, "BYPASS"), nullptr);

    // The series pills follow the routing: the order in use shows in full.
    auto* delayFirst = childNamed (*editor, "Pill3");
    auto* reverbFirst = childNamed (*editor, "Pill2");
    ASSERT_NE (delayFirst, nullptr);
    ASSERT_NE (reverbFirst, nullptr);
    struct Case
    {
        int routing;
        bool delayFirstFull, reverbFirstFull;
    };
    const Case cases[] { { 1, true, false }, { 2, false, true }, { 0, false, false } };
    for (const auto& c : cases)
    {
        set ("routingMode", (float) c.routing);
        EXPECT_EQ (delayFirst->getAlpha() == 1.0f, c.delayFirstFull) << "routing " << c.routing;
        EXPECT_EQ (reverbFirst->getAlpha() == 1.0f, c.reverbFirstFull) << "routing " << c.routing;
        // A dimmed pill keeps an alpha above zero, so it stays readable.
        EXPECT_GT (juce::jmin (delayFirst->getAlpha(), reverbFirst->getAlpha()), 0.0f) << "both stay legible";
    }

    // An editor opened on a routing shows it at once.
    editor.reset();
    // The routing changes while no editor exists, so the new editor must apply it when it is built
    // rather than when a change arrives.
    set ("routingMode", 2);
    open();
    EXPECT_LT (childNamed (*editor, "Pill3")->getAlpha(), 1.0f);
    EXPECT_EQ (childNamed (*editor, "Pill2")->getAlpha(), 1.0f);
}

TEST_F (EditorTest, ControlsWhoseLookDoesNotTellWhatTheyDoHaveTooltips)
{
    int tooltipWindows = 0;
    // Only direct children are counted, and exactly one of them must be a TooltipWindow.
    for (auto* child : editor->getChildren())
        tooltipWindows += dynamic_cast<juce::TooltipWindow*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (tooltipWindows, 1) << "the editor shows its own tooltips, inside the plug-in's window";

    auto* routing = dynamic_cast<juce::SettableTooltipClient*> (childNamed (*editor, "RoutingMode"));
    ASSERT_NE (routing, nullptr);
    struct Case
    {
        const char* what;
        juce::String tooltip;
        std::vector<const char*> mentions;
    };
    const Case cases[] {
        { "delay program knob", editor->getProgramKnob (0).getSlider().getTooltip(), { "Shift", "reverb" } },
        { "reverb program knob", editor->getProgramKnob (1).getSlider().getTooltip(), { "Shift", "delay" } },
        { "routing switch", routing->getTooltip(), { "parallel", "delay into reverb", "reverb into delay" } },
        { "delay time knob", editor->getKnob (0).getKnob().getSlider().getTooltip(), { "Ctrl", "Double-click" } },
        { "reverb level knob", editor->getKnob (11).getKnob().getSlider().getTooltip(), { "Ctrl", "Double-click" } },
    };
    // String::contains is case-sensitive, so each tooltip must use these exact words, Shift and
    // Ctrl included.
    for (const auto& c : cases)
        for (auto* word : c.mentions)
            EXPECT_TRUE (c.tooltip.contains (word)) << c.what << ": " << c.tooltip << " lacks " << word;
}

TEST_F (EditorTest, AtEveryWidthControlsStayInsideAndOverlapOnlyWhereTheLayoutDoes)
{
    for (auto theme : { 1, 0 })
    {
        setTheme (theme);
        // The aspect ratios are 3840:3208 for the pedal and 3840:1318 for the rack. The cast
        // truncates the height, giving 668 and 274 at 800 pixels wide.
        const auto ratio = theme == 1 ? 3840.0 / 3208.0 : 3840.0 / 1318.0;
        editor->setSize (800, (int) (800 / ratio));
        // Neighbours that share an edge pixel at 800 share a few at larger
        // sizes: the layout scales, rounding does not.
        const auto designed = overlappingPairs (*editor, 0);

        // Steps of 160 from 400 give 22 widths, the last of them 3760.
        for (int width = 400; width <= 3840; width += 160)
        {
            editor->setSize (width, (int) (width / ratio));
            // The tolerance allows for the truncated height. Being one pixel short changes
            // width/height by about ratio/height, and the extra 1% adds margin. At rack width 400,
            // the height is 137 and 400/137 = 2.920 against 2.914, within the tolerance of 0.021.
            EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), ratio, ratio / editor->getHeight() * 1.01);
            for (const auto& [name, control] : visibleControls (*editor))
                EXPECT_TRUE (editor->getLocalBounds().contains (control->getBounds()))
                    << name << " at width " << width << " theme " << theme;
            for (const auto& pair : overlappingPairs (*editor, 1))
                EXPECT_TRUE (designed.count (pair) == 1)
                    << editor->getChildComponent (pair.first)->getName() << " and "
                    << editor->getChildComponent (pair.second)->getName() << " overlap at width " << width;
        }
    }
}

TEST_F (EditorTest, ARestoreWhileOpenShowsTheRestoredThemeAndSize)
{
    setTheme (0);
    // The position 30,40 is set along with the size, so the restore can be checked for keeping the
    // window where it was.
    editor->setBounds (30, 40, 1000, 343);
    const auto saved = stateOf (*processor);

    setTheme (1);
    editor->setSize (900, 751);
    // The state is restored while the editor is open. It must switch back to the rack at 1000 by
    // 343 and keep its position.
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (editor->getViewTheme(), MirevaultAudioProcessorEditor::rack);
    EXPECT_EQ (editor->getBounds(), Rect (30, 40, 1000, 343)) << "position kept";

    // The editor follows the restored tree: a theme switch now is saved.
    setTheme (1);
    EXPECT_EQ (editor->getViewTheme(), MirevaultAudioProcessorEditor::pedal);
    auto fresh = makePreparedProcessor();
    const auto again = stateOf (*processor);
    fresh->setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ ((int) fresh->parameters.state.getChildWithName ("editor")["theme"], 1);
}

TEST_F (EditorTest, ARestoreFromAnotherThreadTakesEffectOnTheMessageThread)
{
    setTheme (0);
    editor->setSize (1200, 411);
    const auto saved = stateOf (*processor);
    setTheme (1);

    // The restore runs on a thread other than the message thread. The editor may change only
    // through the message loop, so the thread is joined and messages are pumped before the checks.
    std::thread host ([&] { processor->setStateInformation (saved.getData(), (int) saved.getSize()); });
    host.join();
    pumpMessages (20);
    EXPECT_EQ (editor->getViewTheme(), MirevaultAudioProcessorEditor::rack);
    EXPECT_EQ (editor->getWidth(), 1200);
}

TEST_F (EditorTest, HostileStoredSizesAndThemesAreAbsorbed)
{
    struct Case
    {
        // Theme and width are stored as raw values, so a number out of range or a string such as
        // "wide" can be written into the state.
        juce::var theme, width;
        MirevaultAudioProcessorEditor::ViewTheme expectedTheme;
        int expectedWidth;
    };
    // Theme values other than 0 and 1 fall back to the pedal. Widths clamp to 400 to 3840, so
    // 100000 becomes 3840 and 12 becomes 400, while 0, -300 and "wide" fall back to 800. The
    // stored pedalHeight of 5 is ignored, because the height comes from the width.
    const Case cases[] {
        { 5, 100000, MirevaultAudioProcessorEditor::pedal, 3840 },
        { -1, 0, MirevaultAudioProcessorEditor::pedal, 800 },
        { 0, -300, MirevaultAudioProcessorEditor::rack, 800 },
        { 0, "wide", MirevaultAudioProcessorEditor::rack, 800 },
        { 1, 12, MirevaultAudioProcessorEditor::pedal, 400 },
    };
    for (const auto& c : cases)
    {
        // The current state is copied, and the editor and editorSize children are created if they
        // are missing. copyXmlToBinary then produces the binary block a host would hand back.
        auto state = processor->parameters.copyState();
        state.getOrCreateChildWithName ("editor", nullptr).setProperty ("theme", c.theme, nullptr);
        auto sizes = state.getOrCreateChildWithName ("editorSize", nullptr);
        sizes.setProperty ("rackWidth", c.width, nullptr);
        sizes.setProperty ("pedalWidth", c.width, nullptr);
        sizes.setProperty ("pedalHeight", 5, nullptr);
        juce::MemoryBlock block;
        processor->copyXmlToBinary (*state.createXml(), block);

        processor->setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (editor->getViewTheme(), c.expectedTheme) << c.theme.toString();
        EXPECT_EQ (editor->getWidth(), c.expectedWidth) << c.width.toString();
        const auto ratio = c.expectedTheme == MirevaultAudioProcessorEditor::pedal ? 3840.0 / 3208.0 : 3840.0 / 1318.0;
        // The height is the width divided by the ratio, rounded: a pedal width of 400 gives 400 ×
        // 3208 / 3840 = 334.2, so 334.
        EXPECT_EQ (editor->getHeight(), juce::roundToInt (c.expectedWidth / ratio)) << "height from the width";
        EXPECT_TRUE (editor->getSettingsWindow().isVisible());
    }
}

TEST_F (EditorTest, OpensAndClosesRepeatedlyWhileAutomationRuns)
{
    // A second thread keeps setting every parameter to random values while the editor is destroyed
    // and rebuilt 100 times. The test passes when nothing crashes or hangs.
    std::atomic<bool> running { true };
    std::vector<juce::RangedAudioParameter*> all;
    for (auto* parameter : processor->getParameters())
        all.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));
    std::thread automation ([&] {
        // The fixed seed 7 makes the value sequence repeat from run to run.
        juce::Random random (7);
        while (running)
            for (auto* parameter : all)
                parameter->setValueNotifyingHost (random.nextFloat());
    });
    for (int round = 0; round < 100; ++round)
    {
        editor.reset();
        open();
        // One pump per round delivers the updates queued by the automation thread to an editor
        // that is about to be destroyed.
        pumpMessages (1);
    }
    // The flag is cleared and the thread joined before the last pump, so no parameter writes
    // continue past the test.
    running = false;
    automation.join();
    pumpMessages (20);
}
