#pragma once

// A text switch standing for one value of a parameter or of a property: it
// shows itself on while the bound value is its value, and a click selects,
// toggles or cycles the value.

#include "controls/RackTextButton.h"
#include "controls/SwitchBinding.h"

namespace mirevault
{

class LabelSwitch : public RackTextButton
{
public:
    enum Mode
    {
        select = 0,
        toggle = 1,
        cycle = 2
    };

    LabelSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int value, Mode mode,
                 const juce::String& text, juce::Justification justification);
    LabelSwitch (juce::ValueTree* valueTree, const juce::String& property, int value, Mode mode,
                 const juce::String& text, juce::Justification justification, juce::CriticalSection* lock = nullptr);

    void setColours (juce::Colour normal, juce::Colour highlighted);
    void setFont (const juce::Font& off, const juce::Font& onState);

    bool isOn() const { return on; }
    int getValue() const { return value; }

private:
    LabelSwitch (const BindingTarget&, int value, Mode mode, const juce::String& text, juce::Justification);
    using juce::Button::clicked;
    void clicked() override;
    void show (int boundValue);

    int value;
    Mode mode;
    SwitchBinding binding;
};

} // namespace mirevault
