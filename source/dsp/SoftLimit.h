#pragma once

#include <cmath>

// The saturation of every recirculating path: leaves anything within [-1, 1]
// untouched and bends larger values smoothly (same value and slope at the
// knee) toward a ceiling of 2, which it never reaches.
inline double softLimit (double x)
{
    const double magnitude = std::abs (x);
    if (magnitude <= 1.0)
        return x;
    return std::copysign (1.0 + std::tanh (magnitude - 1.0), x);
}
