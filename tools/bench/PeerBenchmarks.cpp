// Mirevault's CPU cost beside free delays and reverbs that Debian packages as
// LV2 plug-ins. Every plug-in gets the same stereo white noise. Each of
// Mirevault's delay and reverb program pairs, in the default routing (delay
// into reverb), is set against a chain of a peer delay and the peer reverb
// nearest its reverb; the chain costs the sum of its two plug-ins.

#include "PluginCpuCost.h"
#include "PluginHost.h"
#include "processor/EffectFactory.h"
#include "processor/Processor.h"

#include <cstdio>
#include <map>

namespace
{
// Every plug-in, peer or not, is measured with these same settings.
constexpr CpuCostMeasurement measurement { 48000.0, 512, 1.0, 5 };
// Five seconds at 48 kHz is 240000 samples per channel, and each timed run renders all of them.
constexpr double runSeconds = 5.0;

struct Peer
{
    const char* name;
    const char* uri;
};

const Peer calfVintageDelay { "Calf Vintage Delay", "http://calf.sourceforge.net/plugins/VintageDelay" };
const Peer calfReverb { "Calf Reverb", "http://calf.sourceforge.net/plugins/Reverb" };
const Peer dragonflyHall { "Dragonfly Hall", "https://github.com/michaelwillis/dragonfly-reverb" };
const Peer dragonflyRoom { "Dragonfly Room", "urn:dragonfly:room" };
const Peer dragonflyPlate { "Dragonfly Plate", "urn:dragonfly:plate" };
// Peers are loaded and measured in this order, and rows print in the same order.
const Peer* const peers[] = { &calfVintageDelay, &calfReverb, &dragonflyHall, &dragonflyRoom, &dragonflyPlate };

// The peer reverb set against each of Mirevault's reverb programs.
const Peer& peerReverbFor (int reverbProgram)
{
    switch (reverbProgram)
    {
        case Processor::hall: return dragonflyHall;
        case Processor::room: return dragonflyRoom;
        case Processor::plate: return dragonflyPlate;
        default: return calfReverb; // spring and shimmer have no closer free match
    }
}

juce::AudioBuffer<float> stereoWhiteNoise()
{
    // A fixed seed gives every plug-in and every run exactly the same noise.
    juce::Random random (20240611);
    juce::AudioBuffer<float> noise (2, juce::roundToInt (runSeconds * measurement.sampleRate));
    for (int ch = 0; ch < noise.getNumChannels(); ++ch)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (ch, i, random.nextFloat() - 0.5f);
    return noise;
}

juce::String pairName (int delayProgram, int reverbProgram)
{
    return juce::String (effectName (delayProgram)) + " > " + effectName (reverbProgram);
}

int programOf (juce::AudioProcessor& mirevault, const char* id)
{
    // The program number is read by parsing the parameter's display text as an integer.
    return PluginHost::findParameter (mirevault, id)->getCurrentValueAsText().getIntValue();
}

// Costs are CPU seconds per second of audio.
void printCost (const juce::String& label, double cost)
{
    // Cost is CPU seconds per audio second, so 1 / cost is the real-time factor and 100 × cost the
    // share of a core. A cost of 0.02 prints 50.0 and 2.00.
    std::printf ("%-34s %9.1f %9.2f", label.toRawUTF8(), 1.0 / cost, 100.0 * cost);
}

void endRow (const juce::String& rest)
{
    std::printf ("   %s\n", rest.toRawUTF8());
    // Flushing makes each row appear as soon as it is measured, since each one takes several
    // seconds.
    std::fflush (stdout);
}

// The installed peers' costs, by name.
std::map<juce::String, double> measurePeers (const juce::AudioBuffer<float>& noise)
{
    std::map<juce::String, double> costs;
    for (const auto* peer : peers)
    {
        juce::String error;
        auto plugin = PluginHost::loadLv2 (peer->uri, measurement.sampleRate, measurement.blockSize, error);
        // A peer that fails to load still gets a row. It is left out of the cost map, so chains
        // that need it later report it as not installed.
        if (plugin == nullptr)
        {
            std::printf ("%-34s %19s", peer->name, "not installed");
            endRow (peer->uri);
            std::fprintf (stderr, "%s: %s\n", peer->name, error.toRawUTF8());
            continue;
        }

        costs[peer->name] = cpuSecondsPerAudioSecond (*plugin, noise, measurement);
        printCost (peer->name, costs[peer->name]);
        endRow (peer->uri);
    }
    return costs;
}

void measureProgramPairs (juce::AudioProcessor& mirevault, const juce::AudioBuffer<float>& noise,
                          const std::map<juce::String, double>& peerCosts)
{
    std::printf ("\n%-34s %9s %9s   %-36s %s\n", "Mirevault programs", "RT factor", "% core", "peer chain",
                 "chain / Mirevault");

    // Both loops run over the program enum values inclusively, from analog to digital and from
    // shimmer to hall. They rely on those values being consecutive.
    for (int delay = Processor::analog; delay <= Processor::digital; ++delay)
    {
        for (int reverb = Processor::shimmer; reverb <= Processor::hall; ++reverb)
        {
            // Both programs are set before each measurement, so each row times exactly the pair it
            // names.
            PluginHost::setParameter (mirevault, "delayProgram", juce::String (delay));
            PluginHost::setParameter (mirevault, "reverbProgram", juce::String (reverb));
            const double cost = cpuSecondsPerAudioSecond (mirevault, noise, measurement);
            printCost (pairName (delay, reverb), cost);

            // The delay side of the chain is always the same peer delay; only the reverb side
            // follows the reverb program.
            const Peer* chain[] = { &calfVintageDelay, &peerReverbFor (reverb) };
            const auto chainName = juce::String (chain[0]->name) + " + " + chain[1]->name;
            double chainCost = 0.0;
            juce::String missing;
            for (const auto* peer : chain)
            {
                const auto found = peerCosts.find (peer->name);
                // Any missing peer replaces the ratio with a message. If both are missing, the
                // last one checked is the one named.
                if (found == peerCosts.end())
                    missing = peer->name;
                else
                    chainCost += found->second;
            }

            // The ratio divides the chain's summed cost by this pair's cost. A chain at 0.04
            // against a pair at 0.02 prints 2.00.
            endRow (juce::String (chainName.paddedRight (' ', 36)) + "   "
                    + (missing.isEmpty() ? juce::String (chainCost / cost, 2) : missing + " not installed"));
        }
    }
}

int run()
{
    const auto noise = stereoWhiteNoise();
    std::printf ("CPU cost against peers: stereo white noise, %.0f Hz, %d-sample blocks, float; best of %d runs of "
                 "%.0f s after %.0f s warm-up.\n"
                 "RT factor: seconds of audio processed per CPU second. %% core: share of one core in real time.\n"
                 "chain / Mirevault: the peer chain's cost over Mirevault's; above 1, Mirevault is cheaper.\n\n",
                 measurement.sampleRate, measurement.blockSize, measurement.runs, runSeconds, measurement.warmUpSeconds);

    juce::String error;
    auto mirevault = PluginHost::loadVst3 (juce::File (MIREVAULT_BUILT_VST3), measurement.sampleRate,
                                           measurement.blockSize, error);
    // A plug-in under test that cannot be loaded ends the run with exit status 1 before any
    // measuring.
    if (mirevault == nullptr)
    {
        std::fprintf (stderr, "cannot load Mirevault: %s\n", error.toRawUTF8());
        return 1;
    }

    std::printf ("%-34s %9s %9s   %s\n", "Plug-in", "RT factor", "% core", "URI");
    // The programs are read before the pair loop changes them, so this row is labelled with the
    // loaded defaults.
    const auto defaults = pairName (programOf (*mirevault, "delayProgram"), programOf (*mirevault, "reverbProgram"));
    printCost ("Mirevault (" + defaults + ")", cpuSecondsPerAudioSecond (*mirevault, noise, measurement));
    endRow ("VST3 " + juce::String (MIREVAULT_BUILT_VST3));

    // Each peer is measured once, and its cost is reused for every program pair.
    const auto peerCosts = measurePeers (noise);
    measureProgramPairs (*mirevault, noise, peerCosts);
    return 0;
}
} // namespace

int main()
{
    // JUCE stays initialised for the whole of run, including plug-in loading and parameter
    // handling.
    const juce::ScopedJuceInitialiser_GUI juce;
    return run();
}
