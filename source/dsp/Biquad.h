#pragma once

#include <cstdint>

// Second-order IIR filter in direct form I. The owner writes the design fields,
// calls calculateCoefficients() when one of them (or the sample rate) changes,
// and runs processSample() inline in its own loops.
struct Biquad
{
    enum Type : int32_t
    {
        allpassFirstOrder = 0,
        allpass = 1,
        bandpass = 2,
        bandpassConstantSkirt = 3,
        bandstop = 4,
        highpassFirstOrder = 5,
        highpass = 6,
        highpassLinkwitzRiley = 7,
        highShelf = 8,
        lowpassFirstOrder = 9,
        lowpass = 10,
        lowpassLinkwitzRiley = 11,
        lowShelf = 12,
        notch = 13,
        peak = 14
    };

    // Recomputes b0..a2 from the design fields; leaves the filter state alone.
    // A type code outside the table keeps the previous coefficients.
    void calculateCoefficients();

    inline double processSample (double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    // The same over a whole block, with the state held in locals rather than
    // reloaded from memory for every sample.
    inline void processBlock (double* samples, int numSamples)
    {
        const double c0 = b0, c1 = b1, c2 = b2, d1 = a1, d2 = a2;
        double in1 = x1, in2 = x2, out1 = y1, out2 = y2;
        for (int i = 0; i < numSamples; ++i)
        {
            const double x = samples[i];
            const double y = c0 * x + c1 * in1 + c2 * in2 - d1 * out1 - d2 * out2;
            in2 = in1;
            in1 = x;
            out2 = out1;
            out1 = y;
            samples[i] = y;
        }
        x1 = in1;
        x2 = in2;
        y1 = out1;
        y2 = out2;
    }

    void reset() { x1 = x2 = y1 = y2 = 0.0; }

    // The highest design frequency, as a share of the sample rate.
    static constexpr double maximumShare = 0.49;

    double sampleRate = 48000.0;
    int32_t type = lowpass;
    double frequency = 1000.0;
    double q = 0.707;  // the slope S for the two shelves
    double gain = 0.0; // dB; shelves and peak only
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

// A first-order design (the types whose b2 and a2 are always 0), run without
// the two terms that are always zero: the same output for less work.
struct FirstOrderFilter : Biquad
{
    explicit FirstOrderFilter (const Biquad& design) : Biquad (design) {}

    inline double processSample (double x)
    {
        const double y = b0 * x + b1 * x1 - a1 * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

// A filter as the algorithms declare them: type, frequency, q and gain.
inline Biquad makeBiquad (Biquad::Type type, double frequency, double q, double gain = 0.0)
{
    Biquad filter;
    filter.type = type;
    filter.frequency = frequency;
    filter.q = q;
    filter.gain = gain;
    return filter;
}
