#include "SignalHelpers.h"
#include "delays/AnalogDelay.h"
#include "delays/BbdAnalogDelay.h"
#include "delays/ClockedResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
// How many times the held value changes over `samples` of noise at the given clock.
int heldValueChanges (double clock, int samples)
{
    ClockedResampler resampler;
    resampler.prepare (48000.0);
    resampler.setClock (clock);
    double previous = 0.0;
    int changes = 0;
    for (int i = 0; i < samples; ++i)
    {
        const double held = resampler.process (std::sin (0.37 * i) + 0.5 * std::sin (1.91 * i));
        changes += held != previous ? 1 : 0;
        previous = held;
    }
    return changes;
}
} // namespace

TEST (ClockedResampler, PassesTheSignalAtFullClockAndHoldsItAtLowerClocks)
{
    ClockedResampler resampler;
    resampler.prepare (48000.0);
    for (int i = 0; i < 100; ++i)
    {
        const double x = std::sin (0.3 * i);
        ASSERT_DOUBLE_EQ (resampler.process (x), x);
    }

    EXPECT_NEAR (heldValueChanges (5800.0, 48000), 5800, 2);   // every 8.3 samples
    EXPECT_EQ (heldValueChanges (16000.0, 48000), 16000);      // every third sample
}

TEST (AnalogDelay, ClockFollowsOnlyAGlidingTime)
{
    DelayProbe<AnalogDelay> delay;
    delay.prepare (testRate, testBlock);
    delay.setParam (EffectParam::timeImmediate, 1000.0f);
    render (delay, std::vector<double> (4800, 0.0));
    EXPECT_EQ (delay.getResampler().step, 1.0); // no glide yet: the construction clock

    delay.setParam (EffectParam::time, 2000.0f);
    render (delay, std::vector<double> (48000 * 12, 0.0));
    const double clock = 12741.2 - 6941.200000000001 * (delay.currentTime() / 2000.0);
    EXPECT_NEAR (delay.currentTime(), 2000.0, 5.0);
    EXPECT_DOUBLE_EQ (delay.getResampler().step, clock / testRate);
    EXPECT_NEAR (delay.getResampler().step, 5800.0 / 48000.0, 0.001);
}

TEST (AnalogDelay, EchoesAtTheSetTimeWithTheLoopDarkeningEachPass)
{
    AnalogDelay delay;
    setUpQuiet (delay, 100.0f, 1.0f);
    std::vector<double> input (5 * 4800, 0.0);
    for (int i = 0; i < 480; ++i)
        input[static_cast<size_t> (i)] = 0.5 * std::sin (0.6 * i) * std::sin (3.14159 * i / 480.0);
    const auto out = render (delay, input);

    EXPECT_LT (energy (out, 600, 4700), 1e-6 * energy (out, 4800, 5400));
    EXPECT_GT (energy (out, 4800, 5400), 0.0);
    EXPECT_LT (energy (out, 9600, 10200), energy (out, 4800, 5400)); // 0.9 and the low-passes per pass
}

TEST (AnalogDelay, SaturatesInsteadOfRunningAwayAtFullFeedback)
{
    // The loop's resonant low-passes give it a gain of about 1.09 near 1.4 kHz at 100 %.
    AnalogDelay delay;
    setUpQuiet (delay, 400.0f, 1.0f);
    std::vector<double> burst (48000 * 60, 0.0);
    for (int i = 0; i < 4800; ++i)
        burst[static_cast<size_t> (i)] = 0.5 * std::sin (2.0 * 3.141592653589793 * 1395.0 * i / testRate);
    const auto out = render (delay, burst);
    double late = 0.0;
    for (size_t i = out.size() - 48000; i < out.size(); ++i)
        late = std::max (late, std::abs (out[i]));
    EXPECT_GT (late, 0.1); // it rings on, as the circuit does
    EXPECT_LT (late, 10.0);
}

// One pass through the delay is linear even for a full-scale tone the +15 dB
// pre-emphasis lifts far beyond full scale: the echo of a -1 dBFS 2 kHz tone
// is exactly 100 times that of the same tone 40 dB lower, so its level is
// the linear response and no harmonic stands within 100 dB of it.
TEST (AnalogDelay, OnePassIsLinearAtFullScale)
{
    const auto echoOf = [] (double amplitude)
    {
        AnalogDelay delay;
        setUpQuiet (delay, 100.0f, 0.0f);
        return render (delay, sine (48000, 2000.0, amplitude));
    };
    const auto loud = echoOf (0.8912509381337456), quiet = echoOf (0.008912509381337456);

    // From 200 ms into the echo: the input gate opens sooner for the louder
    // tone, and the very low DC blockers take that long to forget it.
    double peak = 0.0, distortion = 0.0;
    for (size_t i = 4800 + 9600; i < loud.size(); ++i)
    {
        peak = std::max (peak, std::abs (loud[i]));
        distortion = std::max (distortion, std::abs (loud[i] - 100.0 * quiet[i]));
    }
    EXPECT_GT (peak, 0.1);
    EXPECT_LT (distortion, 1e-5 * peak) << "distortion at " << 20.0 * std::log10 (distortion / peak) << " dB";
}

// The guard on a loop opens wide while its gain cannot reach one and closes
// on full scale as the gain reaches it, moving steadily in between.
TEST (LoopLimit, OpensBelowNinetyPercentAndClosesOnFullScaleAtUnityGain)
{
    const std::pair<double, double> kneeForGain[] = {
        { 0.0, 16.0 }, { 0.5, 16.0 }, { 0.9, 16.0 }, { 0.95, 8.5 }, { 1.0, 1.0 }, { 1.2, 1.0 },
    };
    for (const auto& [gain, knee] : kneeForGain)
        EXPECT_DOUBLE_EQ (LoopLimit::forGain (gain).knee, knee) << "gain " << gain;

    for (double gain = 0.0; gain < 1.1; gain += 0.01)
        EXPECT_GE (LoopLimit::forGain (gain).knee, LoopLimit::forGain (gain + 0.01).knee) << "gain " << gain;

    const auto open = LoopLimit::forGain (0.6), closed = LoopLimit::forGain (1.0);
    for (const double x : { 0.0, 0.7, -3.9, 15.99, -16.0 })
        EXPECT_EQ (open (x), x);
    EXPECT_LE (open (1e9), 32.0);
    EXPECT_EQ (closed (-0.99), -0.99);
    EXPECT_LE (closed (1e9), 2.0);
}

TEST (SoftLimit, IsTransparentUpToFullScaleAndBoundedAbove)
{
    for (const double x : { 0.0, 0.3, -0.99, 1.0, -1.0 })
        EXPECT_EQ (softLimit (x), x);
    EXPECT_NEAR (softLimit (1.001), 1.001, 1e-6);
    EXPECT_LE (softLimit (1e9), 2.0);
    EXPECT_GE (softLimit (-1e9), -2.0);
    EXPECT_EQ (softLimit (-3.0), -softLimit (3.0));
}

TEST (BbdAnalogDelay, InvertsEveryRepeat)
{
    BbdAnalogDelay delay;
    setUpQuiet (delay, 100.0f, 0.5f);
    std::vector<double> input (3 * 4800, 0.0);
    for (int i = 0; i < 240; ++i)
        input[static_cast<size_t> (i)] = 0.5 * std::sin (3.14159 * i / 240.0); // a smooth positive bump
    const auto out = render (delay, input);

    const auto sum = [&] (size_t from, size_t to)
    {
        double total = 0.0;
        for (size_t i = from; i < to; ++i)
            total += out[i];
        return total;
    };
    EXPECT_LT (sum (4800, 5400), -1.0);  // the first repeat is upside down
    EXPECT_GT (sum (9600, 10200), 0.1);  // the second the right way up again
}

TEST (BbdAnalogDelay, ClockRunsAtOneThirdOfTheRateAfterAGlideBelow350Ms)
{
    DelayProbe<BbdAnalogDelay> delay;
    delay.prepare (testRate, testBlock);
    delay.setParam (EffectParam::timeImmediate, 250.0f);
    delay.setParam (EffectParam::time, 300.0f);
    render (delay, std::vector<double> (4800, 0.0));
    EXPECT_DOUBLE_EQ (delay.getResampler().step, 16000.0 / 48000.0);

    delay.setParam (EffectParam::time, 2000.0f);
    render (delay, std::vector<double> (48000 * 12, 0.0));
    EXPECT_NEAR (delay.getResampler().step, 11000.0 / 48000.0, 0.001);
}
