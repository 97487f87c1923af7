#include "controls/SwitchBinding.h"

#include "controls/ParameterEdit.h"

namespace mirevault
{

SwitchBinding::SwitchBinding (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                              Changed onChange)
    : id (parameterID),
      changed (std::move (onChange)),
      latest ([this] (float v) { changed (truncatedToInt (v)); })
{
    if (tree == nullptr || parameterID.isEmpty())
        return;

    parameter = tree->getParameter (parameterID);
    if (parameter == nullptr)
        return;

    parameters = tree;
    parameters->addParameterListener (id, this);
}

SwitchBinding::SwitchBinding (juce::ValueTree* tree, const juce::String& property, Changed onChange)
    : id (property),
      changed (std::move (onChange)),
      latest ([this] (float v) { changed (truncatedToInt (v)); })
{
    if (tree == nullptr || property.isEmpty())
        return;

    valueTree = tree;
    valueTree->addListener (this);
}

SwitchBinding::~SwitchBinding()
{
    // After this, no notification can reach the switch, on any thread.
    if (parameters != nullptr)
        parameters->removeParameterListener (id, this);
    if (valueTree != nullptr)
        valueTree->removeListener (this);
}

int SwitchBinding::current() const
{
    if (parameter != nullptr)
        return roundedToInt (currentValueOf (*parameter));
    if (valueTree != nullptr)
        return roundedToInt ((double) valueTree->getProperty (juce::Identifier (id), 0));
    return 0;
}

int SwitchBinding::rangeStart() const
{
    return parameter != nullptr ? truncatedToInt (parameter->getNormalisableRange().start) : 0;
}

int SwitchBinding::rangeEnd() const
{
    return parameter != nullptr ? truncatedToInt (parameter->getNormalisableRange().end) : 0;
}

void SwitchBinding::set (int newValue)
{
    if (parameter != nullptr)
        setWholeValue (*parameter, newValue);
    else if (valueTree != nullptr && current() != newValue)
        valueTree->setProperty (juce::Identifier (id), newValue, nullptr);
}

void SwitchBinding::cycle()
{
    if (parameter == nullptr)
        return;

    const auto now = current();
    set (now >= juce::jmax (rangeStart(), rangeEnd()) ? rangeStart() : now + 1);
}

void SwitchBinding::advance (int positions)
{
    if (positions <= 0)
        return;

    const auto base = rangeStart();
    const auto offset = (current() - base + 1) % positions;
    set (base + (offset < 0 ? offset + positions : offset));
}

void SwitchBinding::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == id)
        latest.post (newValue);
}

void SwitchBinding::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (valueTree != nullptr && tree == *valueTree && property.toString() == id)
        changed (current());
}

} // namespace mirevault
