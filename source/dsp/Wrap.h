#pragma once

#include <cmath>

// Maps any phase in cycles, negative ones included, into [0, 1).
inline double wrap (double phase)
{
    return std::fmod (std::fmod (phase, 1.0) + 1.0, 1.0);
}
