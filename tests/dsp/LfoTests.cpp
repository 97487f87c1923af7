#include "dsp/Lfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

TEST (Lfo, WaveformsPassThroughTheirCornerPoints)
{
    struct Case
    {
        int shape;
        double width, phase, expected;
    };

    const Case cases[] = {
        { LfoShape::sine, 0.5, 0.0, 0.0 },         { LfoShape::sine, 0.5, 0.25, 1.0 },
        { LfoShape::triangle, 0.5, 0.0, -1.0 },    { LfoShape::triangle, 0.5, 0.5, 1.0 },
        { LfoShape::triangle, 0.5, 0.999999, -0.999996 }, { LfoShape::triangle, 0.25, 0.125, 0.0 },
        { LfoShape::pulse, 0.5, 0.49, 1.0 },       { LfoShape::pulse, 0.5, 0.5, -1.0 },
        { LfoShape::rampUp, 0.5, 0.0, -1.0 },      { LfoShape::rampUp, 0.5, 0.75, 0.5 },
        { LfoShape::rampDown, 0.5, 0.0, 1.0 },     { LfoShape::rampDown, 0.5, 0.75, -0.5 },
        { LfoShape::trapezoid, 0.5, 0.1, 1.0 },    { LfoShape::trapezoid, 0.5, 0.25, 0.0 },
        { LfoShape::trapezoid, 0.5, 0.5, -1.0 },   { LfoShape::trapezoid, 0.5, 0.75, 0.0 },
        { LfoShape::trapezoid, 0.5, 0.9, 1.0 },    { 42, 0.5, 0.25, 1.0 }, // unknown codes are sines
    };

    for (const auto& c : cases)
        EXPECT_NEAR (waveform (c.shape, c.width, c.phase), c.expected, 1e-9) << c.shape << " at " << c.phase;
}

TEST (Lfo, WrapMapsEveryPhaseIntoOneCycle)
{
    EXPECT_DOUBLE_EQ (wrap (-0.25), 0.75);
    EXPECT_DOUBLE_EQ (wrap (1.25), 0.25);
    EXPECT_DOUBLE_EQ (wrap (-3.5), 0.5);
    EXPECT_DOUBLE_EQ (wrap (0.0), 0.0);
    EXPECT_DOUBLE_EQ (wrap (1.0), 0.0);
}

TEST (Lfo, OscillatorAdvancesByItsRateAndRecomputesOnlyOnChange)
{
    Oscillator o;
    o.rate = 1.0;
    o.prepare (1000.0);
    EXPECT_DOUBLE_EQ (o.increment, 0.001);
    for (int i = 0; i < 250; ++i)
        o.advance();
    EXPECT_NEAR (o.phase, 0.25, 1e-12);

    o.setRate (2.0);
    EXPECT_DOUBLE_EQ (o.increment, 0.002);
}

TEST (Tape, StartsAtZeroAndBumpsOncePerDriftPeriod)
{
    Tape tape;
    tape.prepare (48000.0);
    tape.startBlock (0.0);
    EXPECT_EQ (tape.next(), 0.0);
    EXPECT_EQ (tape.getDriftPeriod(), 282352);
    EXPECT_GT (tape.getDriftValue(), 0.0); // the first bump starts at once

    // The drift value peaks once per period: count its local maxima over three periods.
    double previous = tape.getDriftValue(), beforePrevious = 0.0;
    int peaks = 0;
    for (int i = 0; i < 3 * tape.getDriftPeriod(); ++i)
    {
        tape.next();
        const double now = tape.getDriftValue();
        if (previous > now && previous > beforePrevious && previous > 0.3)
            ++peaks;
        beforePrevious = previous;
        previous = now;
    }
    EXPECT_EQ (peaks, 3);
}

TEST (Tape, SumsWowFlutterAndDriftAtTheOwnersOffset)
{
    Tape tape;
    tape.prepare (48000.0);
    tape.setPhase (-0.75); // both oscillators at a quarter cycle
    tape.startBlock (0.0);
    EXPECT_NEAR (tape.next(), 0.625 + 0.045, 1e-12);
    tape.reset();
    tape.setPhase (-0.75);
    tape.startBlock (0.25);
    EXPECT_NEAR (tape.next(), 0.0, 1e-12);

    tape.setFlutterRate (6.0);
    tape.reset();
    tape.startBlock (0.0);
    EXPECT_EQ (tape.next(), 0.0);
}

TEST (Lfo, WrapMatchesItsDefinitionBitForBit)
{
    const double phases[] = { 0.0, -0.0, 1e-20, -1e-20, 0.1, 0.999999999999, 1.0, 1.5, 1.9999999, -0.1, -1.0, -1.25, -1.99,
                              2.0, 2.75, -2.0, -7.3, 123456.789, std::nan (""), 0.30000000000000004 };
    for (const double x : phases)
    {
        const double expected = std::fmod (std::fmod (x, 1.0) + 1.0, 1.0);
        if (std::isnan (expected))
            EXPECT_TRUE (std::isnan (wrap (x)));
        else
            EXPECT_EQ (wrap (x), expected) << x;
    }
}

// Moving a phase on gives what wrap gives, to the bit, for the usual small
// steps, a phase just below 1, and the steps that take wrap's slower paths
// (negative, a cycle or more, not finite).
TEST (Lfo, AdvancingAPhaseMatchesWrapBitForBit)
{
    const double phases[] = { 0.0, 1e-20, 0.25, 0.5, 0.7316, std::nextafter (1.0, 0.0) };
    const double steps[] = { 0.0, 1e-12, 0.1 / 48000.0, 10.0 / 44100.0, 0.3, std::nextafter (1.0, 0.0),
                             1.0, 2.5, -1e-5, -0.75, std::nan ("") };
    for (const double phase : phases)
        for (const double step : steps)
        {
            const double expected = wrap (phase + step);
            if (std::isnan (expected))
                EXPECT_TRUE (std::isnan (advancePhase (phase, step)));
            else
                EXPECT_EQ (advancePhase (phase, step), expected) << phase << " + " << step;
        }
}

// The oscillators' sine stands in for the library's: within 1e-15 of the true
// value (worked out in extended precision) over the whole cycle, the folding
// points and the last phase below 1 included; so is the cosine.
TEST (Lfo, SineMatchesTheLibrarySineOverTheWholeCycle)
{
    constexpr long double twoPi = 6.283185307179586476925286766559L;
    std::vector<double> phases { 0.0, 0.25, 0.5, 0.75, std::nextafter (0.25, 0.0), std::nextafter (0.5, 0.0),
                                 std::nextafter (0.5, 1.0), std::nextafter (1.0, 0.0) };
    for (int i = 0; i < 200000; ++i)
        phases.push_back (i / 200000.0 + 1.7e-7);

    double worstSine = 0.0, worstCosine = 0.0;
    for (const double p : phases)
    {
        const auto pair = sinCosCycles (p);
        worstSine = std::max (worstSine, static_cast<double> (std::abs (pair.sine - std::sin (twoPi * p))));
        worstCosine = std::max (worstCosine, static_cast<double> (std::abs (pair.cosine - std::cos (twoPi * p))));
        ASSERT_EQ (pair.sine, waveform (LfoShape::sine, 0.5, p));
    }
    EXPECT_LT (worstSine, 1.0e-15);
    EXPECT_LT (worstCosine, 1.0e-15);
}

// A block of the rotating oscillator stays on the sine and cosine of the
// phase it stands for, at slow and fast rates, started anywhere (a negative
// phase and a step above a cycle included).
TEST (Lfo, QuadratureOscillatorFollowsItsPhaseThroughALongBlock)
{
    constexpr long double twoPi = 6.283185307179586476925286766559L;
    for (const double step : { 0.1 / 48000.0, 10.0 / 48000.0, 0.013, 1.25 })
        for (const double start : { 0.0, 0.37, -0.6 })
        {
            QuadratureOscillator oscillator;
            oscillator.start (start, step);
            double worst = 0.0;
            for (int n = 0; n < 8192; ++n)
            {
                const auto now = oscillator.next();
                const long double phase = twoPi * (start + static_cast<long double> (step) * n);
                worst = std::max ({ worst, static_cast<double> (std::abs (now.sine - std::sin (phase))),
                                    static_cast<double> (std::abs (now.cosine - std::cos (phase))) });
            }
            EXPECT_LT (worst, 2.0e-13) << "step " << step << ", start " << start;
        }
}
