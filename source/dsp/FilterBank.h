#pragma once

#include "Biquad.h"
#include "OnePole.h"

#include <tuple>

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

// Runs the block through the biquads in series. Each sample goes through the
// whole chain at once, on copies the optimiser can keep in registers, so the
// filters' recursions overlap instead of each waiting for a pass of its own;
// every filter computes exactly what it would alone.
template <typename... Filters>
void runOverBlock (double* samples, int numSamples, Filters&... filters)
{
    auto chain = std::make_tuple (filters...);
    for (int i = 0; i < numSamples; ++i)
        samples[i] = std::apply ([x = samples[i]] (auto&... stage) mutable { return ((x = stage.processSample (x)), ...); },
                                 chain);
    std::tie (filters...) = chain;
}
