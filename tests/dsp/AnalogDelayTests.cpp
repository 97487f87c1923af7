#include "SignalHelpers.h"
#include "delays/AnalogDelay.h"
#include "delays/BbdAnalogDelay.h"
#include "delays/ClockedResampler.h"

#include <gtest/gtest.h>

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
