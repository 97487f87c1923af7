/*
 * Builds the host parameter layout from parameterTable, one parameter per entry, and picks each
 * parameter's class by the entry's kind.
 */
#include "PluginProcessor.h"
#include "SafeParameters.h"

juce::AudioProcessorValueTreeState::ParameterLayout MirevaultAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Layout order follows the table, the same order FactoryPreset values use.
    for (const auto& facts : parameterTable())
    {
        switch (facts.kind)
        {
            case ParameterFacts::Kind::choice: layout.add (std::make_unique<DiscreteIntParameter> (facts)); break;
            case ParameterFacts::Kind::toggle: layout.add (std::make_unique<SafeBoolParameter> (facts)); break;
            case ParameterFacts::Kind::continuous: layout.add (std::make_unique<SafeFloatParameter> (facts)); break;
        }
    }
    return layout;
}
