#pragma once

#include <cmath>
#include <limits>

// A tail ends once it has fallen 90 dB below the sound that caused it.
constexpr double tailFloor = 3.1622776601683795e-05; // 10^(-90 / 20)

// How many more passes a recirculation that multiplies by `gain` on every
// pass needs to fall from `level` to the tail floor (fractional; 0 when it is
// already there). Infinite when the gain does not make it decay.
inline double passesToTailFloor (double gain, double level = 1.0)
{
    gain = std::abs (gain);
    if (! (gain < 1.0))
        return std::numeric_limits<double>::infinity();
    if (level <= tailFloor || gain == 0.0)
        return 0.0;
    return std::log (tailFloor / level) / std::log (gain);
}

// Seconds for a chain of allpass diffusers B x R^k ms long (k = 0 .. count - 1)
// with coefficient `gain` to ring down: the longest one rings 90 dB away, the
// others add their delays.
inline double diffusionSeconds (double baseMs, double ratio, int count, double gain)
{
    double total = 0.0, longest = 0.0;
    for (int k = 0; k < count; ++k)
    {
        const double ms = baseMs * std::pow (ratio, k);
        total += ms;
        longest = ms > longest ? ms : longest;
    }
    return (total + longest * passesToTailFloor (gain)) / 1000.0;
}
