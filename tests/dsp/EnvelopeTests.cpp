/*
 * Checks the envelope follower and the gain curves built on it. Each Envelope is prepared at 48000
 * Hz and fed one sample at a time, and its output after settling or after a set time is compared
 * with the expected linear level, decibel reading or exponential step. The Dynamics table checks
 * calculateGain as a function of a level in dB alone.
 */
#include "dsp/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (Envelope, RmsOfAConstantSettlesAtItsLevel)
{
    Envelope linear (10.0, 100.0, Envelope::rms, false, Envelope::reachOneOverE);
    Envelope db (10.0, 100.0, Envelope::rms, true, Envelope::reachOneOverE);
    linear.prepare (48000.0);
    db.prepare (48000.0);
    double l = 0.0, d = 0.0;
    for (int i = 0; i < 48000; ++i)
    {
        l = linear.process (0.5);
        d = db.process (0.5);
    }
    EXPECT_NEAR (l, 0.5, 1e-9);
    // -6.0206 dB is 20·log10(0.5), so the decibel follower settles on the same RMS expressed in
    // dB.
    EXPECT_NEAR (d, -6.0206, 1e-3);
}

TEST (Envelope, SilenceIsMinus379DecibelsAndLoudInputSaturates)
{
    Envelope peak (1.0, 50.0, Envelope::peak, true, Envelope::reachOnePercent);
    peak.prepare (48000.0);
    // A zero input reads as a finite floor of -379 dB rather than minus infinity.
    EXPECT_EQ (peak.process (0.0), -379.0);
    double d = 0.0;
    for (int i = 0; i < 4800; ++i)
        d = peak.process (i % 2 == 0 ? 3.0 : -3.0);
    EXPECT_NEAR (d, 0.0, 1e-12);
    EXPECT_LE (peak.getLevel(), 1.0);
}

TEST (Envelope, OnePercentModeIsFasterThanOneOverE)
{
    Envelope slow (10.0, 10.0, Envelope::meanSquare, false, Envelope::reachOneOverE);
    Envelope fast (10.0, 10.0, Envelope::meanSquare, false, Envelope::reachOnePercent);
    slow.prepare (48000.0);
    fast.prepare (48000.0);
    double s = 0.0, f = 0.0;
    for (int i = 0; i < 480; ++i) // 10 ms
    {
        s = slow.process (1.0);
        f = fast.process (1.0);
    }
    // 480 samples is one 10 ms time constant. In that time reachOneOverE covers 1 - 1/e ≈ 0.632 of
    // the step, while reachOnePercent comes within 1 % of it.
    EXPECT_NEAR (s, 1.0 - std::exp (-1.0), 1e-3);
    EXPECT_NEAR (f, 0.99, 1e-3);
}

TEST (Dynamics, CurvesGiveTheirGainChangeInDecibels)
{
    struct Case
    {
        int type;
        double threshold, ratio, knee, level, expected;
    };

    // Each row gives type, threshold, ratio, knee, level and the expected gain in dB. For example,
    // a 4:1 compressor at -24 dB fed -12 dB is 12 dB over, keeps 3 of them and so gives -9. With a
    // 12 dB knee at the threshold, the quadratic knee gives -(6²)(1 - 1/4)/24 = -1.125. The
    // limiter rows expect the whole overshoot removed even at ratio 1.
    const Case cases[] = {
        { Dynamics::compressor, -24, 4, 0, -12, -9 },
        { Dynamics::compressor, -24, 4, 0, -30, 0 },
        { Dynamics::compressor, -24, 4, 0, -24, 0 },
        { Dynamics::compressor, -24, 4, 12, -24, -(6.0 * 6.0) * 0.75 / 24.0 },
        { Dynamics::limiter, -6, 1, 0, 0, -6 },
        { Dynamics::limiter, -6, 1, 4, -6, -0.5 },
        { Dynamics::upwardCompressor, -20, 2, 0, -40, 10 },
        { Dynamics::upwardCompressor, -20, 2, 0, -10, 0 },
        { Dynamics::expander, -40, 2, 0, -50, -5 },
        { Dynamics::upwardExpander, -40, 2, 0, -30, 5 },
        { Dynamics::gate, -50, 1, 0, -60, -10 },
        { Dynamics::gate, -50, 1, 0, -40, 0 },
    };

    const Envelope detector (10.0, 100.0, Envelope::rms, true, Envelope::reachOneOverE);
    for (const auto& c : cases)
    {
        const Dynamics dynamics (detector, c.type, c.ratio, c.threshold, c.knee);
        EXPECT_NEAR (dynamics.calculateGain (c.level), c.expected, 1e-12)
            << "type " << c.type << " at " << c.level << " dB, knee " << c.knee;
    }
}

TEST (Envelope, AReleaseTimeOfZeroOrLessFollowsAFallAtOnce)
{
    // Zero, negative zero and a negative time must all mean an instant fall: after 4800 samples at
    // 1, a single 0 input takes the peak follower to exactly 0.
    for (const double ms : { 0.0, -0.0, -5.0 })
    {
        Envelope follower (10.0, 100.0, Envelope::peak, false, Envelope::reachOneOverE);
        follower.prepare (48000.0);
        follower.setRelease (ms);
        for (int i = 0; i < 4800; ++i)
            follower.process (1.0);
        EXPECT_EQ (follower.process (0.0), 0.0) << ms << " ms";
    }
}
