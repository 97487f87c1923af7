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
