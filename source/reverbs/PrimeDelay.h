#pragma once

#include "dsp/Line.h"

#include <cmath>

// The k-th of a series of delays B x R^k ms, as a prime number of samples:
// R^2 is formed as R x R, higher powers with pow.
inline int primeDelay (double baseMs, double ratio, int k, double sampleRate)
{
    const double power = k == 0 ? 1.0 : (k == 1 ? ratio : (k == 2 ? ratio * ratio : std::pow (ratio, k)));
    return Line::getNearestPrime ((baseMs * power) / 1000.0 * sampleRate);
}
