#pragma once

// An algorithm selector: a drop-down of program names bound to a program
// parameter.

#include <juce_audio_processors/juce_audio_processors.h>

namespace mirevault
{

class RackComboBox : public juce::ComboBox
{
public:
    // Items get IDs 1, 2, 3, ...; item i stands for the parameter's i-th value.
    RackComboBox (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterID, juce::StringArray items);

private:
    juce::AudioProcessorValueTreeState& parameters;
    juce::String parameterID;
    juce::StringArray items;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> attachment;
};

} // namespace mirevault
