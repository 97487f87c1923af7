// The built VST3 bundle, loaded from disk and driven the way a DAW drives it.

#include "MessagePump.h"
#include "BuiltPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <tuple>
#include <vector>

namespace
{

// One row per published parameter in host order: its plain range, the exponent that maps plain to
// normalised, its default and its step count.
struct Expected
{
    const char* name;
    float start, end, skew, defaultValue;
    int steps; // choices a host offers: switches 2, whole numbers their count, 0 continuous
};

// Delay Time's row, for instance, puts its default of 400 ms inside 10 to 2000 with an exponent of
// 0.5.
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

// Maps a plain value to 0..1 as the fraction of the range raised to the skew: Delay Time at 400
// gives (390 / 1990)^0.5 ≈ 0.443.
float normalised (const Expected& e, float value)
{
    return std::pow ((value - e.start) / (e.end - e.start), e.skew);
}

// The normalised values of the first 21 parameters in published order, so two instances can be
// compared with a single ==.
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
    // A fixed seed makes every call give the same stereo noise, uniform between −0.5 and 0.5.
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
    // The host state is an XML wrapper; without it or its IComponent child there is no plug-in
    // state to read, and nullptr lets callers assert on that.
    if (wrapper == nullptr || wrapper->getChildByName ("IComponent") == nullptr)
        return nullptr;

    juce::MemoryBlock component;
    // The IComponent text is base64 of the plug-in's own binary XML.
    component.fromBase64Encoding (wrapper->getChildByName ("IComponent")->getAllSubText());
    return juce::AudioPluginInstance::getXmlFromBinary (component.getData(), static_cast<int> (component.getSize()));
}

// The host's state with the plug-in's part (its IComponent state) replaced.
juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& component)
{
    // Decodes the host state, swaps the IComponent text for the new base64 and re-encodes, leaving
    // the wrapper's other children as they were; the host state must already hold an IComponent
    // child.
    const auto wrapper = juce::AudioPluginInstance::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    auto* part = wrapper->getChildByName ("IComponent");
    part->deleteAllTextElements();
    part->addTextElement (component.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioPluginInstance::copyXmlToBinary (*wrapper, block);
    return block;
}

// The plug-in's own state block at the start of its IComponent state.
juce::MemoryBlock ownStateBlock (const juce::MemoryBlock& hostState)
{
    const auto wrapper = juce::AudioPluginInstance::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    juce::MemoryBlock component;
    component.fromBase64Encoding (wrapper->getChildByName ("IComponent")->getAllSubText());
    // A 32-bit little-endian length is read from byte offset 4 of the decoded component; the
    // returned block starts at the component's beginning and spans that length plus 9 bytes.
    const auto length = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (component.getData(), 4));
    return { component.getData(), length + 9u };
}

// The trailer the framework's VST3 wrapper puts after a plug-in's state: eight
// zero bytes, its private data, the size it states for them, an identifier.
juce::MemoryBlock privateDataTrailer (const juce::MemoryBlock& privateData, juce::uint64 statedSize)
{
    // The parts follow in this order: a zero 64-bit integer, the private data, the stated size as
    // a 64-bit integer, then the identifier's characters.
    juce::MemoryOutputStream out;
    out.writeInt64 (0);
    out << privateData;
    out.writeInt64 (static_cast<juce::int64> (statedSize));
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}

// A tree in the framework's binary form, its first element stating `children`
// children, each of which states one child of its own down to `levels` levels.
juce::MemoryBlock binaryTree (int levels, int children)
{
    // Each level writes one element: the name "a", no properties, then its child count. binaryTree
    // (2, 5) writes a root stating 5 children, an element stating 1 and a last stating 0, so only
    // one of the root's five stated children is ever present.
    juce::MemoryOutputStream out;
    for (int level = 0; level <= levels; ++level)
    {
        out.writeString ("a");
        out.writeCompressedInt (0);
        out.writeCompressedInt (level == 0 ? children : level < levels ? 1 : 0);
    }
    return out.getMemoryBlock();
}

float storedValue (const juce::XmlElement& state, const juce::String& id)
{
    // Searches the PARAM children for the id and reads their value attribute; a missing id gives
    // NaN, which equals nothing, so any comparison with it fails.
    for (const auto* child : state.getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == id)
            return static_cast<float> (child->getDoubleAttribute ("value"));
    return std::nanf ("");
}

class FixedTempo : public juce::AudioPlayHead
{
public:
    // Reports 120 BPM, playing, at sample 0 on every call, so a synced delay time is fixed.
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
    // An effect: it takes no MIDI and sends none.
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    // The factory presets are the program list.
    EXPECT_GE (plugin->getNumPrograms(), 24);
    EXPECT_EQ (plugin->getProgramName (0), "Default");

    EXPECT_TRUE (plugin->hasEditor());
}

TEST (Host, SeesTheParametersInOrderWithNamesStepsAndDefaults)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto& published = plugin->getParameters();
    // The host may add parameters after the plug-in's own, so only a lower bound on the count is
    // checked.
    ASSERT_GE (published.size(), 21);

    for (int i = 0; i < 21; ++i)
    {
        const auto& e = parameters[i];
        auto* parameter = published[i];
        SCOPED_TRACE (e.name);
        EXPECT_EQ (parameter->getName (64), e.name);
        // Both the reported default and the fresh value must match the table's default mapped
        // through the skew.
        EXPECT_NEAR (parameter->getDefaultValue(), normalised (e, e.defaultValue), 1e-4);
        EXPECT_NEAR (parameter->getValue(), normalised (e, e.defaultValue), 1e-4);
        EXPECT_EQ (parameter->isDiscrete(), e.steps != 0);
        // Continuous parameters report the framework's default step count.
        EXPECT_EQ (parameter->getNumSteps(), e.steps != 0 ? e.steps : juce::AudioProcessor::getDefaultNumParameterSteps());
        // Typing either end of the range must map to 1 or 0, within 1e-4.
        EXPECT_NEAR (parameter->getValueForText (juce::String (e.end)), 1.0f, 1e-4);
        EXPECT_NEAR (parameter->getValueForText (juce::String (e.start)), 0.0f, 1e-4);
    }

    // Anything past the 21 is the host's own bypass switch, or the program
    // parameter that comes with the preset list.
    for (int i = 21; i < published.size(); ++i)
        EXPECT_TRUE (published[i]->getName (64).containsIgnoreCase ("bypass") || published[i]->getName (64) == "Program")
            << published[i]->getName (64);
}

// What the host shows of a value, and reads back from what a user types.
TEST (Host, ShowsNamesAndUnitsAndReadsThemBack)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    // Each case is a parameter, the plain value typed, and the text the host must show for it,
    // such as subdivision 6 as "1/8 dotted"; that text must then parse back to the same normalised
    // value.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        { "delayProgram", "6", "Digital" },        { "reverbProgram", "8", "Plate" },   { "subdivision", "6", "1/8 dotted" },
        { "subdivision", "11", "1/8 triplet" },    { "routingMode", "0", "Parallel" },  { "delayTime", "375", "375 ms" },
        { "delayModRate", "2.5", "2.50 Hz" },      { "reverbLevel", "50", "50 %" },     { "trails", "0", "Off" },
    };
    for (const auto& [id, value, shown] : cases)
    {
        auto* parameter = PluginHost::findParameter (*plugin, id);
        ASSERT_NE (parameter, nullptr) << id;
        const float normalised = parameter->getValueForText (value);
        EXPECT_EQ (parameter->getText (normalised, 64), shown) << id;
        EXPECT_NEAR (parameter->getValueForText (shown), normalised, 1e-5f) << id;
    }
}

// Picking a factory preset from the host's list sets its values.
TEST (Host, SelectsAFactoryPresetFromItsProgramList)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    int surf = -1;
    // The last program named "Surf Spring" wins, and −1 remains if none is found.
    for (int i = 0; i < plugin->getNumPrograms(); ++i)
        if (plugin->getProgramName (i) == "Surf Spring")
            surf = i;
    ASSERT_GE (surf, 0);

    plugin->setCurrentProgram (surf);
    auto audio = noise (blockSize);
    // One block is rendered and messages pumped before the program and its values are read.
    PluginHost::render (*plugin, audio, blockSize);
    pumpMessages (50);
    EXPECT_EQ (plugin->getCurrentProgram(), surf);
    const std::pair<const char*, const char*> expected[] = {
        { "reverbProgram", "Spring" }, { "delayState", "Off" }, { "reverbLevel", "70 %" }, { "delayTime", "400 ms" },
    };
    for (const auto& [id, shown] : expected)
        EXPECT_EQ (PluginHost::findParameter (*plugin, id)->getCurrentValueAsText(), shown) << id;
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

    // Mono in to mono or stereo out, and stereo to stereo, pass; stereo down to mono and
    // three-channel LCR do not.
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
    // A fresh instance restores the saved block and must end with all 21 normalised values equal
    // and the same delay time text.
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
    // The play head supplies 120 BPM; the test clears it at the end, before the local FixedTempo
    // goes out of scope.
    plugin->setPlayHead (&tempo);
    // Subdivision 6 is the dotted eighth: at 120 BPM a beat is 500 ms, an eighth 250 ms, and the
    // dot makes 1.5 × 250 = 375 ms.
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
        // Every fourth block all three program parameters move: the delay through 1 to 6, the
        // reverb through 7 to 11 and routing through 0 to 2, so round 4 sets 2, 8 and 1, and round
        // 24 returns the delay to 1.
        if (round % 4 == 0)
        {
            PluginHost::setParameter (*plugin, "delayProgram", juce::String (1 + (round / 4) % 6));
            PluginHost::setParameter (*plugin, "reverbProgram", juce::String (7 + (round / 4) % 5));
            PluginHost::setParameter (*plugin, "routingMode", juce::String ((round / 4) % 3));
        }
        auto audio = noise (blockSize);
        // Halved noise stays within ±0.25, so a peak limit of 20 is 80 times the input's bound.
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
    // One buffer is refilled and processed block by block; processBlock is called directly with an
    // empty MIDI buffer.
    juce::AudioBuffer<float> block (2, blockSize);
    double phase = 0.0, steadyStep = 0.0, glideStep = 0.0, previous = 0.0;
    for (int n = 0; n < 200; ++n)
    {
        for (int i = 0; i < blockSize; ++i, phase += step)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, static_cast<float> (0.5 * std::sin (phase)));
        // From block 100 each block adds 4 ms: 300 at block 100, 696 at block 199.
        if (n >= 100)
            PluginHost::setParameter (*plugin, "delayTime", juce::String (300 + 4 * (n - 100)));

        juce::MidiBuffer midi;
        plugin->processBlock (block, midi);
        for (int i = 0; i < blockSize; ++i)
        {
            const double sample = block.getSample (0, i);
            ASSERT_TRUE (std::isfinite (sample));
            // Blocks 60 to 99 set the steady largest sample-to-sample step and blocks from 100 on
            // set the gliding one; the 30720 samples skipped first are well past the 14400 a 300
            // ms echo takes to arrive, and previous carries across blocks so each block's join is
            // measured too.
            if (n >= 60)
                (n < 100 ? steadyStep : glideStep) = std::max (n < 100 ? steadyStep : glideStep, std::abs (sample - previous));
            previous = sample;
        }
    }

    // A lengthening delay only bends the pitch down: no step from one sample to
    // the next is larger than while the time stood still.
    EXPECT_GT (steadyStep, 0.01);
    // The glide may exceed the steady step by at most 1 %.
    EXPECT_LT (glideStep, steadyStep * 1.01);
}

TEST (Host, EveryProgramPairRendersFiniteAudioInEveryRouting)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    // Both feedbacks and the shimmer sit at or near their top to push every combination hard.
    PluginHost::setParameter (*plugin, "delayFeedback", "90");
    PluginHost::setParameter (*plugin, "reverbFeedback", "100");
    PluginHost::setParameter (*plugin, "reverbShimmer", "100");

    // Half a second of loud noise bursts and a click through each combination.
    juce::AudioBuffer<float> input (2, 24000);
    juce::Random random (11);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (ch, i, (i % 6000) < 1200 ? random.nextFloat() * 2.0f - 1.0f : 0.0f);

    // 6 delay programs × 5 reverb programs × 3 routings = 90 runs on one instance, which is not
    // reset between runs.
    for (int delay = 1; delay <= 6; ++delay)
        for (int reverb = 7; reverb <= 11; ++reverb)
            for (int routing = 0; routing <= 2; ++routing)
            {
                PluginHost::setParameter (*plugin, "delayProgram", juce::String (delay));
                PluginHost::setParameter (*plugin, "reverbProgram", juce::String (reverb));
                PluginHost::setParameter (*plugin, "routingMode", juce::String (routing));
                // Each run processes its own copy of the input.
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

namespace
{
// Stops at the first non-finite sample in any channel.
bool allFinite (const juce::AudioBuffer<float>& audio)
{
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            if (! std::isfinite (audio.getSample (ch, i)))
                return false;
    return true;
}
} // namespace

// What a host (or a user typing into it) sends as "nan" must not reach the
// sound or the project.
TEST (Host, ANotANumberValueKeepsThePreviousOne)
{
    // 18 of the 21 parameters: delayState, tempoSync and reverbState are not among them.
    const char* const ids[] = { "delayProgram", "delayTime", "delayFeedback", "delayTone", "delayModDepth",
                                "delayModRate", "delayLevel", "subdivision", "reverbProgram", "reverbFeedback",
                                "reverbTone", "reverbModDepth", "reverbModRate", "reverbShimmer", "reverbLevel",
                                "routingMode", "trails", "dryState" };

    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    const auto before = pluginState (*plugin);
    ASSERT_NE (before, nullptr);

    // setParameter must accept the text "nan" for each.
    for (const auto* id : ids)
        ASSERT_TRUE (PluginHost::setParameter (*plugin, id, "nan")) << id;

    auto audio = noise (blockSize * 100);
    // One hundred blocks of noise; the output must stay finite and still carry a peak above 0.1.
    PluginHost::render (*plugin, audio, blockSize);
    EXPECT_TRUE (allFinite (audio));
    EXPECT_GT (audio.getMagnitude (0, 0, audio.getNumSamples()), 0.1f);

    const auto after = pluginState (*plugin);
    ASSERT_NE (after, nullptr);
    // Every stored value is what it was before the NaN text was sent.
    for (const auto* id : ids)
        EXPECT_EQ (storedValue (*after, id), storedValue (*before, id)) << id;
}

// The plug-in checker saves right after restoring, from its own thread.
TEST (Host, ARestoreFromAnotherThreadCanBeReadBackAtOnce)
{
    auto source = load();
    ASSERT_NE (source, nullptr);
    PluginHost::setParameter (*source, "delayTime", "1234");
    PluginHost::setParameter (*source, "reverbProgram", "8");
    PluginHost::setParameter (*source, "delayModRate", "7.5");
    juce::MemoryBlock state;
    source->getStateInformation (state);
    // The expected tree is read on this thread from the source before the worker starts.
    const auto expected = pluginState (*source);

    // The framework's host side locks the message thread for these calls, so
    // it keeps running here while the worker restores and saves.
    auto fresh = load();
    ASSERT_NE (fresh, nullptr);
    std::unique_ptr<juce::XmlElement> restored;
    // done is atomic so this thread sees the worker's write; the join then orders the worker's
    // write to restored before the reads below.
    std::atomic<bool> done { false };
    std::thread worker ([&]
    {
        fresh->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        restored = pluginState (*fresh);
        done = true;
    });
    while (! done)
        pumpMessages (5);
    worker.join();

    ASSERT_NE (restored, nullptr);
    for (const auto* id : { "delayTime", "reverbProgram", "delayModRate" })
        EXPECT_EQ (storedValue (*restored, id), storedValue (*expected, id)) << id;
}

// The framework's wrapper reads its trailer before the plug-in sees the
// state: a trailer that states a size the state cannot hold, or private data
// it did not write, must neither crash it nor cost the state.
TEST (Host, SurvivesAHostileWrapperTrailerAndKeepsTheState)
{
    auto source = load();
    ASSERT_NE (source, nullptr);
    PluginHost::setParameter (*source, "delayTime", "1234");
    PluginHost::setParameter (*source, "reverbProgram", "8");
    juce::MemoryBlock hostState;
    source->getStateInformation (hostState);
    const auto ownState = ownStateBlock (hostState);
    // The trailer's fixed part: two 64-bit integers and the 15 characters of the identifier, 31
    // bytes.
    constexpr juce::uint64 overhead = 8 + 8 + 15;

    struct Case
    {
        const char* what;
        juce::MemoryBlock privateData;
        juce::uint64 statedSize;
    };
    // The first three cases state sizes larger than the state can hold, with no private data; the
    // last two carry malformed private trees with a zero stated size, so their real size is stated
    // instead.
    const Case cases[] = {
        { "a size of 0xFFFFFFFF", {}, 0xffffffffu },
        { "the largest size", {}, ~juce::uint64 (0) },
        { "a size one byte larger than the state", {}, ownState.getSize() + 1 },
        { "private data nested 500000 deep", binaryTree (500000, 1), 0 },
        { "private data stating two billion children", binaryTree (0, 0x7fffffff), 0 },
    };

    for (const auto& c : cases)
    {
        // The plug-in's own block is copied and exactly privateData's size plus 31 bytes, the
        // whole trailer, are appended.
        auto component = ownState;
        const auto statedSize = c.statedSize != 0 ? c.statedSize : c.privateData.getSize();
        component.append (privateDataTrailer (c.privateData, statedSize).getData(), c.privateData.getSize() + overhead);
        // The altered component goes back into an otherwise unchanged host state.
        const auto hostile = withComponentState (hostState, component);

        auto fresh = load();
        ASSERT_NE (fresh, nullptr);
        fresh->setStateInformation (hostile.getData(), static_cast<int> (hostile.getSize()));
        pumpMessages (20);

        // In every case the plug-in's values must come through whole and the bypass must read 0.
        EXPECT_EQ (valuesOf (*fresh), valuesOf (*source)) << c.what;
        ASSERT_NE (fresh->getBypassParameter(), nullptr);
        EXPECT_EQ (fresh->getBypassParameter()->getValue(), 0.0f) << c.what;
    }
}

// The two trailers the wrapper writes still restore the bypass.
TEST (Host, RestoresTheBypassFromTheWrappersTrailer)
{
    for (const float bypassed : { 1.0f, 0.0f })
    {
        auto source = load();
        ASSERT_NE (source, nullptr);
        ASSERT_NE (source->getBypassParameter(), nullptr);
        // The bypass is set through the host side, then one block is rendered before saving.
        source->getBypassParameter()->setValueNotifyingHost (bypassed);
        auto audio = noise (blockSize);
        PluginHost::render (*source, audio, blockSize);
        juce::MemoryBlock state;
        source->getStateInformation (state);

        auto fresh = load();
        ASSERT_NE (fresh, nullptr);
        // The fresh instance starts at the opposite bypass, so only a restore that reads the
        // trailer can pass.
        fresh->getBypassParameter()->setValueNotifyingHost (1.0f - bypassed);
        fresh->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        pumpMessages (20);
        EXPECT_EQ (fresh->getBypassParameter()->getValue(), bypassed);
    }
}

TEST (Host, HearsOfTheTailTheSettingsRing)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    // At default settings the tail must be finite, between 0.4 and 60 seconds.
    const double atDefaults = plugin->getTailLengthSeconds();
    EXPECT_GT (atDefaults, 0.4);
    EXPECT_LT (atDefaults, 60.0);

    PluginHost::setParameter (*plugin, "delayProgram", "6");
    PluginHost::setParameter (*plugin, "delayFeedback", "100");
    auto audio = noise (blockSize);
    PluginHost::render (*plugin, audio, blockSize); // the host hands the change over with a block
    // Full feedback on delay program 6 makes the reported tail infinite.
    EXPECT_EQ (plugin->getTailLengthSeconds(), std::numeric_limits<double>::infinity());
}

namespace
{
// Counts what the plug-in tells its host about one parameter.
struct ParameterNotifications : public juce::AudioProcessorParameter::Listener
{
    // Registers on construction and removes itself on destruction, so it must not outlive the
    // parameter.
    explicit ParameterNotifications (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~ParameterNotifications() override { parameter.removeListener (this); }
    // Counts value changes only, ignoring gestures; count is atomic so it can be incremented from
    // whatever thread the notification arrives on.
    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    std::atomic<int> count { 0 };
};

class Tempo : public juce::AudioPlayHead
{
public:
    // Unlike FixedTempo, it gives only the tempo and the playing flag, with no position in
    // samples.
    explicit Tempo (double beatsPerMinute) : bpm (beatsPerMinute) {}
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (bpm);
        position.setIsPlaying (true);
        return position;
    }

private:
    double bpm;
};
} // namespace

TEST (Host, TempoSyncWritesAutomationOnlyWhenTheTimeChanges)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    Tempo tempo (120.0);
    plugin->setPlayHead (&tempo);
    PluginHost::setParameter (*plugin, "subdivision", "11"); // 166.67 ms, stored as 167
    PluginHost::setParameter (*plugin, "tempoSync", "1");

    ParameterNotifications heard (*PluginHost::findParameter (*plugin, "delayTime"));
    for (int n = 0; n < 100; ++n)
    {
        auto audio = noise (blockSize);
        PluginHost::render (*plugin, audio, blockSize);
    }
    pumpMessages (100);
    // The play head is cleared before tempo leaves scope.
    plugin->setPlayHead (nullptr);

    // Over 100 blocks at a steady tempo at most two changes may be heard, where one per block
    // would give 100.
    EXPECT_LE (heard.count.load(), 2);
    const auto state = pluginState (*plugin);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (storedValue (*state, "delayTime"), 167.0f);
}

namespace
{
// The largest second difference of a signal: a click is a sudden bend.
float sharpestBend (const juce::AudioBuffer<float>& audio, int channel, int start, int end)
{
    // The second difference is zero along any straight run and large at a kink: samples 0, 1, 2
    // give 0, while 0, 1, 0 give −2; starting at index 2 keeps i − 2 in range.
    float sharpest = 0.0f;
    for (int i = std::max (start, 2); i < end; ++i)
    {
        const float bend = audio.getSample (channel, i) - 2.0f * audio.getSample (channel, i - 1) + audio.getSample (channel, i - 2);
        sharpest = std::max (sharpest, std::abs (bend));
    }
    return sharpest;
}
} // namespace

// A program change while the music plays hands over smoothly: nothing bends
// the output more sharply than the music itself does.
TEST (Host, AProgramChangeDoesNotClick)
{
    struct Case
    {
        const char* id;
        const char* value;
    };

    for (const auto& c : { Case { "delayProgram", "6" }, Case { "delayProgram", "3" }, Case { "reverbProgram", "8" },
                           Case { "reverbProgram", "10" } })
    {
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        // A short 120 ms echo makes both sides of the change audible within the windows measured.
        PluginHost::setParameter (*plugin, "delayTime", "120");

        // Two seconds of a 220 Hz tone; the change lands after the first.
        constexpr double step = 2.0 * 3.141592653589793 * 220.0 / sampleRate;
        // Two seconds at 48 kHz is 96000 samples, so half is 48000.
        juce::AudioBuffer<float> audio (2, 2 * static_cast<int> (sampleRate));
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                audio.setSample (ch, i, static_cast<float> (0.5 * std::sin (step * i)));

        const int half = audio.getNumSamples() / 2;
        // These two buffers refer to the halves of audio's own memory, so rendering them processes
        // audio in place.
        juce::AudioBuffer<float> first (audio.getArrayOfWritePointers(), 2, 0, half);
        juce::AudioBuffer<float> second (audio.getArrayOfWritePointers(), 2, half, half);
        PluginHost::render (*plugin, first, blockSize);
        PluginHost::setParameter (*plugin, c.id, c.value);
        PluginHost::render (*plugin, second, blockSize);

        // The steady window is the last half second before the change (24000 to 48000) and the
        // change window the first tenth of a second after it (4800 samples); the change may bend
        // at most twice as sharply.
        const float steady = sharpestBend (audio, 0, half / 2, half);
        const float atChange = sharpestBend (audio, 0, half, half + static_cast<int> (sampleRate / 10));
        EXPECT_LT (atChange, steady * 2.0f) << c.id << " = " << c.value;
    }
}

// Every loop wide open, full-scale noise for four minutes, then a minute of
// silence: the output stays finite, within +12 dBFS, and stops growing.
TEST (Host, StaysBoundedForFiveMinutesAtEveryExtreme)
{
    struct Case
    {
        const char* delay;
        const char* reverb;
    };

    // Three delay and reverb pairs, each run in a fresh instance.
    for (const auto& c : { Case { "1", "7" }, Case { "6", "11" }, Case { "5", "8" } })
    {
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        // Routing 1, the shortest delay time and every other loop setting at its maximum.
        const std::pair<const char*, const char*> settings[] = {
            { "delayProgram", c.delay }, { "reverbProgram", c.reverb }, { "routingMode", "1" },
            { "delayTime", "10" },       { "delayFeedback", "100" },   { "delayTone", "100" },
            { "delayModDepth", "100" },  { "delayModRate", "10" },     { "delayLevel", "100" },
            { "reverbFeedback", "100" }, { "reverbTone", "100" },      { "reverbModDepth", "100" },
            { "reverbModRate", "10" },   { "reverbShimmer", "100" },   { "reverbLevel", "100" },
        };
        for (const auto& [id, value] : settings)
            PluginHost::setParameter (*plugin, id, value);

        // One minute is 2,880,000 samples per channel, and the same buffer is refilled for each of
        // the five minutes.
        constexpr int minute = 60 * static_cast<int> (sampleRate);
        juce::Random random (29);
        juce::AudioBuffer<float> audio (2, minute);
        std::vector<float> peaks;
        bool finite = true;
        for (int m = 0; m < 5; ++m)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < minute; ++i)
                    audio.setSample (ch, i, m < 4 ? random.nextFloat() * 2.0f - 1.0f : 0.0f);
            PluginHost::render (*plugin, audio, blockSize);
            finite = finite && allFinite (audio);
            // The peak over both channels for each minute.
            peaks.push_back (audio.getMagnitude (0, minute));
        }

        SCOPED_TRACE (juce::String ("delay ") + c.delay + " into reverb " + c.reverb);
        EXPECT_TRUE (finite);
        // +12 dBFS is 10^(12/20) ≈ 3.98 in linear gain.
        const float twelveDecibels = std::pow (10.0f, 12.0f / 20.0f);
        for (const float peak : peaks)
            EXPECT_LE (peak, twelveDecibels);
        EXPECT_LE (peaks[3], peaks[2] * 1.05f); // no longer rising under the noise
        EXPECT_LE (peaks[4], peaks[3]);         // and dying, or at least not rising, after it
    }
}
