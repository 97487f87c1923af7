// getTailSeconds: how long an algorithm keeps sounding once its input stops,
// down to 90 dB below what caused it.

#include "EveryAlgorithm.h"
#include "SignalHelpers.h"
#include "delays/DigitalDelay.h"
#include "dsp/TailLength.h"

#include <cmath>
#include <limits>
#include <random>
#include <utility>

namespace
{
using Settings = std::vector<std::pair<int, float>>;

// internalDry is set to 0 before the case's own settings, so the tail measured is the effect
// alone; snapping makes the first sample play at the targets.
std::unique_ptr<AudioEffect> build (int effect, const Settings& settings)
{
    auto algorithm = createEffect (effect);
    algorithm->prepare (testRate, testBlock);
    algorithm->setParam (EffectParam::internalDry, 0.0f);
    for (const auto& [index, value] : settings)
        algorithm->setParam (index, value);
    algorithm->snapToTargets();
    return algorithm;
}

double largest (const std::vector<double>& samples, size_t from, size_t to)
{
    double result = 0.0;
    // The `to` bound is clamped to the vector's size, so callers may pass an end past the output.
    for (size_t i = from; i < std::min (to, samples.size()); ++i)
        result = std::max (result, std::abs (samples[i]));
    return result;
}

// Seconds from `from` to the last sample at or above `floor`.
double lastAbove (const std::vector<double>& samples, size_t from, double floor)
{
    // If no sample reaches `floor`, the result is 0 seconds.
    size_t last = from;
    for (size_t i = from; i < samples.size(); ++i)
        if (std::abs (samples[i]) >= floor)
            last = i;
    return static_cast<double> (last - from) / testRate;
}

size_t samplesOf (double seconds) { return static_cast<size_t> (seconds * testRate); }

class TailOfEveryAlgorithm : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST (TailLength, DigitalRepeatsLastUntilTheirGainHasFallen90Decibels)
{
    struct Case
    {
        float timeMs, feedback;
    };

    // Three delay-time and feedback pairs, each checked against the closed-form tail and against a
    // render.
    for (const auto& c : { Case { 100.0f, 0.5f }, Case { 37.0f, 0.8f }, Case { 400.0f, 0.25f } })
    {
        DigitalDelay delay;
        setUpQuiet (delay, c.timeMs, c.feedback);
        const double period = c.timeMs / 1000.0;
        // The n-th repeat has gain feedback^(n−1) and comes at n periods; 10^−4.5 is −90 dB. For
        // 100 ms at 0.5: ln(10^−4.5) / ln 0.5 ≈ 14.95, plus 1 gives 15.95 periods, or 1.595 s.
        const double expected = period * (1.0 + std::log (std::pow (10.0, -4.5)) / std::log (static_cast<double> (c.feedback)));
        const double tail = delay.getTailSeconds();
        EXPECT_NEAR (tail, expected, 1e-9) << c.timeMs << " ms, feedback " << c.feedback;

        const auto out = render (delay, impulse (samplesOf (tail + 0.5)));
        // The first echo's peak is searched up to one period plus 100 samples.
        const double firstEcho = largest (out, 0, samplesOf (period) + 100);
        EXPECT_LT (largest (out, samplesOf (tail), out.size()), tailFloor * firstEcho);                   // gone after it
        // Within the last period before the reported tail, a repeat must still be above the floor,
        // so the estimate is not far too long.
        EXPECT_GT (largest (out, samplesOf (tail - period), samplesOf (tail)), tailFloor * firstEcho); // not long before
    }
}

TEST (TailLength, IsInfiniteWhileALoopSustains)
{
    struct Case
    {
        int effect;
        Settings settings;
        bool sustains;
    };

    // Each case states whether getTailSeconds() must be infinite. The last hall case turns freeze
    // on and off again in one build.
    const Case cases[] = {
        { Processor::digital, { { EffectParam::feedback, 1.0f } }, true },
        { Processor::analog, { { EffectParam::feedback, 1.0f } }, true }, // its loop peaks above unity
        { Processor::multiheadTape, { { EffectParam::feedback, 1.0f } }, true },
        { Processor::hall, { { EffectParam::feedback, 1.0f } }, true },
        { Processor::hall, { { EffectParam::feedback, 0.2f }, { EffectParam::freeze, 1.0f } }, true },
        { Processor::plate, { { EffectParam::feedback, 0.2f }, { EffectParam::freeze, 1.0f } }, true },
        { Processor::shimmer, { { EffectParam::feedback, 1.0f } }, true },
        { Processor::digital, { { EffectParam::feedback, 0.99f } }, false },
        { Processor::bbdAnalog, { { EffectParam::feedback, 1.0f } }, false },
        { Processor::room, { { EffectParam::feedback, 1.0f } }, false },
        { Processor::spring, { { EffectParam::freeze, 1.0f } }, false }, // freeze is only the longest decay
        { Processor::hall, { { EffectParam::freeze, 1.0f }, { EffectParam::freeze, 0.0f } }, false },
    };

    for (const auto& c : cases)
    {
        const auto algorithm = build (c.effect, c.settings);
        // Failures are labelled with the effect name and the case's index.
        EXPECT_EQ (std::isinf (algorithm->getTailSeconds()), c.sustains) << effectName (c.effect) << " " << &c - cases;
    }
}

TEST (TailLength, SwitchedOffWithoutTrailsTheOutputFadeEndsIt)
{
    const auto playing = []
    {
        // Full feedback with a 50 ms loop; one second of 440 Hz keeps the loop filled before
        // switching off.
        auto delay = build (Processor::digital, { { EffectParam::feedback, 1.0f }, { EffectParam::timeImmediate, 50.0f } });
        render (*delay, sine (48000, 440.0));
        return delay;
    };

    auto withTrails = playing();
    // With trails on, switching off leaves the loop running, so the tail stays infinite.
    withTrails->setParam (EffectParam::trails, 1.0f);
    withTrails->setParam (EffectParam::state, 0.0f);
    EXPECT_TRUE (std::isinf (withTrails->getTailSeconds()));

    auto faded = playing();
    faded->setParam (EffectParam::state, 0.0f);
    const double tail = faded->getTailSeconds();
    // The expected tail is the number of samples for which a 0.999 per-sample fade needs to reach
    // tailFloor, divided by the rate.
    EXPECT_NEAR (tail, std::log (tailFloor) / std::log (0.999) / testRate, 1e-9); // about 0.22 s

    const auto out = render (*faded, std::vector<double> (samplesOf (tail + 0.2), 0.0));
    // The reference level is the largest sample in the first 2400 samples after switching off.
    const double before = largest (out, 0, 2400);
    EXPECT_LT (largest (out, samplesOf (tail), out.size()), tailFloor * before);
    // Twenty milliseconds before the reported end the fade is still above half the floor, so the
    // report is not much too long.
    EXPECT_GT (largest (out, samplesOf (tail - 0.02), samplesOf (tail)), 0.5 * tailFloor * before);
}

TEST_P (TailOfEveryAlgorithm, EndsBelowTheFloorByTheReportedTimeAndNotLongBefore)
{
    // Two settings, the second on the right channel with stereoOffset and heavier feedback and
    // shimmer.
    const Settings settings[] = {
        { { EffectParam::feedback, 0.3f }, { EffectParam::tone, 1.0f }, { EffectParam::timeImmediate, 150.0f },
          { EffectParam::modDepth, 0.5f }, { EffectParam::shimmer, 0.5f } },
        { { EffectParam::feedback, 0.7f }, { EffectParam::tone, 0.3f }, { EffectParam::timeImmediate, 60.0f },
          { EffectParam::modDepth, 0.2f }, { EffectParam::shimmer, 1.0f }, { EffectParam::channel, 1.0f },
          { EffectParam::stereoOffset, 1.0f } },
    };

    for (const auto& setting : settings)
    {
        auto algorithm = build (GetParam(), setting);
        const double tail = algorithm->getTailSeconds();
        ASSERT_TRUE (std::isfinite (tail));

        // A fixed seed makes the noise burst the same on every run.
        std::mt19937 random (5);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        const size_t burst = 2400;
        // The render runs one second past the reported tail, so a late sample would still be seen.
        std::vector<double> input (samplesOf (tail + 1.0), 0.0);
        for (size_t i = 0; i < burst; ++i)
            input[i] = noise (random);

        // Measured from the end of the 2400-sample burst, against the absolute tailFloor.
        const double actual = lastAbove (render (*algorithm, input), burst, tailFloor);
        EXPECT_LE (actual, tail) << "setting " << &setting - settings;
        // The actual tail must exceed half the reported one, so the estimate is not wildly long.
        EXPECT_GT (actual, 0.5 * tail) << "setting " << &setting - settings;
    }
}

// One instance of the suite per built algorithm, named by algorithmName.
INSTANTIATE_TEST_SUITE_P (Factory, TailOfEveryAlgorithm, ::testing::ValuesIn (builtAlgorithms()), algorithmName);
