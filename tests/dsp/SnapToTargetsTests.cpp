// An algorithm that is built, sent its settings and snapped plays its first
// sample as it will at steady state: no fade or glide from the constructor's
// defaults.

#include "EveryAlgorithm.h"
#include "SignalHelpers.h"

#include <cmath>
#include <utility>

namespace
{
using Settings = std::vector<std::pair<int, float>>;

// Prepares the algorithm and applies `settings` in order, so a later entry for the same index
// wins. With `snap`, snapToTargets() is called last so smoothed values start at their targets.
std::unique_ptr<AudioEffect> build (int effect, const Settings& settings, bool snap)
{
    auto algorithm = createEffect (effect);
    algorithm->prepare (testRate, testBlock);
    for (const auto& [index, value] : settings)
        algorithm->setParam (index, value);
    if (snap)
        algorithm->snapToTargets();
    return algorithm;
}


// Three suites over all built algorithms, delays only and reverbs only; each is instantiated at
// the end.
class Snapped : public ::testing::TestWithParam<int>
{
};
class SnappedDelay : public ::testing::TestWithParam<int>
{
};
class SnappedReverb : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST_P (Snapped, FirstBlockAlreadyObeysTheGainsAndTheSwitch)
{
    struct Case
    {
        const char* what;
        Settings settings;
        bool passesInput; // otherwise silent
    };

    // Without internalDry 0 the algorithm adds its own dry signal, so at level 0 or switched off
    // the input must come through unchanged.
    const Case cases[] = {
        { "level 0", { { EffectParam::internalDry, 0.0f }, { EffectParam::level, 0.0f } }, false },
        { "off without trails", { { EffectParam::internalDry, 0.0f }, { EffectParam::state, 0.0f } }, false },
        { "off, dry added inside", { { EffectParam::state, 0.0f } }, true },
        { "level 0, dry added inside", { { EffectParam::level, 0.0f } }, true },
    };

    for (const auto& c : cases)
    {
        auto algorithm = build (GetParam(), c.settings, true);
        // A single block of noise is compared exactly, so any gain ramp left in the first block
        // fails the test.
        const auto input = whiteNoise (testBlock, 1, 0.8);
        const auto output = render (*algorithm, input);
        EXPECT_EQ (output, c.passesInput ? input : std::vector<double> (input.size(), 0.0)) << c.what;
    }
}

TEST_P (SnappedDelay, FirstEchoComesAtTheGlidingTimeWithTheFeedbackAlreadySet)
{
    // "time" glides from the default 250 ms; snapped, the echo is at 300 ms
    // at once, and feedback 0 (down from the default half) leaves no repeat.
    auto delay = build (GetParam(),
                        { { EffectParam::internalDry, 0.0f }, { EffectParam::modDepth, 0.0f },
                          { EffectParam::time, 300.0f }, { EffectParam::feedback, 0.0f } },
                        true);
    // 40000 samples covers the first echo and a window where a second one would land.
    const auto out = render (*delay, impulse (40000));

    // 300 ms at 48 kHz is 14400 samples; the allowed 48-sample slack is 1 ms.
    EXPECT_NEAR (peakPosition (out, 0, 20000), 14400.0, 48.0);
    // From just before 28800 (a second echo at 600 ms) the energy must fall below 1e-9 of the
    // first echo's window.
    EXPECT_LT (energy (out, 28800 - 500, 40000), 1e-9 * energy (out, 14400 - 500, 14400 + 4800));
}

TEST_P (SnappedReverb, PlaysFromTheFirstSampleAsAfterSettlingOnItsSettings)
{
    const Settings settings { { EffectParam::internalDry, 0.0f }, { EffectParam::feedback, 0.9f },
                              { EffectParam::modDepth, 0.7f },    { EffectParam::tone, 0.8f },
                              { EffectParam::shimmer, 0.6f },     { EffectParam::level, 0.5f },
                              { EffectParam::lowCut, 0.3f } };
    auto snapped = build (GetParam(), settings, true);
    // Same settings with no snap. It is then run through about ten seconds of silence so its
    // smoothing settles.
    auto settled = build (GetParam(), settings, false);
    // About ten seconds, a whole number of the octave shifter's 4096-sample cycles.
    render (*settled, std::vector<double> (4096 * 120, 0.0));

    // Both LFO phases are reset to 0 so the modulation lines up between the two instances.
    for (auto* reverb : { snapped.get(), settled.get() })
        reverb->setParam (EffectParam::lfoPhase, 0.0f);
    const auto input = whiteNoise (24000, 2, 0.8);
    const auto a = render (*snapped, input);
    const auto b = render (*settled, input);

    double largest = 0.0;
    for (const double s : b)
        largest = std::max (largest, std::abs (s));
    // Guards against the comparison passing only because both outputs are silent.
    ASSERT_GT (largest, 0.01);
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR (a[i], b[i], 1e-9 * largest) << i;
}

INSTANTIATE_TEST_SUITE_P (Factory, Snapped, ::testing::ValuesIn (builtAlgorithms()), algorithmName);
INSTANTIATE_TEST_SUITE_P (Factory, SnappedDelay, ::testing::ValuesIn (builtDelays()), algorithmName);
INSTANTIATE_TEST_SUITE_P (Factory, SnappedReverb, ::testing::ValuesIn (builtReverbs()), algorithmName);
