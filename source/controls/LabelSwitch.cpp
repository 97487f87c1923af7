#include "controls/LabelSwitch.h"

namespace mirevault
{

LabelSwitch::LabelSwitch (int switchValue, Mode clickMode, juce::Justification placement, const juce::String& caption)
    : RackTextButton (caption),
      value (switchValue),
      mode (clickMode)
{
    justification = placement;
}

LabelSwitch::LabelSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int switchValue,
                          Mode clickMode, const juce::String& caption, juce::Justification placement)
    : LabelSwitch (switchValue, clickMode, placement, caption)
{
    binding = std::make_unique<SwitchBinding> (tree, parameterID, [this] (int v) { show (v); });
}

LabelSwitch::LabelSwitch (juce::ValueTree* valueTree, const juce::String& property, int switchValue, Mode clickMode,
                          const juce::String& caption, juce::Justification placement)
    : LabelSwitch (switchValue, clickMode, placement, caption)
{
    binding = std::make_unique<SwitchBinding> (valueTree, property, [this] (int v) { show (v); });
}


void LabelSwitch::show (int boundValue)
{
    on = boundValue == value;
    repaint();
}

void LabelSwitch::setColours (juce::Colour normal, juce::Colour highlighted)
{
    colours[0] = normal;
    colours[1] = highlighted;
    show (binding->current());
}

void LabelSwitch::setFont (const juce::Font& off, const juce::Font& highlighted, const juce::Font& onState)
{
    offFont = off;
    highlightedFont = highlighted;
    onFont = onState;
    repaint();
}

void LabelSwitch::clicked()
{
    switch (mode)
    {
        case select:
            binding->select (value);
            break;
        case toggle:
            binding->toggle (value);
            break;
        case cycle:
            binding->cycle();
            break;
    }
}

} // namespace mirevault
