#pragma once

#include <cmath>

// Leaves anything within [-knee, knee] untouched and bends larger values
// smoothly (same value and slope at the knee) toward the ceiling, which it
// never reaches. With the defaults it is the saturation of every recirculating
// path: transparent within full scale, never beyond 2.
inline double softLimit (double x, double knee = 1.0, double ceiling = 2.0)
{
    const double magnitude = std::abs (x);
    if (magnitude <= knee)
        return x;
    const double room = ceiling - knee;
    return std::copysign (knee + room * std::tanh ((magnitude - knee) / room), x);
}
