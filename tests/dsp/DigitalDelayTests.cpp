/*
 * Tests DigitalDelay through the helpers from SignalHelpers.h: repeat timing and feedback scaling,
 * time glides and clamping, LFO modulation per channel, the tone control, and the reverse, swell,
 * ducking and stereo-offset stages. Many tests render two identical delays, one with a stage
 * switched on, so the gating and filtering they share cancel out of the comparison. Sample counts
 * assume 48 kHz: 4800 samples are 100 ms and 19200 are 400 ms.
 */
#include "SignalHelpers.h"
#include "delays/DigitalDelay.h"
#include "dsp/Reverse.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (DigitalDelay, RepeatsAnImpulseEveryDelayTimeScaledByTheFeedback)
{
    // Repeats are 19200 samples apart, so the energy ratio between neighbouring repeats is
    // feedback squared: 0.25 for 0.5, and 1 for full feedback.
    for (const float feedback : { 0.5f, 1.0f })
    {
        DigitalDelay delay;
        setUpQuiet (delay, 400.0f, feedback);
        const auto out = render (delay, impulse (4 * 19200 + 100));

        // Nothing may come out before the first repeat, which is due at sample 19200.
        EXPECT_LT (energy (out, 0, 19100), 1e-20);
        for (int repeat = 1; repeat < 4; ++repeat)
        {
            const size_t at = static_cast<size_t> (19200 * repeat);
            const double ratio = energy (out, at + 19200 - 50, at + 19200 + 50) / energy (out, at - 50, at + 50);
            EXPECT_NEAR (ratio, feedback * feedback, 1e-9) << "feedback " << feedback << ", repeat " << repeat;
            // The sample before each repeat is silent and the sample on it is loud, so repeats
            // land on exact sample multiples of the delay time.
            EXPECT_LT (std::abs (out[at - 1]), 1e-12); // lands exactly on the delay time
            EXPECT_GT (std::abs (out[at]), 0.1 * std::pow (feedback, repeat - 1));
        }
    }
}

TEST (DigitalDelay, GlidesToANewTimeWithTheTargetAsTimeConstant)
{
    DelayProbe<DigitalDelay> delay;
    delay.prepare (testRate, testBlock);
    // timeImmediate jumps straight to 400 ms, while time starts a glide toward 800 ms.
    delay.setParam (EffectParam::timeImmediate, 400.0f);
    delay.setParam (EffectParam::time, 800.0f);
    render (delay, std::vector<double> (38400, 0.0));
    // 38400 samples are 800 ms, one time constant when the constant equals the target. The glide
    // should therefore have covered 1 - e^-1 ≈ 0.632 of the 400 ms gap, landing near 652.8 ms.
    EXPECT_NEAR ((delay.currentTime() - 400.0) / 400.0, 1.0 - std::exp (-1.0), 0.002);
}

// A glide ends: the time lands exactly on its target, up and down, and a
// smoothed value does the same.
TEST (DigitalDelay, AGlideLandsExactlyOnItsTarget)
{
    for (const float target : { 100.0f, 1300.0f })
    {
        DelayProbe<DigitalDelay> delay;
        delay.prepare (testRate, testBlock);
        delay.setParam (EffectParam::timeImmediate, 300.0f);
        delay.setParam (EffectParam::time, target);
        // 40 time constants of the target, for example 192000 samples for 100 ms. The test then
        // demands exact equality, not closeness.
        render (delay, std::vector<double> (static_cast<size_t> (target / 1000.0f * 40.0f * testRate), 0.0));
        EXPECT_EQ (delay.currentTime(), target);
    }

    // SmoothedValue must also end exactly on its target once isSettled reports true.
    SmoothedValue value (0.0);
    value.setTarget (0.7);
    for (int i = 0; i < 40000 && ! value.isSettled(); ++i)
        value.advance();
    EXPECT_EQ (value.current, 0.7);
}

TEST (DigitalDelay, ClampsItsTime)
{
    struct Case
    {
        float requested;
        double expected;
    };

    // 0.2 ms rises to the 1 ms floor, 5000 ms falls to the 2000 ms ceiling, NaN falls back to 1
    // ms, and 750 ms is kept.
    for (const auto& c : { Case { 0.2f, 1.0 }, Case { 5000.0f, 2000.0 }, Case { std::nanf (""), 1.0 }, Case { 750.0f, 750.0 } })
    {
        DelayProbe<DigitalDelay> delay;
        delay.prepare (testRate, testBlock);
        delay.setParam (EffectParam::timeImmediate, c.requested);
        render (delay, std::vector<double> (64, 0.0));
        EXPECT_DOUBLE_EQ (delay.currentTime(), c.expected) << c.requested;
    }
}

TEST (DigitalDelay, ModulationSwingsTheReadPositionByTheDepthWithTheRightChannelAQuarterAhead)
{
    // 0.25 Hz modulation at full depth (1 ms): an impulse sent when the left
    // oscillator is at a quarter cycle comes back 1 ms late on the left and on
    // time on the right, which is a quarter cycle further on.
    const auto echoCentroid = [] (float depth, int channel)
    {
        DigitalDelay delay;
        setUpQuiet (delay, 400.0f, 0.0f);
        delay.setParam (EffectParam::channel, static_cast<float> (channel));
        delay.setParam (EffectParam::modRate, 0.25f);
        delay.setParam (EffectParam::modDepth, depth);
        delay.setParam (EffectParam::lfoPhase, 0.0f);
        // The echo is read about 400 ms after the click; start so that the read sits at phase 0.25.
        const size_t clickAt = 48000 - 19200;
        std::vector<double> input (48000 + 2000, 0.0);
        input[clickAt] = 1.0;
        const auto out = render (delay, input);
        // The peak's offset from sample 48000, searched within ±200 samples.
        return peakPosition (out, 48000 - 200, 48000 + 200) - 48000.0;
    };

    // A depth of 0 gives the unmodulated position, so the fixed latency drops out. A full 1 ms
    // depth is 48 samples on the left.
    const double reference = echoCentroid (0.0f, 0);
    EXPECT_NEAR (echoCentroid (1.0f, 0) - reference, 48.0, 0.5);
    EXPECT_NEAR (echoCentroid (1.0f, 1) - reference, 0.0, 0.5);
}

TEST (DigitalDelay, ToneSwitchesShelfFrequencyAtTheMiddle)
{
    // The echo of a 10 kHz tone against the echo with a flat tone (0.5).
    const auto echoLevel = [] (float tone, double hz)
    {
        DigitalDelay delay;
        setUpQuiet (delay, 100.0f, 0.0f);
        delay.setParam (EffectParam::tone, tone);
        std::vector<double> input (24000);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = 0.5 * std::sin (2.0 * 3.141592653589793 * hz * static_cast<double> (i) / testRate);
        // Only the last 12000 samples are measured, leaving the onset and the filters' settling
        // out of the level.
        return std::sqrt (energy (render (delay, input), 12000, 24000));
    };

    // Just below the middle, the 10 kHz echo is already 0.24 dB down from the flat setting. At
    // full tone it is 12 dB up, while at 100 Hz the lowest tone still matches the flat one.
    EXPECT_NEAR (20.0 * std::log10 (echoLevel (0.49f, 10000.0) / echoLevel (0.5f, 10000.0)), -0.24, 0.02);
    EXPECT_NEAR (20.0 * std::log10 (echoLevel (1.0f, 10000.0) / echoLevel (0.5f, 10000.0)), 12.0, 0.3);
    EXPECT_NEAR (20.0 * std::log10 (echoLevel (0.0f, 100.0) / echoLevel (0.5f, 100.0)), 0.0, 0.1);
}

TEST (DelayStages, ReverseFeedsTheLoopWithTheReversedInput)
{
    // L is a 100 ms chunk at 100 ms delay time: a click, then a quiet sine.
    constexpr int L = 4800;
    std::vector<double> input (3 * L);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = i == 0 ? 1.0 : 0.05 * std::sin (0.0647 * static_cast<double> (i));

    DigitalDelay forward, reversed;
    setUpQuiet (forward, 100.0f, 0.0f);
    setUpQuiet (reversed, 100.0f, 0.0f);
    reversed.setParam (EffectParam::reverse, 1.0f);
    // The forward delay returns the input after the delay's own filtering and gating. Dropping its
    // first L samples lines it up with the input before it is fed to a standalone Reverse stage in
    // chunks of L.
    const auto delayedInput = render (forward, input); // filtered and gated, one chunk late
    const auto out = render (reversed, input);

    // What the reverse stage makes of that same input, on its own.
    std::vector<double> expected (delayedInput.begin() + L, delayedInput.end());
    Reverse stage;
    stage.prepare (testRate, 2000.0);
    for (size_t start = 0; start < expected.size(); start += testBlock)
        stage.process (expected.data() + start, static_cast<int> (std::min<size_t> (testBlock, expected.size() - start)), L);

    // The reversed delay is silent until its first chunk is recorded, then matches the standalone
    // stage within 1e-12 at every sample.
    EXPECT_LT (energy (out, 0, L - 10), 1e-20); // silence while the first chunk records
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR (out[i], expected[i], 1e-12) << i;
}

TEST (DelayStages, SwellFadesOnsetsInAndKeepsTheEchoOnTime)
{
    // Two seconds of a steady sine, so the swell acts only on the onset.
    std::vector<double> input (96000, 0.0);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.4 * std::sin (0.05 * static_cast<double> (i));

    DigitalDelay plain, swelled;
    setUpQuiet (plain, 100.0f, 0.0f);
    setUpQuiet (swelled, 100.0f, 0.0f);
    swelled.setParam (EffectParam::swell, 1.0f);
    const auto a = render (plain, input);
    const auto b = render (swelled, input);

    // In the first 20 ms of the echo, samples 4800 to 5760, the swelled copy holds under 5 % of
    // the plain energy. From sample 90000 on, the two copies match within 1e-9, so the swell's
    // lookahead does not move the echo.
    EXPECT_LT (energy (b, 4800, 4800 + 960), 0.05 * energy (a, 4800, 4800 + 960)); // faded in
    for (size_t i = 90000; i < 96000; ++i)
        ASSERT_NEAR (b[i], a[i], 1e-9); // open again, and aligned: 85 ms line + 15 ms lookahead
}

TEST (DelayStages, DuckingLowersTheEchoesWhileTheInputIsLoud)
{
    const auto echoLevel = [] (bool ducking, double amplitude)
    {
        DigitalDelay delay;
        setUpQuiet (delay, 100.0f, 0.0f);
        delay.setParam (EffectParam::ducking, ducking ? 1.0f : 0.0f);
        std::vector<double> input (48000);
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = amplitude * std::sin (0.05 * static_cast<double> (i));
        return std::sqrt (energy (render (delay, input), 24000, 48000));
    };

    // A sine of 0.9 reads about -3.9 dB RMS: 20 dB over the -24 dB threshold at 4:1.
    const double loudInput = 20.0 * std::log10 (0.9 / std::sqrt (2.0));
    const double expected = (-24.0 - loudInput) * 0.75;
    EXPECT_NEAR (20.0 * std::log10 (echoLevel (true, 0.9) / echoLevel (false, 0.9)), expected, 2.0);
    // A 0.01 sine stays far below the threshold, so ducking must leave the echo unchanged to
    // within 1e-9.
    EXPECT_NEAR (echoLevel (true, 0.01) / echoLevel (false, 0.01), 1.0, 1e-9);
}

TEST (DelayStages, StereoOffsetDelaysTheRightInputByHalfTheTime)
{
    for (const int channel : { 0, 1 })
    {
        DigitalDelay delay;
        setUpQuiet (delay, 400.0f, 0.0f);
        delay.setParam (EffectParam::channel, static_cast<float> (channel));
        delay.setParam (EffectParam::stereoOffset, 1.0f);
        const auto out = render (delay, impulse (40000));
        // With the offset at full, the right channel's echo arrives at 400 ms plus half of it,
        // sample 28800, and the left's stays at 19200.
        const double expected = channel == 1 ? 19200.0 + 9600.0 : 19200.0;
        EXPECT_NEAR (peakPosition (out, 0, out.size()), expected, 1.0) << "channel " << channel;
    }
}
