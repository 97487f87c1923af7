// Every algorithm, both channels, through fixed scenarios compared against
// stored renderings. The stored files keep output samples at fixed positions
// and the RMS of every 10 ms window; both must agree within 1e-9 of full scale.
//
// - The full scenario (an impulse, noise, a loud tone, time glides and jumps,
//   a retune, LFO phase resets): work on speed must not change what anyone
//   hears.
// - Ordinary levels (pink noise at -12 dBFS RMS, then a 220 Hz tone at
//   -6 dBFS): its reference was recorded with every loop guard made the
//   identity, so it holds the loops exactly linear. Whatever guards a loop
//   against running away must leave ordinary material untouched.
//
// To record a reference again, on purpose, after a change of sound:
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

using Events = std::multimap<double, std::pair<int, float>>;

// Settings sent at the first block starting at or after a time, in seconds.
Events scenarioEvents()
{
    return {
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
}

// -12 dBFS RMS pink noise (a three-pole filter on the noise above), then a
// 220 Hz tone at -6 dBFS and the tails.
std::vector<double> ordinaryInput()
{
    std::vector<double> input (scenarioLength, 0.0);
    Noise noise;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    const int noiseEnd = static_cast<int> (1.5 * testRate), toneEnd = static_cast<int> (2.5 * testRate);
    double sum = 0.0;
    for (int n = 0; n < noiseEnd; ++n)
    {
        const double white = noise.next();
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        input[static_cast<size_t> (n)] = b0 + b1 + b2 + white * 0.1848;
        sum += input[static_cast<size_t> (n)] * input[static_cast<size_t> (n)];
    }
    const double toMinus12 = 0.25118864315095796 / std::sqrt (sum / noiseEnd);
    for (int n = 0; n < noiseEnd; ++n)
        input[static_cast<size_t> (n)] *= toMinus12;
    for (int n = noiseEnd; n < toneEnd; ++n)
        input[static_cast<size_t> (n)] = 0.5011872336272722 * std::sin (2.0 * 3.141592653589793 * 220.0 * n / testRate);
    return input;
}

struct Scenario
{
    const char* name;
    std::vector<double> (*input)();
    Events events;
    const char* referencePath;
};

std::vector<double> renderScenario (const Scenario& scenario, int effectNumber, int channel)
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

    auto samples = scenario.input();
    auto nextEvent = scenario.events.begin();
    int start = 0;
    for (int block = 0; start < scenarioLength; ++block)
    {
        for (; nextEvent != scenario.events.end() && nextEvent->first * testRate <= start; ++nextEvent)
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

std::vector<double> readReference (const char* path)
{
    std::ifstream file (path, std::ios::binary);
    std::vector<double> values;
    double value = 0.0;
    while (file.read (reinterpret_cast<char*> (&value), sizeof (value)))
        values.push_back (value);
    return values;
}

// Named in test output by its name, not its bytes.
void PrintTo (const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class SoundReference : public ::testing::TestWithParam<Scenario>
{
};

std::string scenarioName (const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }
} // namespace

TEST_P (SoundReference, EveryAlgorithmSoundsAsRecorded)
{
    const auto& scenario = GetParam();
    const auto runs = everyRun();

    if (std::getenv ("MIREVAULT_RECORD_SOUND_REFERENCE") != nullptr)
    {
        std::ofstream file (scenario.referencePath, std::ios::binary | std::ios::trunc);
        for (const auto& run : runs)
            for (const double value : fingerprint (renderScenario (scenario, run.effect, run.channel)))
                file.write (reinterpret_cast<const char*> (&value), sizeof (value));
        GTEST_SKIP() << "recorded " << scenario.referencePath;
    }

    const auto reference = readReference (scenario.referencePath);
    ASSERT_EQ (reference.size(), runs.size() * valuesPerRun) << scenario.referencePath << " does not match the scenario";

    for (size_t r = 0; r < runs.size(); ++r)
    {
        SCOPED_TRACE (std::string (effectName (runs[r].effect)) + (runs[r].channel == 0 ? ", left" : ", right"));
        const auto values = fingerprint (renderScenario (scenario, runs[r].effect, runs[r].channel));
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

INSTANTIATE_TEST_SUITE_P (Scenarios, SoundReference,
                          ::testing::Values (Scenario { "Full", scenarioInput, scenarioEvents(), MIREVAULT_SOUND_REFERENCE },
                                             Scenario { "OrdinaryLevels", ordinaryInput, {}, MIREVAULT_ORDINARY_LEVEL_REFERENCE }),
                          scenarioName);
