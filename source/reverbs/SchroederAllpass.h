#pragma once

#include "dsp/Line.h"

// One sample through a Schroeder allpass (k + z^-N) / (1 + k z^-N) whose
// feedback node lives in a line exactly N samples long, so the delayed node
// is always the line's oldest sample.
inline double schroederAllpass (Line& line, double k, double x)
{
    const double delayed = line.oldest();
    const double node = x - k * delayed;
    line.write (node);
    return k * node + delayed;
}

// The same over a block, in place.
inline void runSchroederAllpass (Line& line, double k, double* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = schroederAllpass (line, k, samples[i]);
}
