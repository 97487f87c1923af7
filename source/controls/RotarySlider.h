#pragma once

// Knobs: a rotary slider that leaves modifier keys to the editor, and the
// component that binds it to a parameter and keeps it square.

#include "controls/DragTravel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace mirevault
{

class SliderNoModifier : public juce::Slider
{
public:
    // Pixels of drag that turn a knob through its whole range.
    static constexpr int fullRangeDrag = 250;

    explicit SliderNoModifier (juce::Component& editor);

    // The editor reacts to modifier keys (the pedal's Shift view); the knob
    // itself does not.
    void modifierKeysChanged (const juce::ModifierKeys&) override;

    // A drag follows what the pointer moves on the screen, whatever happens
    // to the knob's place meanwhile; Ctrl makes it fine.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    juce::Component& editor;
    DragTravel travel;
};

class RotarySlider : public juce::Component
{
public:
    // Angles in radians, clockwise from twelve o'clock. Bound to the
    // parameter when the tree has it; a free knob otherwise.
    RotarySlider (juce::Component& editor, juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID,
                  float startAngle, float endAngle);

    void resized() override;

    SliderNoModifier& getSlider() { return slider; }
    bool isBound() const { return attachment != nullptr; }

private:
    juce::AudioProcessorValueTreeState* parameters;
    SliderNoModifier slider;
    juce::String parameterID;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
};

} // namespace mirevault
