#include "PluginProcessor.h"
#include "SafeParameters.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::ParameterID idOf (const juce::String& id) { return { id, 1 }; }

void addInt (Layout& layout, const juce::String& id, const char* name, int minimum, int maximum, int defaultValue)
{
    layout.add (std::make_unique<DiscreteIntParameter> (idOf (id), name, minimum, maximum, defaultValue));
}

void addSwitch (Layout& layout, const juce::String& id, const char* name, bool defaultValue)
{
    layout.add (std::make_unique<SafeBoolParameter> (idOf (id), name, defaultValue));
}

void addFloat (Layout& layout, const juce::String& id, const char* name,
               float start, float end, float interval, float skew, float defaultValue)
{
    layout.add (std::make_unique<SafeFloatParameter> (idOf (id), name,
                                                    juce::NormalisableRange<float> (start, end, interval, skew),
                                                    defaultValue));
}

void addPercent (Layout& layout, const juce::String& id, const char* name)
{
    addFloat (layout, id, name, 0.0f, 100.0f, 1.0f, 1.0f, 50.0f);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout MirevaultAudioProcessor::createParameterLayout()
{
    const auto& ids = parameterIDs;
    const int lastSubdivision = subdivisions.back();
    Layout layout;

    addInt (layout, ids[0], "Delay Program", 1, 6, 1);
    addSwitch (layout, ids[1], "Delay State", true);
    addFloat (layout, ids[2], "Delay Time", 10.0f, 2000.0f, 1.0f, 0.5f, 400.0f);
    addPercent (layout, ids[3], "Delay Feedback");
    addPercent (layout, ids[4], "Delay Tone");
    addPercent (layout, ids[5], "Delay Mod Depth");
    addFloat (layout, ids[6], "Delay Mod Rate", 0.1f, 10.0f, 0.01f, 0.5f, 2.5f);
    addPercent (layout, ids[7], "Delay Level");
    addInt (layout, ids[8], "Subdivision", subdivisions.front(), lastSubdivision, 0);
    addSwitch (layout, ids[9], "Tempo Sync", false);
    addInt (layout, ids[10], "Reverb Program", 7, 11, 11);
    addSwitch (layout, ids[11], "Reverb State", true);
    addPercent (layout, ids[12], "Reverb Feedback");
    addPercent (layout, ids[13], "Reverb Tone");
    addPercent (layout, ids[14], "Reverb Mod Depth");
    addFloat (layout, ids[15], "Reverb Mod Rate", 0.1f, 10.0f, 0.01f, 0.25f, 1.0f);
    addPercent (layout, ids[16], "Reverb Shimmer");
    addPercent (layout, ids[17], "Reverb Level");
    addSwitch (layout, ids[18], "Dry State", true);
    addInt (layout, ids[19], "Routing Mode", 0, 2, 1);
    addSwitch (layout, ids[20], "Trails", true);

    return layout;
}
