#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST (Forwarding, TheRightChainModulatesAQuarterCycleApart)
{
    auto processor = echoOnly (100.0f);
    setValue (*processor, "delayModDepth", 100.0f);
    setValue (*processor, "delayModRate", 0.5f);
    echoPositions (*processor, 40);
    const auto [left, right] = echoPositions (*processor, 30);
    EXPECT_NE (left, right);
}

TEST (Forwarding, TempoSyncAloneChangesNothingAudible)
{
    auto a = echoOnly (100.0f), b = echoOnly (100.0f);
    setValue (*b, "tempoSync", 1.0f); // no play head: nothing to follow
    EXPECT_EQ (echoPositions (*a, 30), echoPositions (*b, 30));
    EXPECT_FLOAT_EQ (valueOf (*b, "delayTime"), 100.0f);
}
