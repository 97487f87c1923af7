/*
 * Computes the coefficients of each filter type from its design fields and never touches the
 * filter state. The first-order allpass, first-order high- and lowpass and Linkwitz-Riley types
 * write b0..a2 directly and return early. Every other second-order type fills raw numerator and
 * denominator terms that are divided by d0 at the end. A type code outside the table returns
 * before anything is written.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
} // namespace

void Biquad::calculateCoefficients()
{
    // A few fixed designs sit at 15 to 20 kHz; at low sample rates they would
    // reach half the sample rate, where the formulas give unstable filters.
    // They are designed just below it instead (nothing changes at 44.1 kHz up).
    const double designFrequency = std::min (frequency, maximumShare * sampleRate);
    // With the frequency capped, a 20 kHz design at 32 kHz is built at 0.49 × 32000 = 15680 Hz.
    const double w0 = twoPi * designFrequency / sampleRate;
    const double cs = std::cos (w0);
    const double sn = std::sin (w0);
    const double alpha = sn / (2.0 * q);
    // The square root of the linear gain: 6 dB gives A ≈ 1.41.
    const double A = std::pow (10.0, gain / 40.0);

    // Raw cookbook coefficients, normalised by a0 at the end. All but the peak
    // and the shelves share this pole pair.
    double n0 = 0.0, n1 = 0.0, n2 = 0.0;
    double d0 = 1.0 + alpha, d1 = -2.0 * cs, d2 = 1.0 - alpha;

    const auto shelfBeta = [&]
    {
        // q is read as the shelf slope S. At S = 1 the first term drops out, so alphaS = (sn / 2)
        // × √2.
        const double alphaS = (sn / 2.0) * std::sqrt ((A + 1.0 / A) * (1.0 / q - 1.0) + 2.0);
        return 2.0 * std::sqrt (A) * alphaS;
    };

    // Linkwitz-Riley sections: two coincident real poles, -6 dB at the frequency.
    const auto linkwitzRiley = [&] (bool high)
    {
        const double omega = pi * designFrequency;
        const double K = omega / std::tan (omega / sampleRate);
        const double D = K * K + 2.0 * K * omega + omega * omega;
        const double numerator = high ? K * K : omega * omega;
        // Both sections share the denominator D. The highpass numerator is K² with taps (1, -2,
        // 1), and the lowpass numerator is omega² with taps (1, 2, 1).
        b0 = numerator / D;
        b1 = (high ? -2.0 : 2.0) * numerator / D;
        b2 = numerator / D;
        a1 = (2.0 * omega * omega - 2.0 * K * K) / D;
        a2 = (K * K - 2.0 * K * omega + omega * omega) / D;
    };

    switch (type)
    {
        case allpassFirstOrder:
        {
            const double t = std::tan (pi * designFrequency / sampleRate);
            // At a quarter of the sample rate t = 1, so c = 0 and the filter is a pure one-sample
            // delay.
            const double c = (t - 1.0) / (t + 1.0);
            b0 = c; b1 = 1.0; b2 = 0.0; a1 = c; a2 = 0.0;
            return;
        }
        case highpassFirstOrder:
        case lowpassFirstOrder:
        {
            // At a quarter of the sample rate cs = 0, so k = 0 and g = 0.5. The lowpass becomes
            // the average of two samples, and the highpass becomes half their difference.
            const double k = cs / (1.0 + sn);
            const double g = type == highpassFirstOrder ? (1.0 + k) / 2.0 : (1.0 - k) / 2.0;
            b0 = g; b1 = type == highpassFirstOrder ? -g : g; b2 = 0.0; a1 = -k; a2 = 0.0;
            return;
        }
        case highpassLinkwitzRiley: linkwitzRiley (true); return;
        case lowpassLinkwitzRiley: linkwitzRiley (false); return;

        case allpass: n0 = 1.0 - alpha; n1 = -2.0 * cs; n2 = 1.0 + alpha; break;
        case bandpass: n0 = alpha; n1 = 0.0; n2 = -alpha; break;
        case bandpassConstantSkirt: n0 = q * alpha; n1 = 0.0; n2 = -q * alpha; break;
        case bandstop:
        // Bandstop and notch share one design.
        case notch: n0 = 1.0; n1 = -2.0 * cs; n2 = 1.0; break;
        case highpass: n0 = (1.0 + cs) / 2.0; n1 = -(1.0 + cs); n2 = (1.0 + cs) / 2.0; break;
        case lowpass: n0 = (1.0 - cs) / 2.0; n1 = 1.0 - cs; n2 = (1.0 - cs) / 2.0; break;
        case peak:
            n0 = 1.0 + alpha * A; n1 = -2.0 * cs; n2 = 1.0 - alpha * A;
            d0 = 1.0 + alpha / A; d1 = -2.0 * cs; d2 = 1.0 - alpha / A;
            break;
        case highShelf:
        {
            const double beta = shelfBeta();
            n0 = A * ((A + 1.0) + (A - 1.0) * cs + beta);
            n1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cs);
            n2 = A * ((A + 1.0) + (A - 1.0) * cs - beta);
            d0 = (A + 1.0) - (A - 1.0) * cs + beta;
            d1 = 2.0 * ((A - 1.0) - (A + 1.0) * cs);
            d2 = (A + 1.0) - (A - 1.0) * cs - beta;
            break;
        }
        case lowShelf:
        {
            const double beta = shelfBeta();
            n0 = A * ((A + 1.0) - (A - 1.0) * cs + beta);
            n1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cs);
            n2 = A * ((A + 1.0) - (A - 1.0) * cs - beta);
            d0 = (A + 1.0) + (A - 1.0) * cs + beta;
            d1 = -2.0 * ((A - 1.0) + (A + 1.0) * cs);
            d2 = (A + 1.0) + (A - 1.0) * cs - beta;
            break;
        }
        default: return;
    }

    // Dividing by d0 makes a0 equal 1, which processSample's recurrence assumes.
    b0 = n0 / d0;
    b1 = n1 / d0;
    b2 = n2 / d0;
    a1 = d1 / d0;
    a2 = d2 / d0;
}
