#pragma once

#include "Biquad.h"

#include <algorithm>
#include <cmath>

// The tone control shared by the delays and reverbs: a high shelf at the
// model's low frequency below 0.5 and its high frequency from 0.5 up, with
// 24 x tone - 12 dB. Coefficients change only when the design does.
class ToneShelf
{
public:
    ToneShelf (double lowFrequency, double highFrequency)
        : lowHz (lowFrequency), highHz (highFrequency), filter (makeBiquad (Biquad::highShelf, highFrequency, 1.0, 0.0))
    {
    }

    void prepare (double sampleRate)
    {
        filter.sampleRate = sampleRate;
        filter.calculateCoefficients();
        filter.reset();
    }

    void reset() { filter.reset(); }

    // The largest gain the shelf gives any frequency at a tone setting.
    static double boost (double tone) { return std::pow (10.0, std::max (0.0, 24.0 * tone - 12.0) / 20.0); }

    void set (double tone)
    {
        if (tone == applied)
            return;
        applied = tone;

        const double frequency = tone < 0.5 ? lowHz : highHz;
        const double gain = 24.0 * tone - 12.0;
        if (frequency == filter.frequency && gain == filter.gain)
            return;

        filter.frequency = frequency;
        filter.gain = gain;
        filter.calculateCoefficients();
    }

    void process (double* samples, int numSamples) { filter.processBlock (samples, numSamples); }

    // The shelf itself, for an owner that runs it in one pass with its own
    // filters (see runOverBlock).
    Biquad& shelf() { return filter; }

private:
    double lowHz, highHz;
    Biquad filter;
    double applied = 0.5;
};
