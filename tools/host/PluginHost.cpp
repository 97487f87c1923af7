/*
 * Loads a plug-in through a JUCE plug-in format and drives it from the host side. Both loaders
 * pass a path or URI to one shared helper that takes the first description the format reports,
 * enables every bus and prepares the instance at the requested rate and block size. Parameters are
 * matched on a simplified name and set as a bracketed host edit. Rendering copies the caller's
 * buffer through the plug-in one block at a time and writes the result back in place.
 */
#include "PluginHost.h"

namespace
{
// Lower-cases and keeps only ASCII letters and digits, so "Delay Time" and "delay-time" both
// become "delaytime".
juce::String simplified (const juce::String& text)
{
    return text.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789");
}

// The first plug-in the format finds for a file or identifier, with every bus
// enabled and prepared to play.
std::unique_ptr<juce::AudioPluginInstance> loadFirst (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier,
                                                      double sampleRate, int blockSize, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, fileOrIdentifier);

    if (found.isEmpty())
    {
        error = "no " + format.getName() + " plug-in found for " + fileOrIdentifier;
        return nullptr;
    }

    // On failure the format returns null and puts its reason in `error`, which goes straight back
    // to the caller.
    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    if (instance != nullptr)
    {
        instance->enableAllBuses();
        // The rate and block size are recorded on the instance before prepareToPlay runs with the
        // same values.
        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
    }
    return instance;
}
} // namespace

namespace PluginHost
{
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (const juce::File& bundle, double sampleRate, int blockSize,
                                                     juce::String& error)
{
    juce::VST3PluginFormat format;
    return loadFirst (format, bundle.getFullPathName(), sampleRate, blockSize, error);
}

std::unique_ptr<juce::AudioPluginInstance> loadLv2 (const juce::String& uri, double sampleRate, int blockSize,
                                                    juce::String& error)
{
    // The format reads its default places when it is made; LV2_PATH adds more.
    juce::LV2PluginFormat format;
    const auto extraPaths = juce::SystemStats::getEnvironmentVariable ("LV2_PATH", {});
    if (extraPaths.isNotEmpty())
        format.searchPathsForPlugins (juce::FileSearchPath (extraPaths.replaceCharacter (':', ';')), true);

    return loadFirst (format, uri, sampleRate, blockSize, error);
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& plugin, const juce::String& idOrName)
{
    const auto wanted = simplified (idOrName);

    // Compares the simplified query with each parameter's simplified name and returns the first
    // match, or null when none matches.
    for (auto* parameter : plugin.getParameters())
        if (simplified (parameter->getName (256)) == wanted)
            return parameter;

    return nullptr;
}

bool setParameter (juce::AudioProcessor& plugin, const juce::String& idOrName, const juce::String& valueText)
{
    auto* parameter = findParameter (plugin, idOrName);
    if (parameter == nullptr)
        return false;

    // The begin/end pair makes the change look like a single user edit to anything listening;
    // getValueForText first turns the text into the parameter's normalised value.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->getValueForText (valueText));
    parameter->endChangeGesture();
    return true;
}

void render (juce::AudioProcessor& plugin, juce::AudioBuffer<float>& audio, int blockSize,
             const std::function<void (int, int)>& progress)
{
    // The block has as many channels as the plug-in's wider side. Block channels beyond the
    // signal's reuse its last channel, and signal channels beyond the block take the block's last
    // one, so a mono signal into a stereo plug-in feeds both inputs from channel 0 and keeps only
    // output channel 0.
    const int numChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;
    const int total = audio.getNumSamples();

    for (int start = 0; start < total; start += blockSize)
    {
        // The last block may be shorter: 1000 samples in blocks of 512 give 512 then 488.
        const int length = juce::jmin (blockSize, total - start);
        block.setSize (numChannels, length, false, false, true);
        block.clear();

        for (int ch = 0; ch < numChannels; ++ch)
            block.copyFrom (ch, 0, audio, juce::jmin (ch, audio.getNumChannels() - 1), start, length);

        plugin.processBlock (block, midi);

        for (int ch = 0; ch < audio.getNumChannels(); ++ch)
            audio.copyFrom (ch, start, block, juce::jmin (ch, numChannels - 1), 0, length);

        // Reports the samples processed so far against the total.
        if (progress)
            progress (start + length, total);
    }
}
} // namespace PluginHost
