#pragma once

#include "ClockedResampler.h"
#include "TapeDelayLoop.h"

// "Analog": a bucket-brigade delay with pre- and de-emphasis. The delayed
// signal is resampled at a clock that falls as the time grows, and a chain of
// low-passes darkens every pass through the loop.
class AnalogDelay : public TapeDelayLoop<AnalogDelay>
{
public:
    AnalogDelay();

    struct Voice
    {
        ClockedResampler resampler;
        Biquad writeLowpass = makeBiquad (Biquad::lowpass, 2600.0, 0.8);
        Biquad loopLowpass1 = makeBiquad (Biquad::lowpass, 1945.0, 1.68);
        Biquad loopLowpass2 = makeBiquad (Biquad::lowpass, 4400.0, 2.75);
        Biquad loopLowpass3 = makeBiquad (Biquad::lowpass, 1700.0, 0.7071);
        OnePole writeSmoothing { 2340.0 }, loopSmoothing { 7234.0 }, loopBassCut { 82.0 };
    };
    Voice voice;

    inline double loop (Voice& v, double u)
    {
        double s = lowCutIfOn (swellIfOn (v.resampler.process (u)));
        s = v.loopSmoothing.lowpass (s);
        s = v.loopLowpass1.processSample (s);
        s = v.loopLowpass2.processSample (s);
        s = v.loopLowpass3.processSample (s);
        return v.loopBassCut.highpass (s);
    }

    // The loop filters peak above unity near 1.4 kHz, so at full feedback the
    // repeats build up; like the real circuit, the line then saturates instead
    // of running away. Short of that the write is linear, even for the
    // pre-emphasised peaks of a full-scale input.
    inline double shapeWrite (Voice& v, double w, LoopLimit limit)
    {
        return limit (v.writeLowpass.processSample (v.writeSmoothing.lowpass (w)));
    }

    // 12741.2 Hz at 0 ms down to 5800 Hz at 2000 ms.
    inline void onGlide (Voice& v) { v.resampler.setClock (12741.2 - 6941.200000000001 * (timeCurrent / 2000.0)); }

    const ClockedResampler& getResampler() const { return voice.resampler; }

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processInputFilters (double* samples, int numSamples) override;
    void processOutputFilters (double* samples, int numSamples, Biquad& toneShelf) override;

    Biquad preEmphasis = makeBiquad (Biquad::highShelf, 979.0, 0.5, 15.112);
    Biquad deEmphasis = makeBiquad (Biquad::highShelf, 984.0, 0.5, -15.112);
    OnePole dcBlocker1 { 8.175 }, dcBlocker2 { 3.079 }, inputSmoothing { 20000.0 };
};
