// The built VST3 bundle, loaded from disk and driven the way a DAW drives it.

#include "MessagePump.h"
#include "PluginHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto plugin = PluginHost::loadVst3 (juce::File (MIREVAULT_BUILT_VST3), sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

struct Expected
{
    const char* name;
    float start, end, skew, defaultValue;
    int steps; // switches: 2; the rest reach VST3 hosts as continuous
};

const Expected parameters[] = {
    { "Delay Program", 1, 6, 1, 1, 6 },        { "Delay State", 0, 1, 1, 1, 2 },
    { "Delay Time", 10, 2000, 0.5f, 400, 0 },  { "Delay Feedback", 0, 100, 1, 50, 0 },
    { "Delay Tone", 0, 100, 1, 50, 0 },        { "Delay Mod Depth", 0, 100, 1, 50, 0 },
    { "Delay Mod Rate", 0.1f, 10, 0.5f, 2.5f, 0 }, { "Delay Level", 0, 100, 1, 50, 0 },
    { "Subdivision", 0, 14, 1, 0, 15 },         { "Tempo Sync", 0, 1, 1, 0, 2 },
    { "Reverb Program", 7, 11, 1, 11, 5 },      { "Reverb State", 0, 1, 1, 1, 2 },
    { "Reverb Feedback", 0, 100, 1, 50, 0 },    { "Reverb Tone", 0, 100, 1, 50, 0 },
    { "Reverb Mod Depth", 0, 100, 1, 50, 0 },   { "Reverb Mod Rate", 0.1f, 10, 0.25f, 1, 0 },
    { "Reverb Shimmer", 0, 100, 1, 50, 0 },     { "Reverb Level", 0, 100, 1, 50, 0 },
    { "Dry State", 0, 1, 1, 1, 2 },             { "Routing Mode", 0, 2, 1, 1, 3 },
    { "Trails", 0, 1, 1, 1, 2 },
};

float normalised (const Expected& e, float value)
{
    return std::pow ((value - e.start) / (e.end - e.start), e.skew);
}

std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;
    for (int i = 0; i < 21; ++i)
        values.push_back (plugin.getParameters()[i]->getValue());
    return values;
}

juce::AudioBuffer<float> noise (int samples)
{
    juce::AudioBuffer<float> buffer (2, samples);
    juce::Random random (3);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);
    return buffer;
}

// The plug-in's own state tree, unwrapped from the host's VST3 state.
std::unique_ptr<juce::XmlElement> pluginState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto wrapper = juce::AudioPluginInstance::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    if (wrapper == nullptr || wrapper->getChildByName ("IComponent") == nullptr)
        return nullptr;

    juce::MemoryBlock component;
    component.fromBase64Encoding (wrapper->getChildByName ("IComponent")->getAllSubText());
    return juce::AudioPluginInstance::getXmlFromBinary (component.getData(), static_cast<int> (component.getSize()));
}

float storedValue (const juce::XmlElement& state, const juce::String& id)
{
    for (const auto* child : state.getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == id)
            return static_cast<float> (child->getDoubleAttribute ("value"));
    return std::nanf ("");
}

class FixedTempo : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (120.0);
        position.setTimeInSamples (0);
        position.setIsPlaying (true);
        return position;
    }
};
} // namespace

TEST (Host, SeesThePluginsIdentity)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto description = plugin->getPluginDescription();
    EXPECT_EQ (description.name, "Mirevault");
    EXPECT_EQ (description.manufacturerName, "Varnock Pedals");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_EQ (description.category, "Fx|Delay|Reverb");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_LE (plugin->getNumPrograms(), 1);
    if (plugin->getNumPrograms() == 1)
    {
        EXPECT_EQ (plugin->getProgramName (0), "Default");
    }

    EXPECT_TRUE (plugin->hasEditor());
}

TEST (Host, SeesTheParametersInOrderWithNamesStepsAndDefaults)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto& published = plugin->getParameters();
    ASSERT_GE (published.size(), 21);

    for (int i = 0; i < 21; ++i)
    {
        const auto& e = parameters[i];
        auto* parameter = published[i];
        SCOPED_TRACE (e.name);
        EXPECT_EQ (parameter->getName (64), e.name);
        EXPECT_NEAR (parameter->getDefaultValue(), normalised (e, e.defaultValue), 1e-4);
        EXPECT_NEAR (parameter->getValue(), normalised (e, e.defaultValue), 1e-4);
        if (e.steps == 2)
        {
            EXPECT_EQ (parameter->getNumSteps(), 2);
        }
        EXPECT_NEAR (parameter->getValueForText (juce::String (e.end)), 1.0f, 1e-4);
        EXPECT_NEAR (parameter->getValueForText (juce::String (e.start)), 0.0f, 1e-4);
    }

    // Anything past the 21 is the host's own bypass switch.
    for (int i = 21; i < published.size(); ++i)
        EXPECT_TRUE (published[i]->getName (64).containsIgnoreCase ("bypass"));
}

TEST (Host, AcceptsExactlyTheThreeLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool supported;
    };

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    plugin->releaseResources();

    for (const auto& c : { Case { Set::mono(), Set::mono(), true }, Case { Set::mono(), Set::stereo(), true },
                           Case { Set::stereo(), Set::stereo(), true }, Case { Set::stereo(), Set::mono(), false },
                           Case { Set::createLCR(), Set::createLCR(), false } })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (Host, RestoresASavedStateIntoAFreshInstance)
{
    auto source = load();
    ASSERT_NE (source, nullptr);
    const std::pair<const char*, const char*> settings[] = {
        { "delayTime", "750" }, { "delayProgram", "6" }, { "reverbProgram", "9" }, { "routingMode", "2" },
        { "trails", "0" },      { "delayModRate", "7.5" }, { "reverbShimmer", "12" }, { "tempoSync", "1" },
    };
    for (const auto& [id, value] : settings)
        ASSERT_TRUE (PluginHost::setParameter (*source, id, value)) << id;

    juce::MemoryBlock state;
    source->getStateInformation (state);

    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    pumpMessages (50);

    EXPECT_EQ (valuesOf (*fresh), valuesOf (*source));
    EXPECT_EQ (PluginHost::findParameter (*fresh, "delayTime")->getCurrentValueAsText(),
               PluginHost::findParameter (*source, "delayTime")->getCurrentValueAsText());
}

TEST (Host, FollowsTheHostTempoWhenSynced)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    FixedTempo tempo;
    plugin->setPlayHead (&tempo);
    PluginHost::setParameter (*plugin, "subdivision", "6");
    PluginHost::setParameter (*plugin, "tempoSync", "1");

    auto audio = noise (blockSize * 4);
    PluginHost::render (*plugin, audio, blockSize);
    const auto state = pluginState (*plugin);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (storedValue (*state, "delayTime"), 375.0f); // a dotted eighth at 120 BPM
    plugin->setPlayHead (nullptr);
}

TEST (Host, RendersFiniteAudioWhileProgramsChange)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    // A program change lands every few blocks, in the middle of the music.
    for (int round = 0; round < 120; ++round)
    {
        if (round % 4 == 0)
        {
            PluginHost::setParameter (*plugin, "delayProgram", juce::String (1 + (round / 4) % 6));
            PluginHost::setParameter (*plugin, "reverbProgram", juce::String (7 + (round / 4) % 5));
            PluginHost::setParameter (*plugin, "routingMode", juce::String ((round / 4) % 3));
        }
        auto audio = noise (blockSize);
        audio.applyGain (0.5f);
        PluginHost::render (*plugin, audio, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (audio.getSample (ch, i))) << round;
        EXPECT_LT (audio.getMagnitude (0, blockSize), 20.0f) << round;
    }
}

TEST (Host, AutomatedDelayTimeGlidesWithoutClicks)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const std::pair<const char*, const char*> settings[] = {
        { "delayProgram", "6" }, { "delayFeedback", "0" }, { "delayModDepth", "0" }, { "reverbState", "0" },
        { "trails", "0" },       { "dryState", "0" },      { "delayTime", "300" }, { "delayLevel", "100" },
    };
    for (const auto& [id, value] : settings)
        PluginHost::setParameter (*plugin, id, value);

    // A 220 Hz sine through the echo while the time sweeps from 300 to 700 ms.
    constexpr double step = 2.0 * 3.141592653589793 * 220.0 / sampleRate;
    juce::AudioBuffer<float> block (2, blockSize);
    double phase = 0.0, steadyStep = 0.0, glideStep = 0.0, previous = 0.0;
    for (int n = 0; n < 200; ++n)
    {
        for (int i = 0; i < blockSize; ++i, phase += step)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, static_cast<float> (0.5 * std::sin (phase)));
        if (n >= 100)
            PluginHost::setParameter (*plugin, "delayTime", juce::String (300 + 4 * (n - 100)));

        juce::MidiBuffer midi;
        plugin->processBlock (block, midi);
        for (int i = 0; i < blockSize; ++i)
        {
            const double sample = block.getSample (0, i);
            ASSERT_TRUE (std::isfinite (sample));
            if (n >= 60)
                (n < 100 ? steadyStep : glideStep) = std::max (n < 100 ? steadyStep : glideStep, std::abs (sample - previous));
            previous = sample;
        }
    }

    // A lengthening delay only bends the pitch down: no step from one sample to
    // the next is larger than while the time stood still.
    EXPECT_GT (steadyStep, 0.01);
    EXPECT_LT (glideStep, steadyStep * 1.01);
}

TEST (Host, EveryProgramPairRendersFiniteAudioInEveryRouting)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    PluginHost::setParameter (*plugin, "delayFeedback", "90");
    PluginHost::setParameter (*plugin, "reverbFeedback", "100");
    PluginHost::setParameter (*plugin, "reverbShimmer", "100");

    // Half a second of loud noise bursts and a click through each combination.
    juce::AudioBuffer<float> input (2, 24000);
    juce::Random random (11);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (ch, i, (i % 6000) < 1200 ? random.nextFloat() * 2.0f - 1.0f : 0.0f);

    for (int delay = 1; delay <= 6; ++delay)
        for (int reverb = 7; reverb <= 11; ++reverb)
            for (int routing = 0; routing <= 2; ++routing)
            {
                PluginHost::setParameter (*plugin, "delayProgram", juce::String (delay));
                PluginHost::setParameter (*plugin, "reverbProgram", juce::String (reverb));
                PluginHost::setParameter (*plugin, "routingMode", juce::String (routing));
                auto audio = input;
                PluginHost::render (*plugin, audio, blockSize);

                float peak = 0.0f;
                bool finite = true;
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < audio.getNumSamples(); ++i)
                    {
                        finite = finite && std::isfinite (audio.getSample (ch, i));
                        peak = std::max (peak, std::abs (audio.getSample (ch, i)));
                    }
                EXPECT_TRUE (finite) << delay << " / " << reverb << " / routing " << routing;
                EXPECT_LT (peak, 100.0f) << delay << " / " << reverb << " / routing " << routing;
            }
}
