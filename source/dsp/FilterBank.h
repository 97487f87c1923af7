#pragma once

#include "Biquad.h"
#include "OnePole.h"

// Helpers that treat a model's filters as one group.

inline void prepareFilter (Biquad& filter, double sampleRate)
{
    filter.sampleRate = sampleRate;
    filter.calculateCoefficients();
    filter.reset();
}

inline void prepareFilter (OnePole& filter, double sampleRate) { filter.prepare (sampleRate); }
inline void resetFilter (Biquad& filter) { filter.reset(); }
inline void resetFilter (OnePole& filter) { filter.state = 0.0; }

template <typename... Filters>
void prepareAll (double sampleRate, Filters&... filters)
{
    (prepareFilter (filters, sampleRate), ...);
}

template <typename... Filters>
void resetAll (Filters&... filters)
{
    (resetFilter (filters), ...);
}

// Moves a filter to a new frequency, recomputing only when it actually changes.
inline void retune (Biquad& filter, double frequency)
{
    if (filter.frequency == frequency)
        return;
    filter.frequency = frequency;
    filter.calculateCoefficients();
}

// Runs the biquads one after the other over the whole block, each in turn.
template <typename... Filters>
void runOverBlock (double* samples, int numSamples, Filters&... filters)
{
    (filters.processBlock (samples, numSamples), ...);
}
