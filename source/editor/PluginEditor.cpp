#include "editor/PluginEditor.h"

#include "controls/ParameterEdit.h"
#include "editor/PanelLayout.h"
#include "look/AssetCatalogue.h"
#include "look/AssetTable.h"

using namespace mirevault;

namespace
{
// One row per parameter knob: its parameter id, its caption on each theme, the unit appended to
// its value, and how many decimals the value shows. Rows are read by position, so their order must
// match KnobIndex.
struct KnobCaptions
{
    const char* id;
    const char* rackCaption;
    const char* pedalCaption;
    const char* suffix;
    int decimals;
};

// The twelve parameter knobs: the delay time, five delay knobs, six reverb knobs.
constexpr KnobCaptions knobCaptions[] {
    { "delayTime", "DELAY TIME", "DELAY TIME", " ms", 0 },
    { "delayFeedback", "FEEDBACK", "D FEEDBACK", "%", 0 },
    { "delayTone", "TONE", "D TONE", "%", 0 },
    { "delayModDepth", "MOD DEPTH", "D MOD DEPTH", "%", 0 },
    { "delayModRate", "MOD RATE", "D MOD RATE", " Hz", 2 },
    { "delayLevel", "LEVEL", "D LEVEL", "%", 0 },
    { "reverbFeedback", "DECAY", "R DECAY", "%", 0 },
    { "reverbTone", "TONE", "R TONE", "%", 0 },
    { "reverbModDepth", "MOD DEPTH", "R MOD DEPTH", "%", 0 },
    { "reverbModRate", "MOD RATE", "R MOD RATE", " Hz", 2 },
    { "reverbShimmer", "SHIMMER", "SHIMMER", "%", 0 },
    { "reverbLevel", "LEVEL", "R LEVEL", "%", 0 },
};
// Positions in knobCaptions, and so in parameterKnobs, which buildControls fills in that same
// order; dressControls and sliderDragStarted reach the delay-time knob through timeKnob.
enum KnobIndex
{
    timeKnob = 0,
    feedbackKnob,
    delayToneKnob,
    delayModDepthKnob,
    delayModRateKnob,
    delayLevelKnob,
    decayKnob,
    reverbToneKnob,
    reverbModDepthKnob,
    reverbModRateKnob,
    shimmerKnob,
    reverbLevelKnob
};

// The program LEDs and labels number the programs 1 to 11 across both effects: index i selects
// value i + 1, so the delays take 1 to 6 and the reverbs 7 to 11. lastDelayProgram is also the
// number of delay names, and lastReverbProgram the number of programs in all.
constexpr int shimmerProgram = 7, firstReverbProgram = 7, lastReverbProgram = 11, lastDelayProgram = 6;

// The picture styles the editor dresses its switches and glyphs with.
constexpr RackDrawables::Style bitmapStyles[] { 5, 9, 12, 21, 29, 30, 23, 25, 28, 27, 39, 40, 71, 72, 73, 77 };
// Every style passed to pictures() must appear in one of these two lists, because
// switchPictures.at throws std::out_of_range for a missing key; each list also fixes whether its
// styles are loaded as bitmaps or as vectors.
constexpr RackDrawables::Style vectorStyles[] { 35, 36, 37, 38, 33, 34, 74, 75, 76 };

// Captions for the eleven programs, where index i labels program value i + 1.
const char* const programCaptions[] { "ANLG", "BBD", "CRV", "SPC", "TAPE", "DIGI", "SHMR", "PLT", "SPR", "ROOM", "HALL" };
// Indexed as in layout::pedal::Face::jackLabel: entries 0 to 3 are the input captions and 4 to 7
// the output captions.
const char* const jackCaptions[] { "MONO", "IN", "STEREO", "IN", "MONO", "OUT", "STEREO", "OUT" };

// Program labels 0 to 4 sit to the left of the ring's centre (x from 0.045 W to 0.086 W, against a
// centre at 0.201 W), so they justify right, toward the ring. Label 5 sits at the top and is
// centred, and labels 6 to 10 lie on the right, so they justify left.
juce::Justification programCaptionPlacement (int index)
{
    if (index < 5)
        return juce::Justification::centredRight;
    return index == 5 ? juce::Justification::centred : juce::Justification::centredLeft;
}
} // namespace

// editorState starts as the settings' editor child, so that the theme switches in
// makeSettingsWindow can bind to it. The rack knob look receives ringSteps ring drawables, loaded
// from consecutive asset numbers starting at ring::firstNumber. The three callbacks are what
// parameterChanged posts to: program changes refresh the active elements, sync changes rebuild the
// time control using the rounded reverb program, and routing changes set the pill alphas.
MirevaultAudioProcessorEditor::MirevaultAudioProcessorEditor (MirevaultAudioProcessor& owner,
                                                              juce::AudioProcessorValueTreeState& tree)
    : juce::AudioProcessorEditor (owner),
      processor (owner),
      parameters (tree),
      settings (tree, owner.getStateLock(), owner.themeID),
      editorState (settings.editorChild()),
      pedalKnobLookAndFeel (artwork->smallKnob, artwork->smallOverlay),
      programKnobLookAndFeel (artwork->largeKnob, artwork->largeOverlay),
      rackKnobLookAndFeel (artwork->smallKnob, artwork->smallOverlay,
                           [] {
                               // Slot i of this array holds asset firstNumber + i, so the ring
                               // steps keep the order of the asset numbers.
                               std::array<std::unique_ptr<juce::Drawable>, RackRotarySliderLookAndFeel::ringSteps> rings;
                               for (int i = 0; i < RackRotarySliderLookAndFeel::ringSteps; ++i)
                                   rings[(size_t) i] = assets::loadDrawable (assets::ring::firstNumber + i);
                               return rings;
                           }()),
      programsChanged ([this] (float) { setActiveUIElements(); }),
      syncChanged ([this] (float sync) {
          setTimeComponent (getViewTheme(), roundedToInt (sync) != 0, roundedValueOf ("reverbProgram"));
      }),
      routingChanged ([this] (float mode) { showRouting (roundedToInt (mode)); })
{
    // The combo-box look draws its text at 0.45 of the box height and shows the arrow; its text,
    // menu and outline colours are set below.
    comboBoxLookAndFeel.fontHeightFactor = 0.45f;
    comboBoxLookAndFeel.showArrow = true;
    for (auto [id, colour] : { std::pair<int, juce::Colour> { juce::Label::textColourId, lightColour },
                               { juce::PopupMenu::textColourId, lightColour },
                               { juce::PopupMenu::backgroundColourId, juce::Colour (0xd0000000) },
                               { juce::ComboBox::arrowColourId, lightColour },
                               { juce::ComboBox::backgroundColourId, juce::Colours::black },
                               { juce::ComboBox::outlineColourId, lightColour } })
        comboBoxLookAndFeel.setColour (id, colour);

    // Each style gets a single RackDrawables, built in place from the style and the kind of its
    // list.
    for (auto style : bitmapStyles)
        switchPictures.emplace (std::piecewise_construct, std::forward_as_tuple (style),
                                std::forward_as_tuple (style, RackDrawables::bitmap));
    for (auto style : vectorStyles)
        switchPictures.emplace (std::piecewise_construct, std::forward_as_tuple (style),
                                std::forward_as_tuple (style, RackDrawables::vector));

    // buildControls must run before dressControls, because dressing reads programSelectors,
    // parameterKnobs, the switches and settingsWindow, all of which are created in buildControls.
    buildControls();
    logo = assets::loadDrawable (assets::findFile (assets::editor::logo));
    dressControls();
    giveTooltips();

    setResizable (true, true);
    // getViewTheme falls back to pedal when no rack theme is stored. setViewTheme then sizes the
    // editor and applies the theme's looks to controls that already exist.
    setViewTheme (getViewTheme());

    // The listeners are registered only after every control exists, because the callbacks they
    // lead to use the pills, the knobs and the switches.
    for (auto* id : { "delayProgram", "reverbProgram", "tempoSync", "routingMode" })
        parameters.addParameterListener (id, this);
    // editorState's listeners change only while the state lock is held, as described above
    // stateRestored.
    const juce::ScopedLock held (processor.getStateLock());
    editorState.addListener (this);
}

// Listeners come off first, so no parameter or value-tree callback can reach controls while they
// are being torn down.
MirevaultAudioProcessorEditor::~MirevaultAudioProcessorEditor()
{
    for (auto* id : { "delayProgram", "reverbProgram", "tempoSync", "routingMode" })
        parameters.removeParameterListener (id, this);
    {
        const juce::ScopedLock held (processor.getStateLock());
        editorState.removeListener (this);
    }

    // The groups hold knobs they do not own; they let go of them first.
    for (auto& group : knobGroups)
        group.clear();
    // Every component that was given one of this editor's LookAndFeel members is cleared here.
    // JUCE asserts when a LookAndFeel is destroyed while a component still refers to it, and these
    // members can outlive the components' use of them only if the references are cleared.
    for (auto& knob : parameterKnobs)
        knob->getKnob().getSlider().setLookAndFeel (nullptr);
    for (auto& knob : programKnobs)
        knob->getSlider().setLookAndFeel (nullptr);
    for (auto& selector : programSelectors)
        selector->setLookAndFeel (nullptr);
    for (auto* label : { &delayHeading, &reverbHeading, &presetLabel })
        label->setLookAndFeel (nullptr);
    for (auto& label : jackLabels)
        label.setLookAndFeel (nullptr);
    for (auto& knob : parameterKnobs)
        for (auto* caption : { &knob->getNameLabel(), &knob->getValueLabel() })
            caption->setLookAndFeel (nullptr);
    // These three captions were given captionLookAndFeel in dressControls and makeSettingsWindow,
    // so they are cleared like the others.
    subdivisionTile->getCaption().setLookAndFeel (nullptr);
    subdivisionMenu->getTitle().setLookAndFeel (nullptr);
    settingsWindow->getVersionLabel().setLookAndFeel (nullptr);
}

// Throws std::out_of_range for any style that is not in bitmapStyles or vectorStyles.
const RackDrawables& MirevaultAudioProcessorEditor::pictures (RackDrawables::Style style) const
{
    return switchPictures.at (style);
}

// Returns 0 when the tree has no parameter with this id; otherwise it returns the parameter's
// current value rounded to an int.
int MirevaultAudioProcessorEditor::roundedValueOf (const char* id) const
{
    auto* parameter = parameters.getParameter (id);
    return parameter != nullptr ? roundedToInt (currentValueOf (*parameter)) : 0;
}

// effectNames is read at indexes 0 to 10. The first six names fill the delay selector and the next
// five fill the reverb selector, in the same order as the program numbers.
void MirevaultAudioProcessorEditor::buildControls()
{
    const auto& names = processor.effectNames;
    juce::StringArray delayNames, reverbNames;
    for (int i = 0; i < lastDelayProgram; ++i)
        delayNames.add (names[(size_t) i]);
    for (int i = lastDelayProgram; i < lastReverbProgram; ++i)
        reverbNames.add (names[(size_t) i]);
    programSelectors.push_back (std::make_unique<RackComboBox> (parameters, "delayProgram", delayNames));
    programSelectors.push_back (std::make_unique<RackComboBox> (parameters, "reverbProgram", reverbNames));

    // One knob is made per knobCaptions row, in row order, and each starts with its rack caption;
    // applyThemeLooks later swaps in the pedal caption by the same index.
    for (const auto& knob : knobCaptions)
        parameterKnobs.push_back (std::make_unique<RackRotarySlider> (*this, parameters, knob.id, knob.rackCaption,
                                                                      knob.suffix, knob.decimals));

    constexpr auto pi = juce::MathConstants<float>::pi;
    // The angles match the LED ring in PanelLayout, which places LED i at 210° + 30° i. The delay
    // LEDs 0 to 5 fall at 210° to 360°, which is 7π/6 to 2π, and the reverb LEDs 6 to 10 fall at
    // 390° to 510°, which wraps to 30° to 150°, or π/6 to 5π/6.
    programKnobs.push_back (std::make_unique<RotarySlider> (*this, parameters, "delayProgram", 7 * pi / 6, 2 * pi));
    programKnobs.push_back (std::make_unique<RotarySlider> (*this, parameters, "reverbProgram", pi / 6, 5 * pi / 6));

    for (int i = 0; i < lastReverbProgram; ++i)
    {
        const auto* id = i < lastDelayProgram ? "delayProgram" : "reverbProgram";
        // LED i selects program value i + 1 on its own effect's parameter. For example, i = 6
        // selects reverbProgram value 7, the first reverb.
        programLeds.push_back (std::make_unique<ImageSwitch> (&parameters, id, i + 1, ImageSwitch::select, "ProgramLed"));
        programLabels.push_back (std::make_unique<LabelSwitch> (&parameters, id, i + 1, LabelSwitch::select,
                                                                programCaptions[i], programCaptionPlacement (i)));
    }

    // Each status LED and its bypass footswitch toggle the same state parameter at value 1, so
    // they always show the same state.
    statusLeds.push_back (std::make_unique<ImageSwitch> (&parameters, "delayState", 1, ImageSwitch::toggle, "StatusLed1"));
    statusLeds.push_back (std::make_unique<ImageSwitch> (&parameters, "reverbState", 1, ImageSwitch::toggle, "StatusLed2"));
    bypassSwitches.push_back (
        std::make_unique<ImageSwitch> (&parameters, "delayState", 1, ImageSwitch::toggle, "BypassSwitch1"));
    bypassSwitches.push_back (
        std::make_unique<ImageSwitch> (&parameters, "reverbState", 1, ImageSwitch::toggle, "BypassSwitch2"));
    // Each status LED's caption names the effect its lit LED reports running.
    stateLabels.push_back (std::make_unique<LabelSwitch> (&parameters, "delayState", 1, LabelSwitch::toggle, "DELAY",
                                                          juce::Justification::centred));
    stateLabels.push_back (std::make_unique<LabelSwitch> (&parameters, "reverbState", 1, LabelSwitch::toggle, "REVERB",
                                                          juce::Justification::centred));

    // There is one host-sync control per theme, and both are bound to tempoSync.
    pedalHostSync = std::make_unique<RackSlideSwitch> (&parameters, "tempoSync", "HOST SYNC");
    rackHostSync = std::make_unique<RackSlideSwitchImage> (&parameters, "tempoSync", "HOST SYNC");
    // The routing switch has three positions, one for each routing mode.
    routingSwitch = std::make_unique<SlideSwitch> (&parameters, "routingMode", 3, "RoutingMode");

    for (size_t i = 0; i < jackLabels.size(); ++i)
        jackLabels[i].setText (jackCaptions[i], juce::dontSendNotification);

    subdivisionTile = std::make_unique<SubdivisionTile> (parameters, "RATIO");
    subdivisionMenu = std::make_unique<SubdivisionMenu> (parameters, "SUBDIVISION");
    settingsWindow = makeSettingsWindow();
}

// The theme row is bound to editorState, under the state lock, instead of to the parameter tree;
// the row that is the theme is found by comparing each row's id with processor.themeID. All other
// rows are bound to parameters.
std::unique_ptr<SettingsWindow> MirevaultAudioProcessorEditor::makeSettingsWindow()
{
    struct Row
    {
        const char* id;
        int positions;
        int captionValue;
        LabelSwitch::Mode mode;
        const char* caption; // UTF-8
    };
    const Row rows[] { { "theme", 2, 1, LabelSwitch::toggle, "UI: Rack / Pedal" },
                       { "trails", 2, 1, LabelSwitch::toggle, "Trails: Off / On" },
                       { "dryState", 2, 1, LabelSwitch::toggle, "Dry Signal: Off / On" },
                       { "routingMode", 3, -1, LabelSwitch::cycle, "Parallel / D\u2192R / R\u2192D" } };

    std::vector<std::unique_ptr<SlideSwitch>> switches;
    std::vector<std::unique_ptr<LabelSwitch>> captions;
    auto& lock = processor.getStateLock();
    for (const auto& row : rows)
    {
        // The caption is decoded as UTF-8 so that the arrows in the routing row come through
        // intact.
        const juce::String captionText (juce::CharPointer_UTF8 (row.caption));
        const bool isTheme = juce::String (row.id) == processor.themeID;
        auto slide = isTheme ? std::make_unique<SlideSwitch> (&editorState, row.id, row.positions, row.id, &lock)
                             : std::make_unique<SlideSwitch> (&parameters, row.id, row.positions, row.id);
        // Every slide switch in the window uses styles 74 to 76, the same drawables as the pedal
        // host-sync switch.
        slide->setDrawables (pictures (74).drawables, pictures (75).drawables, pictures (76).drawables);
        auto caption = isTheme ? std::make_unique<LabelSwitch> (&editorState, row.id, row.captionValue, row.mode,
                                                                 captionText, juce::Justification::centredLeft, &lock)
                               : std::make_unique<LabelSwitch> (&parameters, row.id, row.captionValue, row.mode,
                                                                captionText, juce::Justification::centredLeft);
        caption->setColours (accentColour, lightColour);
        caption->setFont (boldFont, boldFont);
        switches.push_back (std::move (slide));
        captions.push_back (std::move (caption));
    }

    // The window takes ownership of the switches and captions; the local vectors are left empty.
    auto window = std::make_unique<SettingsWindow> (std::move (switches), std::move (captions));
    window->getHelpButton().setColours (accentColour, lightColour);
    window->getHelpButton().setFont (boldFont, boldFont);
    window->getVersionLabel().setFont (bookFont);
    window->getVersionLabel().setLookAndFeel (&captionLookAndFeel);
    return window;
}

// Most controls are added hidden with addChildComponent. Only the bypass footswitches, the preset
// label and the settings window are added visible here.
void MirevaultAudioProcessorEditor::dressControls()
{
    for (auto& led : presetLeds)
        led.setImage (pictures (23).images[0]);
    // pillStyles[i] dresses pills[i], so this array must have as many entries as there are pills.
    const RackDrawables::Style pillStyles[] { 35, 34, 33 };
    for (size_t i = 0; i < pills.size(); ++i)
        pills[i].setDrawable (pictures (pillStyles[i]).drawables[0]);
    presetSwitch.setImage (pictures (77).images[0]);
    // This sets the pills' starting alphas from the current routing mode, since the routing
    // listener is not registered until the end of the constructor.
    showRouting (roundedValueOf ("routingMode"));
    for (auto* glyph : { &presetLeds[0], &presetLeds[1], &presetLeds[2], &presetLeds[3], &pills[0], &pills[1],
                         &pills[2], &presetSwitch })
        addChildComponent (*glyph);

    for (auto& selector : programSelectors)
    {
        selector->setLookAndFeel (&comboBoxLookAndFeel);
        addChildComponent (*selector);
    }

    // Passing true makes the editor hear mouse events from every child inside each group, not only
    // from the group itself.
    for (auto& group : knobGroups)
    {
        addChildComponent (group);
        group.addMouseListener (this, true);
    }

    for (auto& knob : parameterKnobs)
    {
        for (auto* caption : { &knob->getNameLabel(), &knob->getValueLabel() })
            caption->setLookAndFeel (&captionLookAndFeel);
        knob->getNameLabel().setFont (boldFont);
        knob->getValueLabel().setFont (bookFont);
    }
    for (auto& knob : programKnobs)
    {
        knob->getSlider().setLookAndFeel (&programKnobLookAndFeel);
        knob->addMouseListener (this, true);
        addChildComponent (*knob);
    }
    // Only the delay-time slider reports to this editor, which is what lets sliderDragStarted
    // react to it.
    parameterKnobs[timeKnob]->getKnob().getSlider().addListener (this);

    for (auto& led : programLeds)
    {
        led->setImages (pictures (27).images, pictures (29).images);
        addChildComponent (*led);
    }
    // Each status LED gets its own pair of image sets; the first set of each pair is used as the
    // off images, as with the program LEDs.
    statusLeds[0]->setImages (pictures (25).images, pictures (21).images);
    statusLeds[1]->setImages (pictures (28).images, pictures (30).images);
    for (auto& led : statusLeds)
        addChildComponent (*led);
    for (auto& footswitch : bypassSwitches)
        addAndMakeVisible (*footswitch);

    for (auto& label : programLabels)
    {
        label->setColours (lightColour, accentColour);
        label->setFont (bookFont, boldFont);
        addChildComponent (*label);
    }
    for (auto& label : stateLabels)
    {
        label->setColours (accentColour, lightColour);
        label->setFont (boldFont, boldFont);
        addChildComponent (*label);
    }

    // Each of the three drawable sets is bound to one of the routing switch's three positions.
    routingSwitch->setDrawables (pictures (38).drawables, pictures (36).drawables, pictures (37).drawables);
    addChildComponent (*routingSwitch);

    pedalHostSync->slideSwitch.setDrawables (pictures (74).drawables, pictures (75).drawables,
                                             pictures (76).drawables);
    // The pedal switch is drawn at 0.6 of its size with a caption at 0.205, and the rack switch at
    // full size with a caption at 0.8. The two also place their captions differently, at positions
    // 1 and 0.
    pedalHostSync->captionPosition = 1;
    pedalHostSync->switchScale = 0.6f;
    pedalHostSync->captionScale = 0.205f;
    rackHostSync->slideSwitch.setImages (pictures (71).images, pictures (72).images, pictures (73).images);
    rackHostSync->captionPosition = 0;
    rackHostSync->switchScale = 1.0f;
    rackHostSync->captionScale = 0.8f;
    for (auto* caption : { &pedalHostSync->caption, &rackHostSync->caption })
    {
        caption->setColours (accentColour, lightColour);
        caption->setFont (boldFont, boldFont);
    }
    addChildComponent (*rackHostSync);

    for (auto* heading : { &delayHeading, &reverbHeading })
    {
        heading->setFont (lightFont);
        heading->setJustificationType (juce::Justification::centredLeft);
        heading->setLookAndFeel (&panelLabelLookAndFeel);
        addChildComponent (*heading);
    }
    for (size_t i = 0; i < jackLabels.size(); ++i)
    {
        auto& label = jackLabels[i];
        label.setFont (boldFont);
        // Input captions 0 to 3 sit at the right of the pedal face (x = 0.845 W) and justify
        // right; output captions 4 to 7 sit at its left (x = 0.065 W) and justify left.
        label.setJustificationType (i < 4 ? juce::Justification::centredRight : juce::Justification::centredLeft);
        label.setLookAndFeel (&panelLabelLookAndFeel);
        addChildComponent (label);
    }
    presetLabel.setFont (boldFont);
    presetLabel.setJustificationType (juce::Justification::centred);
    presetLabel.setLookAndFeel (&dimLabelLookAndFeel);
    addAndMakeVisible (presetLabel);

    subdivisionTile->getCaption().setLookAndFeel (&captionLookAndFeel);
    subdivisionTile->getCaption().setFont (boldFont);
    subdivisionMenu->getTitle().setLookAndFeel (&captionLookAndFeel);
    subdivisionMenu->getTitle().setFont (boldFont);
    // Clicking the ratio tile brings the subdivision menu to the front without focus and shows it.
    subdivisionTile->getTileSwitch().onClick = [this] {
        subdivisionMenu->toFront (false);
        subdivisionMenu->setVisible (true);
    };
    addChildComponent (*subdivisionMenu);

    // The settings window is kept above its sibling components.
    settingsWindow->setAlwaysOnTop (true);
    addAndMakeVisible (*settingsWindow);
    addChildComponent (shade);
}

// Words for what a control does that its look does not tell. The face's
// typefaces have no arrows, so the routing is spelt out.
void MirevaultAudioProcessorEditor::giveTooltips()
{
    for (auto& knob : parameterKnobs)
        knob->getKnob().getSlider().setTooltip ("Drag to turn; hold Ctrl while dragging to turn finely. "
                                                "Double-click for the default.");
    // These tooltips describe turning the knob with and without Shift.
    programKnobs[0]->getSlider().setTooltip ("Turn to choose the delay. Hold Shift to turn it to the reverbs.");
    programKnobs[1]->getSlider().setTooltip ("Turn to choose the reverb. Let go of Shift for the delays.");
    routingSwitch->setTooltip ("Routing: parallel, delay into reverb, or reverb into delay. Click for the next.");
}

MirevaultAudioProcessorEditor::ViewTheme MirevaultAudioProcessorEditor::getViewTheme() const
{
    // Any stored theme other than rack counts as pedal.
    return settings.theme() == EditorSettings::rack ? rack : pedal;
}

int MirevaultAudioProcessorEditor::getEditorWidth() const
{
    return settings.widthOf (getViewTheme() == pedal ? EditorSettings::pedal : EditorSettings::rack);
}

// The theme passed in is stored only when the settings have none, so a stored theme always wins.
// Every step after that reads the theme back from the settings.
void MirevaultAudioProcessorEditor::setViewTheme (ViewTheme theme)
{
    if (! settings.hasTheme())
        settings.setTheme (theme);

    const auto shown = getViewTheme();
    const auto ratio = artwork->aspectRatio (shown == pedal);
    const auto width = getEditorWidth();
    // Height follows from width and the theme's aspect ratio, both here and for the size limits,
    // so the editor always keeps the proportions of its artwork.
    const auto heightAt = [ratio] (int w) { return EditorSettings::heightFor (w, ratio); };
    if (auto* constrainer = getConstrainer())
    {
        constrainer->setFixedAspectRatio (ratio);
        constrainer->setSizeLimits (EditorSettings::minimumWidth, heightAt (EditorSettings::minimumWidth),
                                    EditorSettings::maximumWidth, heightAt (EditorSettings::maximumWidth));
    }
    // The editor is resized before setActiveUIElements and applyThemeLooks run, so both see the
    // new theme's size.
    setBounds (getX(), getY(), width, heightAt (width));
    repaint();

    setActiveUIElements();
    applyThemeLooks (shown);
}

// The series pills beside the routing switch: the order in use shows in
// full, the other faded; in parallel both are faded.
void MirevaultAudioProcessorEditor::showRouting (int mode)
{
    constexpr float faded = 0.35f;
    pills[seriesPillDelayFirst].setAlpha (mode == Processor::delayIntoReverb ? 1.0f : faded);
    pills[seriesPillReverbFirst].setAlpha (mode == Processor::reverbIntoDelay ? 1.0f : faded);
}

// On the rack theme both bypass switches use style 40 when on, while on the pedal theme they use
// styles 9 and 12 respectively.
void MirevaultAudioProcessorEditor::applyThemeLooks (ViewTheme theme)
{
    for (auto& group : knobGroups)
        group.expandDirection = 0;

    for (auto& knob : parameterKnobs)
        knob->getKnob().getSlider().setLookAndFeel (theme == pedal ? static_cast<juce::LookAndFeel*> (&pedalKnobLookAndFeel)
                                                                   : &rackKnobLookAndFeel);

    const auto& off = theme == pedal ? pictures (5) : pictures (39);
    bypassSwitches[0]->setImages (off.images, (theme == pedal ? pictures (9) : pictures (40)).images);
    bypassSwitches[1]->setImages (off.images, (theme == pedal ? pictures (12) : pictures (40)).images);

    subdivisionMenu->widthFraction = theme == pedal ? 0.6f : 0.45f;
    subdivisionMenu->resized();
    settingsWindow->setInactiveDrawables (theme == pedal ? SettingsWindow::light : SettingsWindow::dark);

    // Captions are chosen by index, which relies on parameterKnobs being in knobCaptions order.
    for (size_t i = 0; i < parameterKnobs.size(); ++i)
        parameterKnobs[i]->getNameLabel().setText (theme == pedal ? knobCaptions[i].pedalCaption : knobCaptions[i].rackCaption,
                                                   juce::dontSendNotification);

    if (theme == pedal)
    {
        // On the pedal theme, the stereo jack captions are dimmed when the bus has one channel.
        // For example, a mono input dims "STEREO" and "IN" (labels 2 and 3); any other channel
        // count uses the normal panel look.
        const auto lookFor = [this] (int channels) -> juce::LookAndFeel* {
            return channels == 1 ? static_cast<juce::LookAndFeel*> (&dimLabelLookAndFeel) : &panelLabelLookAndFeel;
        };
        for (auto i : { 2, 3 })
            jackLabels[(size_t) i].setLookAndFeel (lookFor (processor.getTotalNumInputChannels()));
        for (auto i : { 6, 7 })
            jackLabels[(size_t) i].setLookAndFeel (lookFor (processor.getTotalNumOutputChannels()));
    }
}

// The settings child this editor follows, and so its listeners (this editor's
// and the theme switches'), change only under the state lock: a restore on
// another thread, holding the lock, tells the listeners of the child it
// replaces that the child lost its parent.
void MirevaultAudioProcessorEditor::stateRestored()
{
    {
        // Assigning a juce::ValueTree keeps the listeners registered on this handle and moves them
        // to the new child, so this editor follows the restored settings.
        const juce::ScopedLock held (processor.getStateLock());
        editorState = settings.editorChild();
    }
    // The restored state may carry a different theme, so the face is laid out again from it.
    setViewTheme (getViewTheme());
}

void MirevaultAudioProcessorEditor::paint (juce::Graphics& g)
{
    // A background is rendered again only when the cached image differs from the physical pixel
    // size and no resize is in progress. For example, an editor 800 points wide at scale factor 2
    // needs an image 1600 pixels wide.
    const auto w = getWidth(), h = getHeight();
    const auto theme = getViewTheme();
    auto& picture = artwork->background (theme == pedal);
    const auto pixels = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto pixelWidth = juce::roundToInt ((float) w * pixels), pixelHeight = juce::roundToInt ((float) h * pixels);
    const auto sharp = background.getWidth() == pixelWidth && background.getHeight() == pixelHeight;
    if (! sharp && ! resizing)
        background = picture.at (theme == pedal ? "PedalBackground" : "RackBackground", pixelWidth, pixelHeight);

    if (! g.getClipBounds().isEmpty())
    {
        // While the editor is being resized, the nearest pre-rendered image that is at least as
        // large is drawn at low quality. Once resizing ends, timerCallback repaints so that the
        // exact-size image is rendered and drawn.
        const auto quick = ! sharp && resizing;
        const auto& shown = quick ? picture.nearestAtLeast (pixelWidth, pixelHeight) : background;
        if (quick)
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        if (shown.isValid())
            g.drawImage (shown, getLocalBounds().toFloat());
        g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
    }

    if (logo != nullptr)
    {
        // The logo is placed from the same PanelLayout rectangles that the printed artwork uses.
        const auto place = theme == pedal ? layout::pedal::Face { (float) w, (float) h }.logo()
                                          : layout::rack::Face { (float) w, (float) h }.logo();
        logo->drawWithin (g, { place.x, place.y, place.w, place.h }, juce::RectanglePlacement::centred, 1.0f);
    }
}

// Any id other than tempoSync or routingMode reaches here only as delayProgram or reverbProgram,
// and goes to programsChanged.
void MirevaultAudioProcessorEditor::parameterChanged (const juce::String& id, float value)
{
    if (id == "tempoSync")
        syncChanged.post (value);
    else if (id == "routingMode")
        routingChanged.post (value);
    else
        programsChanged.post (value);
}

// Only the theme property of the editor child triggers a relayout; other trees and properties are
// ignored.
void MirevaultAudioProcessorEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == editorState && property.toString() == processor.themeID)
        setViewTheme (getViewTheme());
}

// This timer is one-shot: it stops itself, ends the resizing state and asks for a sharp repaint.
void MirevaultAudioProcessorEditor::timerCallback()
{
    stopTimer();
    resizing = false;
    repaint();
}

// Grabbing the delay-time knob while host sync is on switches tempoSync to 0. If sync is already
// off, or the drag is on any other slider, nothing changes.
void MirevaultAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (slider != &parameterKnobs[timeKnob]->getKnob().getSlider() || roundedValueOf ("tempoSync") == 0)
        return;
    if (auto* sync = parameters.getParameter ("tempoSync"))
        setWholeValue (*sync, 0);
}
