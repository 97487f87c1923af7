#pragma once

// The plug-in's window: every control of the plug-in in one of two themes, a
// wide rack panel or a nearly square pedal face, scaling with the window's
// width at the theme's aspect ratio. The theme decides which controls show,
// how they look, what some captions read and where everything sits.

#include "controls/Glyph.h"
#include "controls/ImageSwitch.h"
#include "controls/LabelSwitch.h"
#include "controls/MultiComponent.h"
#include "controls/RackComboBox.h"
#include "controls/RackRotarySlider.h"
#include "controls/RackSlideSwitch.h"
#include "controls/SettingsWindow.h"
#include "controls/SubdivisionMenu.h"
#include "controls/SubdivisionTile.h"
#include "editor/EditorArtwork.h"
#include "editor/EditorSettings.h"
#include "look/ComboBoxLookAndFeel.h"
#include "look/LabelLookAndFeel.h"
#include "look/PedalRotarySliderLookAndFeel.h"
#include "look/RackDrawables.h"
#include "look/RackRotarySliderLookAndFeel.h"
#include "processor/PluginProcessor.h"

#include <map>

class MirevaultAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      private juce::AudioProcessorValueTreeState::Listener,
                                      private juce::ValueTree::Listener,
                                      private juce::Slider::Listener,
                                      private juce::Timer
{
public:
    enum ViewTheme
    {
        rack = mirevault::EditorSettings::rack,
        pedal = mirevault::EditorSettings::pedal
    };

    MirevaultAudioProcessorEditor (MirevaultAudioProcessor&, juce::AudioProcessorValueTreeState&);
    ~MirevaultAudioProcessorEditor() override;

    ViewTheme getViewTheme() const;
    void setViewTheme (ViewTheme);
    int getEditorWidth() const;

    // After the processor restored a state: follows the restored settings
    // and takes the restored theme and size.
    void stateRestored();

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;

    // The rack knobs of a program, in their order; none for a value out of range.
    std::vector<juce::Component*> getActiveRackSliders (int program);

    static bool containsComponent (juce::Component* parent, juce::Component* component);

    // The parameter knobs in the order: delay time, the five other delay
    // knobs, the six reverb knobs (decay, tone, mod depth, mod rate, shimmer, level).
    mirevault::RackRotarySlider& getKnob (int index) { return *parameterKnobs[(size_t) index]; }
    mirevault::MultiComponent& getKnobGroup (int index) { return knobGroups[(size_t) index]; }
    mirevault::RotarySlider& getProgramKnob (int index) { return *programKnobs[(size_t) index]; }
    mirevault::SettingsWindow& getSettingsWindow() { return *settingsWindow; }
    mirevault::SubdivisionTile& getSubdivisionTile() { return *subdivisionTile; }
    mirevault::SubdivisionMenu& getSubdivisionMenu() { return *subdivisionMenu; }
    juce::Label& getJackLabel (int index) { return jackLabels[(size_t) index]; }
    mirevault::Shade& getShade() { return shade; }

private:
    using RackDrawables = mirevault::RackDrawables;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override;
    void timerCallback() override;

    void buildControls();
    void dressControls();
    void giveTooltips();
    std::unique_ptr<mirevault::SettingsWindow> makeSettingsWindow();
    const RackDrawables& pictures (RackDrawables::Style) const;

    void setActiveUIElements();
    void setTimeComponent (int theme, bool hostSync, int reverbProgram);
    void applyThemeLooks (ViewTheme);
    void showProgramKnobFor (const juce::ModifierKeys&);
    void showRouting (int mode);
    void layOutPedal();
    void layOutRack();
    int roundedValueOf (const char* id) const;

    MirevaultAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    mirevault::EditorSettings settings;
    juce::ValueTree editorState;

    mirevault::EmbeddedFontScope fontScope;
    juce::SharedResourcePointer<mirevault::EditorArtwork> artwork;

    juce::Font lightFont { "Myriad Pro", "Light", 12.0f };
    juce::Font bookFont { "Velmoran", "Book", 12.0f };
    juce::Font boldFont { "Velmoran", "Bold", 12.0f };
    const juce::Colour greyColour { 0xff909090 }, accentColour { 0xff008d9f }, lightColour { 0xffdbdbdb };

    mirevault::LabelLookAndFeel captionLookAndFeel { lightColour };
    mirevault::LabelLookAndFeel panelLabelLookAndFeel { lightColour };
    mirevault::LabelLookAndFeel dimLabelLookAndFeel { greyColour };
    mirevault::ComboBoxLookAndFeel comboBoxLookAndFeel;
    mirevault::PedalRotarySliderLookAndFeel pedalKnobLookAndFeel;
    mirevault::PedalRotarySliderLookAndFeel programKnobLookAndFeel;
    mirevault::RackRotarySliderLookAndFeel rackKnobLookAndFeel;

    std::unique_ptr<juce::Drawable> logo;
    std::map<RackDrawables::Style, RackDrawables> switchPictures;

    // Controls, in the order they are made.
    std::vector<std::unique_ptr<mirevault::RackComboBox>> programSelectors;
    std::array<mirevault::MultiComponent, 5> knobGroups;
    std::vector<std::unique_ptr<mirevault::RackRotarySlider>> parameterKnobs;
    std::vector<std::unique_ptr<mirevault::RotarySlider>> programKnobs;
    std::vector<std::unique_ptr<mirevault::ImageSwitch>> programLeds;
    std::vector<std::unique_ptr<mirevault::LabelSwitch>> programLabels;
    std::vector<std::unique_ptr<mirevault::ImageSwitch>> statusLeds, bypassSwitches;
    std::vector<std::unique_ptr<mirevault::LabelSwitch>> stateLabels;
    std::unique_ptr<mirevault::RackSlideSwitch> pedalHostSync;
    std::unique_ptr<mirevault::RackSlideSwitchImage> rackHostSync;
    std::unique_ptr<mirevault::SlideSwitch> routingSwitch;
    std::array<mirevault::Glyph, 4> presetLeds { mirevault::Glyph (mirevault::Glyph::bitmap, "PresetLed"),
                                                 mirevault::Glyph (mirevault::Glyph::bitmap, "PresetLed"),
                                                 mirevault::Glyph (mirevault::Glyph::bitmap, "PresetLed"),
                                                 mirevault::Glyph (mirevault::Glyph::bitmap, "PresetLed") };
    // The routing legend: "ROUTING", then the two series orders.
    static constexpr size_t seriesPillReverbFirst = 1, seriesPillDelayFirst = 2;
    std::array<mirevault::Glyph, 3> pills { mirevault::Glyph (mirevault::Glyph::vector, "Pill1"),
                                            mirevault::Glyph (mirevault::Glyph::vector, "Pill2"),
                                            mirevault::Glyph (mirevault::Glyph::vector, "Pill3") };
    mirevault::Glyph presetSwitch { mirevault::Glyph::bitmap, "PresetSwitch" };
    juce::Label delayHeading { {}, "DELAY:" }, reverbHeading { {}, "REVERB:" };
    std::array<juce::Label, 8> jackLabels;
    juce::Label presetLabel { {}, "PRESET / SAVE" };
    std::unique_ptr<mirevault::SubdivisionTile> subdivisionTile;
    std::unique_ptr<mirevault::SubdivisionMenu> subdivisionMenu;
    std::unique_ptr<mirevault::SettingsWindow> settingsWindow;
    mirevault::Shade shade;
    juce::TooltipWindow tooltipWindow { this, 700 };

    // The background at the window's size. While the window is being resized
    // a kept smaller copy is drawn scaled, and the sharp one made once the
    // size has settled.
    juce::Image background;
    bool resizing = false;
    juce::Rectangle<int> laidOutBounds;
    mirevault::LatestValue programsChanged, syncChanged, routingChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirevaultAudioProcessorEditor)
};
