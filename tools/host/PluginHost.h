#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// Loading and driving a plug-in from disk, the way a host does.
namespace PluginHost
{
// Loads the first plug-in in a VST3 bundle, prepared for the given rate and
// block size. Returns nothing and fills `error` when it cannot.
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error);

// Loads the installed LV2 plug-in with the given URI, found in the usual
// places (~/.lv2, /usr/lib/lv2, /usr/local/lib/lv2) and in LV2_PATH, prepared
// for the given rate and block size. Returns nothing and fills `error` when
// it cannot.
std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const juce::String& uri, double sampleRate, int blockSize,
                                                    juce::String& error);

// Finds a parameter by its ID ("delayTime") or its name ("Delay Time");
// case, spaces and punctuation are ignored.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& plugin, const juce::String& idOrName);

// Sets a parameter from its value in its own units ("350" ms, "on", "8"),
// as a host edit. Returns false when no parameter matches.
bool setParameter (juce::AudioProcessor& plugin, const juce::String& idOrName, const juce::String& valueText);

// Processes an entire multichannel signal in place, block by block.
void render (juce::AudioProcessor& plugin, juce::AudioBuffer<float>& audio, int blockSize,
             const std::function<void (int done, int total)>& progress = {});
} // namespace PluginHost
