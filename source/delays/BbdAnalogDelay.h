/*
 * Models the BBD Analog voice. The loop resamples at a clock derived from the delay time, applies
 * swell when it is on, runs three low-passes and multiplies by a negative gain. The write path is
 * two low-passes into the limit. fillModulation fills a block with triangle values taken from the
 * LFO phase.
 */
#pragma once

#include "ClockedResampler.h"
#include "DelayFrame.h"
#include "dsp/Lfo.h"

// "BBD Analog": a darker bucket-brigade model whose slightly boosted loop
// inverts the signal on every pass, modulated by a triangle.
class BbdAnalogDelay : public DelayLoop<BbdAnalogDelay>
{
public:
    BbdAnalogDelay();

    void fillModulation (double* values, int numSamples)
    {
        const double offset = lfoPhaseOffset(), step = lfoIncrement;
        // The phase runs on a local copy and is stored back, so the next block continues where
        // this one stopped. The offset is added only when reading and is never stored.
        double phase = lfoPhase;
        for (int i = 0; i < numSamples; ++i)
        {
            values[i] = waveform (LfoShape::triangle, 0.5, wrap (offset + phase));
            phase = advancePhase (phase, step);
        }
        lfoPhase = phase;
    }

    struct Voice
    {
        ClockedResampler resampler;
        Biquad writeLowpass1 = makeBiquad (Biquad::lowpass, 3684.0, 1.0);
        FirstOrderFilter writeLowpass2 { makeBiquad (Biquad::lowpassFirstOrder, 4822.0, 0.707) };
        Biquad loopLowpass1 = makeBiquad (Biquad::lowpass, 3684.0, 1.58);
        FirstOrderFilter loopLowpass2 { makeBiquad (Biquad::lowpassFirstOrder, 7270.0, 0.707) };
        Biquad loopLowpass3 = makeBiquad (Biquad::lowpass, 3684.0, 0.619);
    };
    Voice voice;

    inline double loop (Voice& v, double u)
    {
        double s = swellIfOn (v.resampler.process (u));
        s = v.loopLowpass1.processSample (s);
        s = v.loopLowpass2.processSample (s);
        s = v.loopLowpass3.processSample (s);
        // The negative factor flips the polarity on every pass.
        return s * loopGain;
    }

    inline double shapeWrite (Voice& v, double w, LoopLimit limit)
    {
        // Both write low-passes act before the limit, so only the filtered signal is bounded.
        return limit (v.writeLowpass2.processSample (v.writeLowpass1.processSample (w)));
    }

    // 16 kHz up to 350 ms, then falling to 11 kHz at 2000 ms.
    inline void onGlide (Voice& v)
    {
        // At 1000 ms the clock is 16000 - 5000 x 0.5 = 13500 Hz.
        v.resampler.setClock (timeCurrent <= 350.0 ? 16000.0 : 16000.0 - 5000.0 * (timeCurrent / 2000.0));
    }

    const ClockedResampler& getResampler() const { return voice.resampler; }

    static constexpr double loopGain = -1.24122353;

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processInputFilters (double* samples, int numSamples) override;
    void processOutputFilters (double* samples, int numSamples, Biquad& toneShelf) override;

    FirstOrderFilter inputHighpass { makeBiquad (Biquad::highpassFirstOrder, 15.7, 0.707) };
    FirstOrderFilter outputLowpass { makeBiquad (Biquad::lowpassFirstOrder, 5883.0, 0.707) };
    Biquad outputShelf = makeBiquad (Biquad::highShelf, 3271.0, 0.5, -3.74);
};
