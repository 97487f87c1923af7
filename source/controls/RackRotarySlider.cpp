#include "controls/RackRotarySlider.h"

#include "controls/EdgeRounding.h"
#include "controls/ParameterEdit.h"

#include <optional>

namespace mirevault
{
namespace
{
// A typed number: an optional sign, digits and at most one point, with at
// least one digit; nothing for anything else (an empty entry, a lone sign).
std::optional<double> numberIn (const juce::String& typed)
{
    const auto text = typed.trim();
    const auto body = text.startsWithChar ('+') || text.startsWithChar ('-') ? text.substring (1) : text;
    const auto digits = body.removeCharacters (".");
    if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || body.length() - digits.length() > 1)
        return std::nullopt;
    return text.getDoubleValue();
}
} // namespace

RackRotarySlider::RackRotarySlider (juce::Component& editor, juce::AudioProcessorValueTreeState& tree,
                                    const juce::String& id, const juce::String& caption, const juce::String& unit,
                                    int digits)
    : parameters (&tree),
      knob (editor, tree, id, startAngle, endAngle),
      parameterID (id),
      name (caption),
      suffix (unit),
      decimals (digits),
      parameter (tree.getParameter (id)),
      latest ([this] (float v) { showValue (v); })
{
    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (nameLabel);
    addAndMakeVisible (knob);

    if (parameter != nullptr)
        showValue (currentValueOf (*parameter));
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setEditable (true, false, false);
    valueLabel.addListener (this);
    addAndMakeVisible (valueLabel);

    parameters->addParameterListener (parameterID, this);
}

RackRotarySlider::~RackRotarySlider()
{
    parameters->removeParameterListener (parameterID, this);
    valueLabel.removeListener (this);
}

juce::String RackRotarySlider::textOf (float value) const
{
    const auto number = decimals > 0 ? juce::String (value, decimals) : juce::String (roundedToInt (value));
    return number + suffix;
}

void RackRotarySlider::showValue (float value)
{
    valueLabel.setText (textOf (value), juce::dontSendNotification);
}

void RackRotarySlider::resized()
{
    const auto w = getWidth(), h = getHeight();
    if (h > w)
    {
        knob.setBounds (0, 0, w, w);
        const auto rowHeight = labelHeightRatio * (float) h;
        nameLabel.setBounds (roundedByEdges (0.0f, 0.73f * (float) h, (float) w, rowHeight));
        valueLabel.setBounds (roundedByEdges (0.0f, 0.85f * (float) h, (float) w, rowHeight));
    }
    else
    {
        knob.setBounds (0, 0, h, h);
    }
}

void RackRotarySlider::parameterChanged (const juce::String&, float newValue)
{
    latest.post (newValue);
}

void RackRotarySlider::labelTextChanged (juce::Label* label)
{
    if (label != &valueLabel || parameter == nullptr)
        return;

    // What does not read as a number cancels the entry.
    const auto number = numberIn (valueLabel.getText());
    if (! number.has_value())
    {
        showValue (currentValueOf (*parameter));
        return;
    }

    const auto& range = parameter->getNormalisableRange();
    const auto typed = juce::jlimit (range.start, range.end, (float) *number);
    // Compared as the parameter will hold it: a value that snaps back to the
    // current one sends nothing.
    const auto sent = setValue (*parameter, range.snapToLegalValue (typed));

    // The parameter snaps to its interval; an unchanged value leaves the
    // typed text to be put right.
    const auto now = currentValueOf (*parameter);
    if (now != typed || ! sent)
        showValue (now);
}

} // namespace mirevault
