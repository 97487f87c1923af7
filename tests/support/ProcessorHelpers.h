#pragma once

#include "processor/PluginProcessor.h"

#include <map>
#include <memory>

// A processor prepared as a host would, stereo in and out.
inline std::unique_ptr<MirevaultAudioProcessor> makePreparedProcessor (double sampleRate = 48000.0, int blockSize = 512)
{
    auto processor = std::make_unique<MirevaultAudioProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

inline float valueOf (const MirevaultAudioProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

// Sets a parameter from its own units, as the host would; a program asked
// for is built at once, as the program builder would within a few ms.
inline void setValue (MirevaultAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    processor.buildRequestedPrograms();
}

inline std::map<juce::String, float> allValues (const MirevaultAudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (const auto& id : processor.parameterIDs)
        values[id] = valueOf (processor, id);
    return values;
}

inline juce::MemoryBlock stateOf (MirevaultAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
