#pragma once

#include "Wrap.h"

// sin (2 pi p) for a phase p in cycles within [0, 1), to within 1e-15 of the
// library sine, at a fraction of its cost: the oscillators call it several
// times per sample.
//
// The phase folds onto the first quarter cycle (both subtractions are exact),
// where an odd polynomial of degree 21 (the Taylor series, whose first
// omitted term is below 2e-18 there) gives the value.
inline double sinCycles (double p)
{
    const bool secondHalf = p >= 0.5;
    p = secondHalf ? p - 0.5 : p;
    p = p > 0.25 ? 0.5 - p : p;

    const double t = 6.283185307179586 * p;
    const double u = t * t;
    double s = 1.0 / 51090942171709440000.0; // 1 / 21!
    s = s * u - 1.0 / 121645100408832000.0;
    s = s * u + 1.0 / 355687428096000.0;
    s = s * u - 1.0 / 1307674368000.0;
    s = s * u + 1.0 / 6227020800.0;
    s = s * u - 1.0 / 39916800.0;
    s = s * u + 1.0 / 362880.0;
    s = s * u - 1.0 / 5040.0;
    s = s * u + 1.0 / 120.0;
    s = s * u - 1.0 / 6.0;
    s = s * u * t + t;
    return secondHalf ? -s : s;
}

// The sine and cosine of one phase: the four taps a quarter cycle apart read
// s, c, -s and -c.
struct SineCosine
{
    double sine, cosine;
};

inline SineCosine sinCosCycles (double p)
{
    const double quarterOn = p + 0.25;
    return { sinCycles (p), sinCycles (quarterOn >= 1.0 ? quarterOn - 1.0 : quarterOn) };
}

// The sine and cosine of a phase that moves on by a fixed step every sample,
// by rotation. It starts from the exact phase and comes back to it every
// 256 steps, so the rounding of the rotations never builds up, however long
// the block.
class QuadratureOscillator
{
public:
    // Phase and step in cycles.
    void start (double phase, double step)
    {
        // wrap would round a small step to a multiple of 2^-52 cycles.
        stepCycles = step >= 0.0 && step < 1.0 ? step : wrap (step);
        const auto turn = sinCosCycles (stepCycles);
        turnSine = turn.sine;
        turnCosine = turn.cosine;
        seed (wrap (phase));
    }

    // The value at the current phase; then the phase moves on by one step.
    inline SineCosine next()
    {
        const SineCosine now { sine, cosine };
        if (++rotations == stepsPerSeed)
        {
            seed (wrap (seedPhase + stepsPerSeed * stepCycles));
        }
        else
        {
            sine = now.sine * turnCosine + now.cosine * turnSine;
            cosine = now.cosine * turnCosine - now.sine * turnSine;
        }
        return now;
    }

private:
    static constexpr int stepsPerSeed = 256;

    void seed (double phase)
    {
        seedPhase = phase;
        rotations = 0;
        const auto now = sinCosCycles (phase);
        sine = now.sine;
        cosine = now.cosine;
    }

    double sine = 0.0, cosine = 1.0, turnSine = 0.0, turnCosine = 1.0;
    double seedPhase = 0.0, stepCycles = 0.0;
    int rotations = 0;
};
