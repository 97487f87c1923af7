/*
 * Checks each Biquad design against its expected frequency response by evaluating the transfer
 * function from the coefficients, not by running audio through the filter. The helper `designed`
 * builds a filter with makeBiquad, sets the sample rate and only then calls calculateCoefficients;
 * a filter whose coefficients were never computed outputs silence. Other tests check that history
 * survives a redesign, that an unknown type value leaves the coefficients alone, that bandstop and
 * notch agree, and that designs at or above half the sample rate keep their poles inside the unit
 * circle.
 */
#include "dsp/Biquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
constexpr double rate = 48000.0;

// Evaluates H = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2) at z^-1 = e^(-jω), where ω = 2π
// f / sampleRate; the leading 1 treats a0 as already normalised. At 12 kHz and 48 kHz, for
// example, z1 = e^(-jπ/2) = -j.
std::complex<double> response (const Biquad& f, double frequency)
{
    const auto z1 = std::polar (1.0, -2.0 * 3.141592653589793 * frequency / f.sampleRate);
    return (f.b0 + f.b1 * z1 + f.b2 * z1 * z1) / (1.0 + f.a1 * z1 + f.a2 * z1 * z1);
}

// A magnitude of 0.5 reads about -6.02 dB, and 1/√2 reads -3.0103 dB.
double decibels (const Biquad& f, double frequency) { return 20.0 * std::log10 (std::abs (response (f, frequency))); }

// The rate is set before calculateCoefficients because the design depends on it, and `response`
// divides by it.
Biquad designed (Biquad::Type type, double frequency, double q, double gain = 0.0)
{
    auto f = makeBiquad (type, frequency, q, gain);
    f.sampleRate = rate;
    f.calculateCoefficients();
    return f;
}

// Spans 20 Hz up to 22 kHz, just under the 24 kHz Nyquist limit at this rate.
const double probes[] = { 20.0, 100.0, 440.0, 1000.0, 3000.0, 8000.0, 15000.0, 22000.0 };
} // namespace

TEST (Biquad, OutputsSilenceUntilItsCoefficientsAreComputed)
{
    // No calculateCoefficients call here, so a steady input of 1 must produce exactly 0.
    auto f = makeBiquad (Biquad::lowpass, 1000.0, 0.7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (f.processSample (1.0), 0.0);
}

TEST (Biquad, APeakHasItsGainAtItsCentre)
{
    for (const double gain : { -12.0, -3.0, 6.0, 18.0 })
        EXPECT_NEAR (decibels (designed (Biquad::peak, 1000.0, 2.0, gain), 1000.0), gain, 1e-9);
}

TEST (Biquad, ShelvesAndPeaksWithoutGainAreIdentities)
{
    for (const auto type : { Biquad::peak, Biquad::highShelf, Biquad::lowShelf })
        for (const double q : { 0.3, 0.707, 1.0, 4.0 })
        {
            // With 0 dB gain every shelf and peak must collapse to a unit pass: b0 exactly 1 and
            // magnitude 1 at every probe, for every Q.
            const auto f = designed (type, 2200.0, q, 0.0);
            EXPECT_DOUBLE_EQ (f.b0, 1.0);
            for (const double probe : probes)
                EXPECT_NEAR (std::abs (response (f, probe)), 1.0, 1e-12) << type << " q " << q;
        }
}

TEST (Biquad, ShelvesReachTheirGainFarFromTheirFrequency)
{
    // Measured two decades from the 1 kHz corner: the high shelf reaches its full +12 dB at 20 kHz
    // yet stays flat at 20 Hz, and the low shelf does the mirror image with -9 dB.
    EXPECT_NEAR (decibels (designed (Biquad::highShelf, 1000.0, 1.0, 12.0), 20000.0), 12.0, 0.1);
    EXPECT_NEAR (decibels (designed (Biquad::highShelf, 1000.0, 1.0, 12.0), 20.0), 0.0, 0.1);
    EXPECT_NEAR (decibels (designed (Biquad::lowShelf, 1000.0, 1.0, -9.0), 20.0), -9.0, 0.1);
    EXPECT_NEAR (decibels (designed (Biquad::lowShelf, 1000.0, 1.0, -9.0), 20000.0), 0.0, 0.1);
}

TEST (Biquad, SecondOrderSectionsAreThreeDecibelsDownAtTheirFrequency)
{
    // A Q of 1/√2 gives a magnitude of 1/√2 at the cutoff. The plain bandpass peaks at unity, the
    // constant-skirt bandpass at its Q of 3, and the notch falls below -100 dB at its centre.
    EXPECT_NEAR (decibels (designed (Biquad::lowpass, 1000.0, 0.7071067811865476), 1000.0), -3.0103, 1e-3);
    EXPECT_NEAR (decibels (designed (Biquad::highpass, 1000.0, 0.7071067811865476), 1000.0), -3.0103, 1e-3);
    EXPECT_NEAR (std::abs (response (designed (Biquad::bandpass, 1000.0, 3.0), 1000.0)), 1.0, 1e-12);
    EXPECT_NEAR (std::abs (response (designed (Biquad::bandpassConstantSkirt, 1000.0, 3.0), 1000.0)), 3.0, 1e-12);
    EXPECT_LT (decibels (designed (Biquad::notch, 1000.0, 3.0), 1000.0), -100.0);
}

TEST (Biquad, FirstOrderSectionsPassAndStopTheRightEnds)
{
    const auto low = designed (Biquad::lowpassFirstOrder, 500.0, 0.7);
    const auto high = designed (Biquad::highpassFirstOrder, 500.0, 0.7);
    // 0 Hz means z1 = 1 and 24 kHz means z1 = -1, so these probes check the pure DC and Nyquist
    // gains.
    EXPECT_NEAR (std::abs (response (low, 0.0)), 1.0, 1e-12);
    EXPECT_NEAR (std::abs (response (high, 24000.0)), 1.0, 1e-12);
    EXPECT_NEAR (std::abs (response (high, 0.0)), 0.0, 1e-12);
    EXPECT_NEAR (decibels (low, 500.0), -3.0103, 0.05);
}

TEST (Biquad, LinkwitzRileyHalvesCrossOverToUnitMagnitude)
{
    for (const double crossover : { 80.0, 1200.0, 5000.0 })
    {
        // Each half is at magnitude 0.5 at the crossover, and the low half minus the high half has
        // magnitude 1 at every probe.
        const auto low = designed (Biquad::lowpassLinkwitzRiley, crossover, 0.7);
        const auto high = designed (Biquad::highpassLinkwitzRiley, crossover, 0.7);
        EXPECT_NEAR (decibels (low, crossover), -6.0206, 1e-3);
        EXPECT_NEAR (decibels (high, crossover), -6.0206, 1e-3);
        for (const double probe : probes)
            EXPECT_NEAR (std::abs (response (low, probe) - response (high, probe)), 1.0, 1e-9) << probe;
    }
}

TEST (Biquad, AllpassesHaveUnitMagnitude)
{
    for (const auto type : { Biquad::allpass, Biquad::allpassFirstOrder })
    {
        const auto f = designed (type, 700.0, 0.5);
        for (const double probe : probes)
            EXPECT_NEAR (std::abs (response (f, probe)), 1.0, 1e-12);
    }
    // A second-order allpass has its numerator mirrored from its denominator, so b2 must be
    // exactly 1.
    EXPECT_EQ (designed (Biquad::allpass, 700.0, 0.5).b2, 1.0);
}

TEST (Biquad, BandstopAndNotchAreTheSameFilter)
{
    const auto a = designed (Biquad::bandstop, 3000.0, 1.5);
    const auto b = designed (Biquad::notch, 3000.0, 1.5);
    EXPECT_EQ (a.b0, b.b0);
    EXPECT_EQ (a.b1, b.b1);
    EXPECT_EQ (a.b2, b.b2);
    EXPECT_EQ (a.a1, b.a1);
    EXPECT_EQ (a.a2, b.a2);
}

TEST (Biquad, ADesignChangeKeepsTheStateAndAnUnknownTypeKeepsTheCoefficients)
{
    auto f = designed (Biquad::lowpass, 1000.0, 0.7);
    for (int i = 0; i < 5; ++i)
        f.processSample (0.3 * i);
    // Snapshot of the history after five samples, to compare after the redesign.
    const double x1 = f.x1, x2 = f.x2, y1 = f.y1, y2 = f.y2;

    f.frequency = 3000.0;
    f.calculateCoefficients();
    EXPECT_EQ (f.x1, x1);
    EXPECT_EQ (f.x2, x2);
    EXPECT_EQ (f.y1, y1);
    EXPECT_EQ (f.y2, y2);

    const double b0 = f.b0;
    // Type 15 is outside the designs: calculateCoefficients must leave b0 as it was, even though
    // the frequency changed.
    f.type = 15;
    f.frequency = 100.0;
    f.calculateCoefficients();
    EXPECT_EQ (f.b0, b0);

    f.reset();
    // reset must zero all four history values.
    EXPECT_EQ (f.x1 + f.x2 + f.y1 + f.y2, 0.0);
}

TEST (Biquad, DesignsAtOrAboveHalfTheSampleRateStayStable)
{
    // The plate's 18.1 kHz high cut and the digital delay's 20 kHz low-pass at 32 kHz and 22.05 kHz.
    for (const double rate : { 22050.0, 32000.0 })
        for (const auto type : { Biquad::lowpass, Biquad::lowpassFirstOrder, Biquad::peak, Biquad::highShelf,
                                 Biquad::allpassFirstOrder, Biquad::lowpassLinkwitzRiley })
            for (const double frequency : { 15900.0, 18100.0, 20000.0 })
            {
                // Every type gets the same Q of 0.93 and gain of 21.8 dB. Frequencies reach past
                // rate / 2, for example 20 kHz at 32 kHz against a 16 kHz Nyquist limit.
                auto f = makeBiquad (type, frequency, 0.93, 21.8);
                f.sampleRate = rate;
                f.calculateCoefficients();
                // Both poles inside the unit circle: |a2| < 1 and |a1| < 1 + a2.
                EXPECT_LT (std::abs (f.a2), 1.0) << type << " at " << frequency << " / " << rate;
                EXPECT_LT (std::abs (f.a1), 1.0 + f.a2) << type << " at " << frequency << " / " << rate;
                EXPECT_EQ (f.frequency, frequency); // the design value itself is kept
            }

    // Below the limit nothing changes: 20 kHz at 44.1 kHz is designed as asked.
    auto at44 = makeBiquad (Biquad::lowpassFirstOrder, 20000.0, 0.707);
    at44.sampleRate = 44100.0;
    at44.calculateCoefficients();
    // The expected first-order pole term, -cos ω / (1 + sin ω) with ω = 2π · 20000 / 44100,
    // matches the asked frequency because it is below the 22.05 kHz limit.
    const double k = std::cos (2.0 * 3.141592653589793 * 20000.0 / 44100.0) / (1.0 + std::sin (2.0 * 3.141592653589793 * 20000.0 / 44100.0));
    EXPECT_DOUBLE_EQ (at44.a1, -k);
}
