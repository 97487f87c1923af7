// Every algorithm, both channels, through one fixed scenario (an impulse,
// noise, a loud tone, time glides and jumps, a retune, LFO phase resets),
// compared against a stored rendering: work on speed must not change what
// anyone hears. The stored file keeps output samples at fixed positions and
// the RMS of every 10 ms window; both must agree within 1e-9 of full scale.
//
// To record the reference again, on purpose, after a change of sound:
//   MIREVAULT_RECORD_SOUND_REFERENCE=1 mirevault_dsp_tests --gtest_filter='SoundReference*'

#include "EveryAlgorithm.h"
#include "SignalHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace
{
constexpr int scenarioLength = 3 * 48000;
constexpr int samplePositionCount = 128;
constexpr int samplePositionStep = scenarioLength / samplePositionCount;
constexpr int windowLength = 480; // 10 ms
constexpr int windowCount = scenarioLength / windowLength;
constexpr size_t valuesPerRun = samplePositionCount + windowCount;
constexpr double tolerance = 1.0e-9;

// Block sizes the host uses in turn, none larger than the prepared one.
constexpr int blockSizes[] = { 256, 97, 512, 160 };

// A repeatable noise source whose sequence does not depend on the library.
struct Noise
{
    std::uint64_t state = 0x2545f4914f6cdd1dULL;
    double next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double> (state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }
};

std::vector<double> scenarioInput()
{
    std::vector<double> input (scenarioLength, 0.0);
    Noise noise;
    input[0] = 1.0;
    const auto at = [] (double seconds) { return static_cast<int> (seconds * testRate); };
    for (int n = at (0.1); n < at (0.6); ++n)
        input[static_cast<size_t> (n)] = 0.5 * noise.next();
    for (int n = at (0.9); n < at (1.3); ++n)
        input[static_cast<size_t> (n)] = 1.5 * std::sin (2.0 * 3.141592653589793 * 220.0 * n / testRate);
    for (int n = at (2.0); n < at (2.2); ++n)
        input[static_cast<size_t> (n)] = 0.05 * noise.next();
    return input;
}

// Settings sent at the first block starting at or after a time, in seconds.
const std::multimap<double, std::pair<int, float>>& scenarioEvents()
{
    static const std::multimap<double, std::pair<int, float>> events {
        { 0.7, { EffectParam::time, 120.0f } },           // a glide down
        { 1.0, { EffectParam::modRate, 4.5f } },          // a retune
        { 1.0, { EffectParam::modDepth, 1.0f } },
        { 1.5, { EffectParam::lfoPhase, 0.3f } },         // a phase reset
        { 1.8, { EffectParam::time, 650.0f } },           // a glide up
        { 1.8, { EffectParam::feedback, 0.8f } },
        { 1.8, { EffectParam::tone, 0.3f } },
        { 2.4, { EffectParam::timeImmediate, 200.0f } },  // a jump
        { 2.6, { EffectParam::lfoPhase, 0.0f } },
        { 2.6, { EffectParam::shimmer, 1.0f } },
    };
    return events;
}

std::vector<double> renderScenario (int effectNumber, int channel)
{
    auto effect = createEffect (effectNumber);
    effect->prepare (testRate, 512);
    effect->setParam (EffectParam::channel, static_cast<float> (channel));
    effect->setParam (EffectParam::internalDry, 0.0f);
    effect->setParam (EffectParam::state, 1.0f);
    effect->setParam (EffectParam::stereoOffset, 1.0f);
    effect->setParam (EffectParam::timeImmediate, 300.0f);
    effect->setParam (EffectParam::feedback, 0.6f);
    effect->setParam (EffectParam::tone, 0.6f);
    effect->setParam (EffectParam::modDepth, 0.7f);
    effect->setParam (EffectParam::modRate, 1.3f);
    effect->setParam (EffectParam::shimmer, 0.5f);
    effect->setParam (EffectParam::level, 1.0f);
    effect->snapToTargets();

    auto samples = scenarioInput();
    auto nextEvent = scenarioEvents().begin();
    int start = 0;
    for (int block = 0; start < scenarioLength; ++block)
    {
        for (; nextEvent != scenarioEvents().end() && nextEvent->first * testRate <= start; ++nextEvent)
            effect->setParam (nextEvent->second.first, nextEvent->second.second);

        const int count = std::min (blockSizes[block % std::size (blockSizes)], scenarioLength - start);
        effect->process (samples.data() + start, count);
        start += count;
    }
    return samples;
}

// The stored values of one run: samples at fixed positions, then window RMS.
std::vector<double> fingerprint (const std::vector<double>& output)
{
    std::vector<double> values;
    values.reserve (valuesPerRun);
    for (int i = 0; i < samplePositionCount; ++i)
        values.push_back (output[static_cast<size_t> (i * samplePositionStep + 37)]);
    for (int w = 0; w < windowCount; ++w)
    {
        double sum = 0.0;
        for (int n = 0; n < windowLength; ++n)
            sum += output[static_cast<size_t> (w * windowLength + n)] * output[static_cast<size_t> (w * windowLength + n)];
        values.push_back (std::sqrt (sum / windowLength));
    }
    return values;
}

struct Run
{
    int effect, channel;
};

std::vector<Run> everyRun()
{
    std::vector<Run> runs;
    for (const int effect : builtAlgorithms())
        for (const int channel : { 0, 1 })
            runs.push_back ({ effect, channel });
    return runs;
}

const char* const referencePath = MIREVAULT_SOUND_REFERENCE;

std::vector<double> readReference()
{
    std::ifstream file (referencePath, std::ios::binary);
    std::vector<double> values;
    double value = 0.0;
    while (file.read (reinterpret_cast<char*> (&value), sizeof (value)))
        values.push_back (value);
    return values;
}
} // namespace

TEST (SoundReference, EveryAlgorithmSoundsAsRecorded)
{
    const auto runs = everyRun();

    if (std::getenv ("MIREVAULT_RECORD_SOUND_REFERENCE") != nullptr)
    {
        std::ofstream file (referencePath, std::ios::binary | std::ios::trunc);
        for (const auto& run : runs)
            for (const double value : fingerprint (renderScenario (run.effect, run.channel)))
                file.write (reinterpret_cast<const char*> (&value), sizeof (value));
        GTEST_SKIP() << "recorded " << referencePath;
    }

    const auto reference = readReference();
    ASSERT_EQ (reference.size(), runs.size() * valuesPerRun) << referencePath << " does not match the scenario";

    for (size_t r = 0; r < runs.size(); ++r)
    {
        SCOPED_TRACE (std::string (effectName (runs[r].effect)) + (runs[r].channel == 0 ? ", left" : ", right"));
        const auto values = fingerprint (renderScenario (runs[r].effect, runs[r].channel));
        double worst = 0.0;
        size_t worstIndex = 0;
        for (size_t i = 0; i < valuesPerRun; ++i)
        {
            const double difference = std::abs (values[i] - reference[r * valuesPerRun + i]);
            if (! (difference <= worst))
            {
                worst = difference;
                worstIndex = i;
            }
        }
        EXPECT_LE (worst, tolerance) << (worstIndex < samplePositionCount ? "sample " : "window ")
                                     << (worstIndex < samplePositionCount ? worstIndex : worstIndex - samplePositionCount);
    }
}
