#include "ProcessorHelpers.h"
#include "RecordingProcessor.h"
#include "dsp/EffectParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace
{
// A processor playing only the "Digital" delay's echoes, nothing else.
std::unique_ptr<MirevaultAudioProcessor> echoOnly (float timeMs)
{
    auto processor = makePreparedProcessor (48000.0, 480);
    const std::pair<const char*, float> settings[] = {
        { "delayProgram", 6 }, { "delayFeedback", 0 }, { "delayModDepth", 0 }, { "delayLevel", 100 },
        { "reverbState", 0 },  { "trails", 0 },        { "dryState", 0 },      { "routingMode", 0 },
        { "delayTime", timeMs },
    };
    for (const auto& [id, value] : settings)
        setValue (*processor, id, value);
    return processor;
}

// Feeds a click at the start and returns where the largest output sample of each channel lands.
std::pair<int, int> echoPositions (MirevaultAudioProcessor& processor, int blocks)
{
    juce::MidiBuffer midi;
    std::pair<int, int> at { -1, -1 };
    float left = 0.0f, right = 0.0f;
    for (int n = 0; n < blocks; ++n)
    {
        juce::AudioBuffer<float> block (2, 480);
        block.clear();
        if (n == 0)
        {
            block.setSample (0, 0, 1.0f);
            block.setSample (1, 0, 1.0f);
        }
        processor.processBlock (block, midi);
        for (int i = 0; i < 480; ++i)
        {
            const auto track = [&] (int ch, float& loudest, int& position)
            {
                if (std::abs (block.getSample (ch, i)) > loudest)
                {
                    loudest = std::abs (block.getSample (ch, i));
                    position = n * 480 + i;
                }
            };
            track (0, left, at.first);
            track (1, right, at.second);
        }
    }
    return at;
}
} // namespace

TEST (Forwarding, AProgramChangeTakesTheCurrentTimeAtOnce)
{
    // The new algorithm starts at 100 ms, not at its own 250 ms default gliding down.
    auto processor = echoOnly (100.0f);
    setValue (*processor, "delayProgram", 6.0f); // unchanged: no rebuild
    setValue (*processor, "delayProgram", 1.0f);
    setValue (*processor, "delayProgram", 6.0f);
    const auto [left, right] = echoPositions (*processor, 30);
    EXPECT_NEAR (left, 4800, 2);
    EXPECT_NEAR (right, 4800, 2);
}

TEST (Forwarding, ALaterTimeChangeGlides)
{
    auto processor = echoOnly (100.0f);
    echoPositions (*processor, 20);
    setValue (*processor, "delayTime", 1000.0f);
    // After 100 ms of a glide toward 1 s the time is still far from both ends.
    const auto [left, right] = echoPositions (*processor, 60);
    EXPECT_GT (left, 4800 + 480);
    EXPECT_LT (left, 48000);
    EXPECT_EQ (left, right);
}

namespace
{
// Where the largest output of each channel lands after a click, for clicks
// sent every `spacing` samples: the echo time as the modulation moves it.
std::pair<std::vector<int>, std::vector<int>> echoTimesOverTime (MirevaultAudioProcessor& processor, int clicks, int spacing)
{
    std::pair<std::vector<int>, std::vector<int>> times;
    for (int k = 0; k < clicks; ++k)
    {
        const auto [left, right] = echoPositions (processor, spacing / 480);
        times.first.push_back (left);
        times.second.push_back (right);
    }
    return times;
}
} // namespace

TEST (Forwarding, TheRightChainModulatesAQuarterCycleApart)
{
    // A 4 s modulation cycle sampled every 200 ms: 20 echoes a cycle.
    auto processor = echoOnly (100.0f);
    setValue (*processor, "delayModDepth", 100.0f);
    setValue (*processor, "delayModRate", 0.25f);
    const auto [left, right] = echoTimesOverTime (*processor, 60, 9600);

    const auto [lowest, highest] = std::minmax_element (left.begin() + 10, left.end());
    const int spread = *highest - *lowest;
    ASSERT_GT (spread, 20); // the echo time really moves

    // The right channel runs a quarter cycle (five clicks) ahead of the left, not behind and not in step.
    const auto mismatch = [&] (int shift)
    {
        int worst = 0;
        for (int k = 10; k + 10 < 60; ++k)
            worst = std::max (worst, std::abs (right[static_cast<size_t> (k)] - left[static_cast<size_t> (k + shift)]));
        return worst;
    };
    EXPECT_LE (mismatch (5), spread / 10);
    EXPECT_GT (mismatch (0), spread / 2);
    EXPECT_GT (mismatch (-5), spread / 2);
}

TEST (Forwarding, TempoSyncAloneChangesNothingAudible)
{
    auto a = echoOnly (100.0f), b = echoOnly (100.0f);
    setValue (*b, "tempoSync", 1.0f); // no play head: nothing to follow
    EXPECT_EQ (echoPositions (*a, 30), echoPositions (*b, 30));
    EXPECT_FLOAT_EQ (valueOf (*b, "delayTime"), 100.0f);
}

namespace
{
class FixedTempo : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (120.0);
        return position;
    }
};
} // namespace

TEST (Forwarding, TheSyncedTimeIsWhereTheEchoLands)
{
    auto processor = echoOnly (100.0f);
    FixedTempo tempo;
    processor->setPlayHead (&tempo);
    setValue (*processor, "subdivision", 1.0f); // an eighth at 120 BPM: 250 ms
    setValue (*processor, "tempoSync", 1.0f);
    echoPositions (*processor, 500); // the glide from 100 to 250 ms settles
    const auto [left, right] = echoPositions (*processor, 30);
    EXPECT_NEAR (left, 12000, 2);
    EXPECT_NEAR (right, 12000, 2);
    processor->setPlayHead (nullptr);
}

namespace
{
using Call = RecordingProcessor::Call;

// The algorithms built at prepare: left delay, right delay, left reverb, right reverb.
enum Instance
{
    leftDelay = 1,
    rightDelay,
    leftReverb,
    rightReverb
};

std::unique_ptr<RecordingProcessor> recordingProcessor()
{
    auto processor = std::make_unique<RecordingProcessor>();
    processor->setRateAndBufferSizeDetails (48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    processor->takeCalls();
    return processor;
}
} // namespace

TEST (Forwarding, EveryParameterReachesItsAlgorithmsScaled)
{
    struct Case
    {
        const char* id;
        float value;
        std::vector<Call> expected;
    };

    using P = EffectParam::Index;
    const auto both = [] (int first, int index, float value) { return std::vector<Call> { { first, index, value }, { first + 1, index, value } }; };

    const std::vector<Case> cases = {
        { "delayState", 0, both (leftDelay, P::state, 0) },
        { "delayTime", 730, both (leftDelay, P::time, 730) },
        { "delayFeedback", 30, both (leftDelay, P::feedback, 0.3f) },
        { "delayTone", 71, both (leftDelay, P::tone, 0.71f) },
        { "delayModDepth", 12, both (leftDelay, P::modDepth, 0.12f) },
        { "delayModRate", 6.5f, both (leftDelay, P::modRate, 6.5f) },
        { "delayLevel", 99, both (leftDelay, P::level, 0.99f) },
        { "subdivision", 7, {} },
        { "tempoSync", 1, {} },
        { "reverbState", 0, both (leftReverb, P::state, 0) },
        { "reverbFeedback", 3, both (leftReverb, P::feedback, 0.03f) },
        { "reverbTone", 64, both (leftReverb, P::tone, 0.64f) },
        { "reverbModDepth", 100, both (leftReverb, P::modDepth, 1.0f) },
        { "reverbModRate", 0.2f, both (leftReverb, P::modRate, 0.2f) },
        { "reverbShimmer", 17, both (leftReverb, P::shimmer, 0.17f) },
        { "reverbLevel", 0, both (leftReverb, P::level, 0) },
        { "dryState", 0, {} },
        { "routingMode", 2, {} },
        { "trails", 0,
          { { leftDelay, P::trails, 0 }, { rightDelay, P::trails, 0 }, { leftReverb, P::trails, 0 }, { rightReverb, P::trails, 0 } } },
    };

    auto processor = recordingProcessor();
    for (const auto& c : cases)
    {
        setValue (*processor, c.id, c.value);
        const auto calls = processor->takeCalls();
        ASSERT_EQ (calls.size(), c.expected.size()) << c.id;
        for (size_t i = 0; i < calls.size(); ++i)
        {
            EXPECT_EQ (calls[i].instance, c.expected[i].instance) << c.id;
            EXPECT_EQ (calls[i].index, c.expected[i].index) << c.id;
            EXPECT_FLOAT_EQ (calls[i].value, c.expected[i].value) << c.id;
        }
    }
}

// A new algorithm hears every current value, then its switches and its
// modulation phase, before it plays its first block; after it is in place it
// only ever hears the same values again.
TEST (Forwarding, ANewAlgorithmIsSetUpCompletelyBeforeItPlays)
{
    using P = EffectParam::Index;
    auto processor = recordingProcessor();
    const std::pair<const char*, float> settings[] = {
        { "delayTime", 730 }, { "delayFeedback", 30 }, { "delayTone", 71 }, { "delayModDepth", 12 },
        { "delayModRate", 6.5f }, { "delayLevel", 99 }, { "trails", 0 }, { "delayState", 0 },
    };
    for (const auto& [id, value] : settings)
        setValue (*processor, id, value);
    processor->takeCalls();

    setValue (*processor, "delayProgram", 4.0f);
    juce::AudioBuffer<float> block (2, 512);
    block.clear();
    juce::MidiBuffer midi;
    processor->processBlock (block, midi);
    const auto calls = processor->takeCalls();
    ASSERT_EQ (processor->numBuilt(), 6);

    // Scaled in single precision, as the parameters hold them.
    const auto percent = [&] (const char* id) { return valueOf (*processor, id) / 100.0f; };
    const std::vector<std::pair<int, float>> setUp = {
        { P::state, 0 },
        { P::timeImmediate, valueOf (*processor, "delayTime") },
        { P::feedback, percent ("delayFeedback") },
        { P::tone, percent ("delayTone") },
        { P::modDepth, percent ("delayModDepth") },
        { P::modRate, valueOf (*processor, "delayModRate") },
        { P::level, percent ("delayLevel") },
        { P::internalDry, 0 },
        { P::trails, 0 },
    };

    for (const int instance : { 5, 6 })
    {
        SCOPED_TRACE (instance);
        std::vector<std::pair<int, float>> heard;
        for (const auto& call : calls)
            if (call.instance == instance)
                heard.emplace_back (call.index, call.value);

        auto expected = setUp;
        if (instance == 6)
            expected.emplace_back (P::channel, 1.0f);
        expected.emplace_back (P::lfoPhase, 0.0f);

        ASSERT_GE (heard.size(), expected.size());
        const std::vector<std::pair<int, float>> first (heard.begin(), heard.begin() + static_cast<long> (expected.size()));
        EXPECT_EQ (first, expected);

        std::map<int, float> values (expected.begin(), expected.end());
        values[P::time] = valueOf (*processor, "delayTime");
        for (size_t i = expected.size(); i < heard.size(); ++i)
        {
            if (heard[i].first != RecordingProcessor::processed)
            {
                EXPECT_EQ (values.at (heard[i].first), heard[i].second) << "index " << heard[i].first;
            }
        }
        EXPECT_EQ (heard.back().first, RecordingProcessor::processed);
    }

    // The reverb of each chain keeps its modulation running through a delay
    // change: restarting it would jump its modulated delay, a click.
    const auto phaseResets = std::count_if (calls.begin(), calls.end(), [] (const Call& call)
                                            { return (call.instance == leftReverb || call.instance == rightReverb) && call.index == P::lfoPhase; });
    EXPECT_EQ (phaseResets, 0);
}

// Whatever the new algorithm's own defaults, it plays the current settings
// from its first block: nothing sounds where the settings are silent.
TEST (Forwarding, AProgramChangeIsSilentWhereTheSettingsAre)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> settings;
    };

    const Case cases[] = {
        { "both levels at zero, dry off", { { "delayLevel", 0 }, { "reverbLevel", 0 }, { "dryState", 0 } } },
        { "both effects off without trails, dry off",
          { { "trails", 0 }, { "delayState", 0 }, { "reverbState", 0 }, { "dryState", 0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto processor = makePreparedProcessor (48000.0, 512);
        for (const auto& [id, value] : c.settings)
            setValue (*processor, id, value);

        juce::MidiBuffer midi;
        juce::Random random (5);
        float loudest = 0.0f;
        for (int n = 0; n < 140; ++n)
        {
            if (n >= 20 && n % 10 == 0)
            {
                const int change = (n - 20) / 10;
                setValue (*processor, change % 2 == 0 ? "delayProgram" : "reverbProgram",
                          change % 2 == 0 ? static_cast<float> (1 + (change / 2) % 6) : static_cast<float> (7 + (change / 2) % 5));
            }
            juce::AudioBuffer<float> block (2, 512);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    block.setSample (ch, i, random.nextFloat() - 0.5f);
            processor->processBlock (block, midi);
            if (n >= 20)
                loudest = std::max (loudest, block.getMagnitude (0, 512));
        }
        EXPECT_LT (loudest, 1e-4f);
    }
}
