/*
 * Checks the tape-style delays through their static curves and their rendered output. The clipping
 * and saturating curves of the three algorithms are pinned by exact values, odd symmetry,
 * small-signal slopes and bounds. Short bumps or sines are rendered through configured instances,
 * and echoes are found by sample windows. The windows assume a 100 ms time lands 4800 samples
 * later, so at 400 ms each quarter of the time is 4800 samples apart. The last test builds each
 * tape algorithm through the factory to show that an unsent modulation rate plays the same as 4
 * Hz.
 */
#include "SignalHelpers.h"
#include "delays/Corvelle2.h"
#include "delays/EchoSpaceDelay.h"
#include "delays/MultiheadDelay.h"
#include "processor/EffectFactory.h"
#include "processor/Processor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A smooth positive bump, short against the delay times used here.
std::vector<double> bump (size_t length, double height, int width = 240)
{
    // Only the first width samples get the half-sine, and width must not exceed length. With a
    // 24-sample bump, everything after sample 24 in a render is the effect's own output.
    std::vector<double> samples (length, 0.0);
    for (int i = 0; i < width; ++i)
        samples[static_cast<size_t> (i)] = height * std::sin (3.141592653589793 * i / width);
    return samples;
}

// The sample of largest magnitude in a window, with its sign.
double extreme (const std::vector<double>& samples, size_t from, size_t to)
{
    // Starts at zero, so an all-silent window returns 0.0. Because the comparison is strict, the
    // earlier sample wins a tie in magnitude.
    double result = 0.0;
    for (size_t i = from; i < to; ++i)
        if (std::abs (samples[i]) > std::abs (result))
            result = samples[i];
    return result;
}
} // namespace

TEST (Corvelle, ClipperBoundsEveryPass)
{
    // For a large input the clip settles at two thirds of the trailing constant. The next
    // expectation restates that limit as the number 0.594167, so the two must agree.
    EXPECT_NEAR (Corvelle2::clip (10.0), (1.0 - 1.0 / 3.0) * 0.8912509381337456, 1e-15);
    EXPECT_NEAR (Corvelle2::clip (10.0), 0.594167, 1e-6);
    EXPECT_EQ (Corvelle2::clip (-10.0), -Corvelle2::clip (10.0));
    // Dividing a tiny input's output by the input gives the slope near zero. It is expected to
    // equal the product of the three constants, about 3.825.
    EXPECT_NEAR (Corvelle2::clip (1e-6) / 1e-6, 3.825163473109055 * 1.1220184543019633 * 0.8912509381337456, 1e-6);
}

TEST (Corvelle, WithoutFeedbackGivesOneEchoOfTheInputsPolarity)
{
    Corvelle2 delay;
    setUpQuiet (delay, 100.0f, 0.0f);
    // With 0 % feedback, nothing may come out before sample 4700, and the single echo must appear
    // around sample 4800.
    const auto out = render (delay, bump (4 * 4800, 0.05, 24)); // short enough to pass the loop's bass cuts
    EXPECT_LT (energy (out, 0, 4700), 1e-20);
    EXPECT_GT (extreme (out, 4800, 5400), 0.01);                           // right way up
    // The second-pass window at 9600 must hold under a millionth of the first echo's energy, which
    // shows the loop does not recirculate.
    EXPECT_LT (energy (out, 9600, 10400), 1e-6 * energy (out, 4800, 5400)); // and only once
}

TEST (Corvelle, RepeatsKeepTheirPolarityAndStayBoundedAtFullFeedback)
{
    Corvelle2 quiet;
    setUpQuiet (quiet, 100.0f, 1.0f);
    const auto small = render (quiet, bump (3 * 4800, 0.02, 24)); // below the clipper's knee
    // A positive extreme in both the first-pass and second-pass windows means neither the loop nor
    // the clipper flips the sign.
    EXPECT_GT (extreme (small, 4800, 5400), 0.0);
    EXPECT_GT (extreme (small, 9600, 10200), 0.0);

    Corvelle2 delay;
    setUpQuiet (delay, 100.0f, 1.0f);
    // Thirty seconds of full-feedback repeats of a 0.8 bump, well above the knee. The peak of the
    // last 48000 samples must stay under 1.0.
    const auto out = render (delay, bump (48000 * 30, 0.8, 24));
    double late = 0.0;
    for (size_t i = out.size() - 48000; i < out.size(); ++i)
        late = std::max (late, std::abs (out[i]));
    EXPECT_LT (late, 1.0);
}

TEST (EchoSpace, SaturatorFoldsFourTimesAndEndsWithTheInputsSign)
{
    EXPECT_EQ (EchoSpaceDelay::saturate (1.0), 1.0);
    EXPECT_EQ (EchoSpaceDelay::saturate (-1.0), -1.0);
    EXPECT_EQ (EchoSpaceDelay::saturate (0.0), 0.0);
    // The slope near zero is 16. The values 0 and ±1 map exactly to themselves, and every sampled
    // input up to 5.0 stays within magnitude 1.
    EXPECT_NEAR (EchoSpaceDelay::saturate (1e-4) / 1e-4, 16.0, 1e-3);
    for (const double a : { 0.07, 0.3, 0.9, 5.0 })
        EXPECT_LE (std::abs (EchoSpaceDelay::saturate (a)), 1.0);
}

TEST (EchoSpace, SilenceRecordsExactZerosWhileTheDetectorCreepsToItsFloor)
{
    EchoSpaceDelay delay;
    delay.prepare (testRate, testBlock);
    delay.setParam (EffectParam::internalDry, 0.0f);
    const auto out = render (delay, std::vector<double> (48000, 0.0));
    // The energy must be exactly zero, not merely small. After 48000 zeros, the detector must
    // still be positive and equal silenceLevel within 1e-12.
    EXPECT_EQ (energy (out, 0, out.size()), 0.0);
    EXPECT_GT (delay.getDetectorLevel(), 0.0);
    EXPECT_NEAR (delay.getDetectorLevel(), EchoSpaceDelay::silenceLevel, 1e-12);
}

TEST (EchoSpace, RecordsQuietAndLoudInputsWithDifferentGains)
{
    const auto echoGain = [] (double amplitude)
    {
        EchoSpaceDelay delay;
        setUpQuiet (delay, 100.0f, 0.0f);
        std::vector<double> input (9600, 0.0);
        for (size_t i = 0; i < 4800; ++i)
            input[i] = amplitude * std::sin (0.05 * static_cast<double> (i));
        const auto out = render (delay, input);
        // Both windows are 3600 samples long, and the output window starts 4800 samples after the
        // input window. The square root of their energy ratio is therefore the echo's amplitude
        // gain.
        return std::sqrt (energy (out, 6000, 9600) / energy (input, 1200, 4800));
    };

    // Both below the saturator's knee: only the log-level gain tells them
    // apart, 0.191 x log10 (30) higher for the input 30 times louder.
    // (Both well above the input gate, too.)
    const double quiet = echoGain (0.002), louder = echoGain (0.06);
    // Worked: 0.191 × log10 30 ≈ 0.282, divided by 2.3 ≈ 0.123, times 8.686 ≈ 1.07 dB expected
    // between the two gains, with ±0.3 dB allowed.
    EXPECT_NEAR (20.0 * std::log10 (louder / quiet), 0.191 * std::log10 (30.0) / 2.3 * 8.686, 0.3);
}

TEST (Multihead, SaturatorIsOddBoundedAndSlightlySteeperThanUnity)
{
    EXPECT_EQ (MultiheadDelay::saturate (0.0), 0.0);
    // The small-signal slope is 4 × 0.278393 ≈ 1.114, just above unity. At 1.0 the curve matches
    // erf(1) ≈ 0.843 within 5e-4, and at 100 it reaches 1.
    EXPECT_NEAR (MultiheadDelay::saturate (1e-7) / 1e-7, 4.0 * 0.278393, 1e-5);
    EXPECT_NEAR (MultiheadDelay::saturate (1.0), std::erf (1.0), 5e-4);
    EXPECT_EQ (MultiheadDelay::saturate (-0.7), -MultiheadDelay::saturate (0.7));
    EXPECT_NEAR (MultiheadDelay::saturate (100.0), 1.0, 1e-12);
}

TEST (Multihead, HeadsPlayAtQuartersOfTheTimeAndShareTheFeedback)
{
    struct Case
    {
        float mask;
        std::vector<double> taps; // in quarters of the time
    };

    // Each mask bit enables one head: 8 plays only the fourth quarter, 15 plays all four, and 5
    // plays the first and third. Bit k-1 therefore selects quarter k.
    for (const auto& c : { Case { 8.0f, { 4 } }, Case { 15.0f, { 1, 2, 3, 4 } }, Case { 5.0f, { 1, 3 } } })
    {
        MultiheadDelay delay;
        setUpQuiet (delay, 400.0f, 0.0f);
        delay.setParam (EffectParam::heads, c.mask);
        const auto out = render (delay, bump (20000, 0.3));

        for (int quarter = 1; quarter <= 4; ++quarter)
        {
            // The window runs from 300 samples before to 400 after each quarter, which is enough
            // to hold the 240-sample bump's echo.
            const auto at = static_cast<size_t> (4800 * quarter);
            const bool expected = std::find (c.taps.begin(), c.taps.end(), quarter) != c.taps.end();
            EXPECT_EQ (energy (out, at - 300, at + 400) > 1e-6, expected) << "mask " << c.mask << ", quarter " << quarter;
        }
    }
}

TEST (Multihead, FourHeadsDivideTheFeedbackByFour)
{
    const auto secondPassLevel = [] (float mask)
    {
        MultiheadDelay delay;
        setUpQuiet (delay, 400.0f, 0.5f);
        delay.setParam (EffectParam::heads, mask);
        const auto out = render (delay, bump (40000, 0.01));
        // Sample 38400 is twice the 19200-sample time, so this window holds the second pass of the
        // full-time head at 0.5 feedback.
        return std::sqrt (energy (out, 38400 - 300, 38400 + 400));
    };

    // The second pass of the 4/4 head alone, against the same head with all four
    // on: a quarter of the feedback, plus the other heads' contributions.
    EXPECT_LT (secondPassLevel (15.0f), secondPassLevel (8.0f));
}

TEST (TapeModulation, FlutterRunsAtFourHertzUntilAModulationRateIsSent)
{
    // At full depth, an instance never sent a rate must play exactly as one
    // sent 4 Hz (and audibly unlike one sent 1 Hz).
    const auto play = [] (int effect, float rate)
    {
        auto delay = createEffect (effect);
        delay->prepare (testRate, testBlock);
        delay->setParam (EffectParam::internalDry, 0.0f);
        delay->setParam (EffectParam::modDepth, 1.0f);
        delay->setParam (EffectParam::timeImmediate, 50.0f);
        // When rate is zero, modRate is never sent, so the instance runs on the rate it starts
        // with.
        if (rate > 0.0f)
            delay->setParam (EffectParam::modRate, rate);
        return render (*delay, sine (48000, 1000.0));
    };

    for (const int effect : { Processor::analog, Processor::corvelle, Processor::echoSpace, Processor::multiheadTape })
    {
        const auto unset = play (effect, 0.0f);
        // The outputs are compared sample for sample. The unsent rate must match 4 Hz exactly and
        // must differ from 1 Hz.
        EXPECT_EQ (unset, play (effect, 4.0f)) << effectName (effect);
        EXPECT_NE (unset, play (effect, 1.0f)) << effectName (effect);
    }
}
