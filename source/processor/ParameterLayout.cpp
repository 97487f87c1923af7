#include "PluginProcessor.h"
#include "SafeParameters.h"

juce::AudioProcessorValueTreeState::ParameterLayout MirevaultAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (const auto& spec : parameterTable())
    {
        switch (spec.kind)
        {
            case ParameterSpec::Kind::choice: layout.add (std::make_unique<DiscreteIntParameter> (spec)); break;
            case ParameterSpec::Kind::toggle: layout.add (std::make_unique<SafeBoolParameter> (spec)); break;
            case ParameterSpec::Kind::continuous: layout.add (std::make_unique<SafeFloatParameter> (spec)); break;
        }
    }
    return layout;
}
