/*
 * A text switch on RackTextButton. Its parameter and property constructors each build a
 * BindingTarget and delegate to one private constructor. The binding reports each bound value to
 * show, which sets on and repaints. A click hands this switch's value to the binding with the law
 * chosen by mode. Colours and fonts are kept in the base's members for painting.
 */
#include "controls/LabelSwitch.h"

namespace mirevault
{

LabelSwitch::LabelSwitch (const BindingTarget& target, int switchValue, Mode clickMode, const juce::String& caption,
                          juce::Justification placement)
    : RackTextButton (caption),
      value (switchValue),
      mode (clickMode),
      binding (target, [this] (int v) { show (v); })
{
    // The base constructor takes only the caption, so the placement is set afterwards.
    justification = placement;
}

LabelSwitch::LabelSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int switchValue,
                          Mode clickMode, const juce::String& caption, juce::Justification placement)
    : LabelSwitch (BindingTarget::parameter (tree, parameterID), switchValue, clickMode, caption, placement)
{
}

LabelSwitch::LabelSwitch (juce::ValueTree* valueTree, const juce::String& property, int switchValue, Mode clickMode,
                          const juce::String& caption, juce::Justification placement, juce::CriticalSection* lock)
    : LabelSwitch (BindingTarget::property (valueTree, property, lock), switchValue, clickMode, caption, placement)
{
}

void LabelSwitch::show (int boundValue)
{
    // Any bound value other than this switch's own value shows it off.
    on = boundValue == value;
    repaint();
}

void LabelSwitch::setColours (juce::Colour normal, juce::Colour highlighted)
{
    colours[0] = normal;
    colours[1] = highlighted;
    // Re-reads the bound value so the on state is current when the new colours are painted.
    show (binding.current());
}

void LabelSwitch::setFont (const juce::Font& off, const juce::Font& onState)
{
    offFont = off;
    onFont = onState;
    // Fonts do not affect the on state, so repainting is enough.
    repaint();
}

void LabelSwitch::clicked()
{
    binding.click (mode == toggle ? SwitchBinding::Law::toggle
                   : mode == cycle ? SwitchBinding::Law::cycle
                                   : SwitchBinding::Law::select,
                   value);
}

} // namespace mirevault
