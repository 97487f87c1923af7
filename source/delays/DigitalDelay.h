#pragma once

#include "DelayFrame.h"

// "Digital": clean repeats, each the previous one times the feedback gain,
// with a gentle sine modulation of the read position.
class DigitalDelay : public DelayLoop<DigitalDelay>
{
public:
    DigitalDelay();

    void fillModulation (double* values, int numSamples)
    {
        auto lfo = sweepLfo();
        for (int i = 0; i < numSamples; ++i)
            values[i] = lfo.next().sine;
    }

    struct Voice
    {
    };
    Voice voice;

    inline double loop (Voice&, double u) { return swellIfOn (u); }
    inline double shapeWrite (Voice&, double w, LoopLimit limit) { return limit (w); }
    inline void onGlide (Voice&) {}

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processInputFilters (double* samples, int numSamples) override;

    FirstOrderFilter inputHighpass { makeBiquad (Biquad::highpassFirstOrder, 20.0, 0.707) };
    FirstOrderFilter inputLowpass { makeBiquad (Biquad::lowpassFirstOrder, 20000.0, 0.707) };
};
