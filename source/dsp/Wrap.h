#pragma once

#include <cmath>

// Maps any phase in cycles, negative ones included, into [0, 1), exactly as
// fmod (fmod (x, 1) + 1, 1) does, without a division for the phases that
// oscillators actually produce (|x| < 2).
inline double wrap (double x)
{
    double f;
    if (x >= 0.0 && x < 2.0)
        f = x >= 1.0 ? x - 1.0 : x;
    else if (x < 0.0 && x > -2.0)
        f = x <= -1.0 ? x + 1.0 : x;
    else
        f = std::fmod (x, 1.0);

    const double y = f + 1.0;
    return y >= 1.0 ? y - 1.0 : y;
}

// wrap (phase + step) for a phase already in [0, 1), as an oscillator moves
// on every sample. For the usual step, within [0, 1), the sum is below 2 and
// not negative, which lets most of wrap's tests go; the result is the same
// to the bit.
inline double advancePhase (double phase, double step)
{
    if (! (step >= 0.0 && step < 1.0))
        return wrap (phase + step);
    const double x = phase + step;
    const double f = x >= 1.0 ? x - 1.0 : x;
    return (f + 1.0) - 1.0;
}
