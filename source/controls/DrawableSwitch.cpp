#include "controls/DrawableSwitch.h"

namespace mirevault
{

DrawableSwitch::DrawableSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                                int switchValue, Mode clickMode, const juce::String& name)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted),
      value (switchValue),
      mode (clickMode),
      binding (tree, parameterID, [this] (int v) { show (v); })
{
}


void DrawableSwitch::setDrawables (const DrawableSet& offDrawables, const DrawableSet& onDrawables)
{
    offSet = offDrawables;
    onSet = onDrawables;
    show (binding.current());
}

void DrawableSwitch::setValue (int newValue)
{
    value = newValue;
    show (binding.current());
}

void DrawableSwitch::show (int boundValue)
{
    showingOn = boundValue == value;
    showDrawables (*this, showingOn ? onSet : offSet);
}

void DrawableSwitch::clicked()
{
    if (mode == toggle)
        binding.toggle (value);
    else
        binding.select (value);
}

void DrawableSwitch::buttonStateChanged()
{
    juce::DrawableButton::buttonStateChanged();
    if (mode == momentary && getState() != juce::Button::buttonDown && binding.current() != 0)
        binding.set (0);
}

} // namespace mirevault
