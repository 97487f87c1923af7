/*
 * A drawable button that compares the bound value with its own value and shows the on or off
 * drawables. The binding calls show with each new value, and a click hands this switch's value
 * back to the binding as a select or toggle. picturesGiven makes sure new drawables get shown even
 * when the on state has not changed.
 */
#include "controls/DrawableSwitch.h"

#include "controls/PointerOnly.h"

namespace mirevault
{

DrawableSwitch::DrawableSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                                int switchValue, Mode clickMode, const juce::String& name)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted),
      value (switchValue),
      mode (clickMode),
      binding (BindingTarget::parameter (tree, parameterID), [this] (int v) { show (v); })
{
    makePointerOnly (*this);
}


void DrawableSwitch::setDrawables (const DrawableSet& offDrawables, const DrawableSet& onDrawables)
{
    offSet = offDrawables;
    onSet = onDrawables;
    // Cleared so that the show below hands over the new pictures even if the on state stays the
    // same.
    picturesGiven = false;
    show (binding.current());
}

void DrawableSwitch::setValue (int newValue)
{
    value = newValue;
    show (binding.current());
}

void DrawableSwitch::show (int boundValue)
{
    const auto on = boundValue == value;
    // Skips handing over the same pictures again when a value change leaves the on state as it
    // was.
    if (picturesGiven && on == showingOn)
        return;
    showingOn = on;
    picturesGiven = true;
    showDrawables (*this, showingOn ? onSet : offSet);
}

void DrawableSwitch::clicked()
{
    // Both momentary and select use the select law.
    binding.click (mode == toggle ? SwitchBinding::Law::toggle : SwitchBinding::Law::select, value);
}


} // namespace mirevault
