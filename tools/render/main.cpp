// Renders a WAV file (or a built-in demo) through the Mirevault VST3 bundle,
// loaded from disk the way a host loads it.

#include "DemoSignal.h"
#include "PluginHost.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
// Command-line settings with their defaults. The sample rate only drives the demo signal, because
// an input file brings its own rate.
struct Options
{
    juce::File plugin { MIREVAULT_BUILT_VST3 };
    juce::File input;
    juce::File output { juce::File::getCurrentWorkingDirectory().getChildFile ("mirevault-demo.wav") };
    // Values keyed by the name given to --set. settingOrder keeps the keys in command-line order,
    // repeats included, so --set a=1 --set a=2 sets a twice, both times to 2.
    juce::StringPairArray settings;
    juce::StringArray settingOrder;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double tailSeconds = 3.0;
    bool listParameters = false;
};

void printUsage()
{
    std::cout << "usage: mirevault_render [options]\n"
                 "  --plugin PATH     VST3 bundle to load (default: the one built with this tool)\n"
                 "  --in FILE.wav     input to process (default: a built-in demo of plucked notes and a drum)\n"
                 "  --out FILE.wav    where to write the result (default: mirevault-demo.wav)\n"
                 "  --set ID=VALUE    set a parameter in its own units, e.g. --set delayTime=350 --set reverbProgram=8\n"
                 "  --rate HZ         sample rate for the demo signal (default 48000)\n"
                 "  --block N         block size (default 512)\n"
                 "  --tail SECONDS    silence appended to an input file so tails can ring out (default 3)\n"
                 "  --list            print the plug-in's parameters and exit\n";
}

bool parse (const juce::StringArray& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Consumes the following argument as this option's value. At the end of the list it yields
        // an empty string, which for --rate or --block reads as 0 and then fails the final range
        // check.
        const auto next = [&] { return i + 1 < args.size() ? args[++i] : juce::String(); };

        if (arg == "--plugin") options.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--in") options.input = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--out") options.output = juce::File::getCurrentWorkingDirectory().getChildFile (next());
        else if (arg == "--rate") options.sampleRate = next().getDoubleValue();
        else if (arg == "--block") options.blockSize = next().getIntValue();
        else if (arg == "--tail") options.tailSeconds = next().getDoubleValue();
        else if (arg == "--list") options.listParameters = true;
        else if (arg == "--set")
        {
            const auto setting = next();
            if (! setting.contains ("="))
                return false;
            // The text before the first = is the key and everything after it is the value, both
            // trimmed, so "x = a=b" sets x to "a=b".
            options.settingOrder.add (setting.upToFirstOccurrenceOf ("=", false, false).trim());
            options.settings.set (options.settingOrder.strings.getLast(), setting.fromFirstOccurrenceOf ("=", false, false).trim());
        }
        else return false;
    }
    // Unknown options already returned false above; here the numbers are range-checked, and any
    // false leads main to print usage and exit with 2.
    return options.sampleRate >= 8000.0 && options.blockSize > 0 && options.tailSeconds >= 0.0;
}

bool readInput (const Options& options, juce::AudioBuffer<float>& audio, double& sampleRate)
{
    juce::WavAudioFormat wav;
    // The reader takes ownership of the stream; a null reader means the file could not be opened
    // or parsed as WAV.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (options.input.createInputStream().release(), true));
    if (reader == nullptr)
        return false;

    sampleRate = reader->sampleRate;
    // The buffer holds the file plus tailSeconds of zeros at the file's own rate: 3 s at 44100 Hz
    // adds 132300 samples.
    const auto tail = static_cast<int> (options.tailSeconds * sampleRate);
    const auto length = static_cast<int> (reader->lengthInSamples);
    // A file with more than two channels keeps only its first two.
    audio.setSize (static_cast<int> (juce::jlimit (1u, 2u, reader->numChannels)), length + tail);
    audio.clear();
    reader->read (&audio, 0, length, 0, true, true);
    return true;
}

bool writeOutput (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    // The output stream opens an existing file at its end, so deleting first stops a shorter
    // result from leaving the old file's trailing bytes.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                          static_cast<unsigned int> (audio.getNumChannels()), 32, {}, 0));
    if (writer == nullptr)
        return false;

    // Once the writer exists it owns the stream, so ownership is dropped here; on the failure path
    // above, the unique_ptr still deletes it.
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

int run (const Options& options)
{
    juce::AudioBuffer<float> audio;
    double sampleRate = options.sampleRate;

    // An empty File means --in was not given. Otherwise the file's rate replaces the --rate value,
    // and the plug-in below is loaded at that rate, so reading must come first.
    if (options.input != juce::File())
    {
        if (! readInput (options, audio, sampleRate))
        {
            std::cerr << "cannot read " << options.input.getFullPathName() << " as WAV\n";
            return 1;
        }
    }
    else
    {
        audio = makeDemoSignal (sampleRate);
    }

    juce::String error;
    auto plugin = PluginHost::loadVst3 (options.plugin, sampleRate, options.blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << "cannot load the plug-in: " << error << "\n";
        return 1;
    }

    std::cout << "loaded " << plugin->getName() << " " << plugin->getPluginDescription().version << " by "
              << plugin->getPluginDescription().manufacturerName << " from " << options.plugin.getFullPathName() << "\n";

    // --list prints each parameter's current value and exits with 0 without rendering.
    if (options.listParameters)
    {
        for (auto* parameter : plugin->getParameters())
            std::cout << "  " << parameter->getName (64) << " = " << parameter->getCurrentValueAsText() << "\n";
        return 0;
    }

    for (const auto& id : options.settingOrder)
    {
        // Settings apply in command-line order, and the first unknown name ends the run with 1.
        // The lookup below finds the same parameter the set just found, so it is not null.
        if (! PluginHost::setParameter (*plugin, id, options.settings[id]))
        {
            std::cerr << "no parameter called " << id << " (try --list)\n";
            return 1;
        }
        auto* parameter = PluginHost::findParameter (*plugin, id);
        std::cout << "  " << parameter->getName (64) << " = " << parameter->getCurrentValueAsText() << "\n";
    }

    std::cout << "rendering " << audio.getNumSamples() / sampleRate << " s at " << sampleRate << " Hz\n";
    int lastPercent = -1;
    PluginHost::render (*plugin, audio, options.blockSize, [&] (int done, int total)
    {
        // The product is taken in 64 bits so 100 * done cannot overflow on long signals. A line
        // prints when the tens digit changes; since -1 / 10 is 0, the first line appears at 10 %.
        const int percent = static_cast<int> (100LL * done / total);
        if (percent / 10 != lastPercent / 10)
            std::cout << "  " << percent << " %\n" << std::flush;
        lastPercent = percent;
    });
    plugin->releaseResources();

    if (! writeOutput (options.output, audio, sampleRate))
    {
        std::cerr << "cannot write " << options.output.getFullPathName() << "\n";
        return 1;
    }

    // The peak is the largest absolute sample over all channels, shown in decibels.
    const auto peak = audio.getMagnitude (0, audio.getNumSamples());
    std::cout << "wrote " << options.output.getFullPathName() << " (32-bit float, peak "
              << juce::Decibels::toString (juce::Decibels::gainToDecibels (peak)) << ")\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Keeps JUCE's message and GUI support initialised until main returns, around all plug-in
    // loading and rendering.
    const juce::ScopedJuceInitialiser_GUI juce;
    Options options;

    // Exit codes: 2 for bad arguments, 1 for a failed read, load, setting or write, and 0
    // otherwise.
    if (! parse (juce::StringArray (argv, argc), options))
    {
        printUsage();
        return 2;
    }

    return run (options);
}
