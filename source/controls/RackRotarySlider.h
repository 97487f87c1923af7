#pragma once

// A parameter knob with its name under it and an editable read-out of its
// value below the name: a click on the read-out lets the user type a value;
// an entry that is no number changes nothing.

#include "controls/LatestValue.h"
#include "controls/ParamLabel.h"
#include "controls/RotarySlider.h"

namespace mirevault
{

class RackRotarySlider : public juce::Component,
                         private juce::AudioProcessorValueTreeState::Listener,
                         private juce::Label::Listener
{
public:
    // The knob turns through 300 degrees, from seven to five o'clock.
    static constexpr float startAngle = 7.0f * juce::MathConstants<float>::pi / 6.0f;
    static constexpr float endAngle = 17.0f * juce::MathConstants<float>::pi / 6.0f;

    RackRotarySlider (juce::Component& editor, juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID,
                      const juce::String& name, const juce::String& suffix, int decimals);
    ~RackRotarySlider() override;

    void resized() override;

    RotarySlider& getKnob() { return knob; }
    ParamLabel& getNameLabel() { return nameLabel; }
    ParamLabel& getValueLabel() { return valueLabel; }

    // The read-out of a value: decimals digits after the point, then the suffix.
    juce::String textOf (float value) const;

    // Height of each caption as a share of the component's height.
    float labelHeightRatio = 0.1f;

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void labelTextChanged (juce::Label*) override;
    void showValue (float value);

    juce::AudioProcessorValueTreeState* parameters;
    RotarySlider knob;
    ParamLabel nameLabel, valueLabel;
    juce::String parameterID, name, suffix;
    int decimals;
    juce::RangedAudioParameter* parameter;
    LatestValue latest;
};

} // namespace mirevault
