#pragma once

#include "DelayFrame.h"
#include "dsp/Sine.h"
#include "dsp/SoftLimit.h"

// "Digital": clean repeats, each the previous one times the feedback gain,
// with a gentle sine modulation of the read position.
class DigitalDelay : public DelayLoop<DigitalDelay>
{
public:
    DigitalDelay();

    struct Modulation
    {
        QuadratureOscillator wave;
        double phase, increment;
    };

    Modulation startModulation()
    {
        Modulation modulation { {}, lfoPhase, lfoIncrement };
        modulation.wave.start (lfoPhaseOffset() + lfoPhase, lfoIncrement);
        return modulation;
    }

    static inline double nextModulation (Modulation& modulation)
    {
        modulation.phase = advancePhase (modulation.phase, modulation.increment);
        return modulation.wave.next().sine;
    }

    void finishModulation (const Modulation& modulation) { lfoPhase = modulation.phase; }

    struct Voice
    {
    };
    Voice voice;

    inline double loop (Voice&, double u) { return swellIfOn (u); }
    inline double shapeWrite (Voice&, double w) { return softLimit (w); }
    inline void onGlide (Voice&) {}

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processInputFilters (double* samples, int numSamples) override;

    FirstOrderFilter inputHighpass { makeBiquad (Biquad::highpassFirstOrder, 20.0, 0.707) };
    FirstOrderFilter inputLowpass { makeBiquad (Biquad::lowpassFirstOrder, 20000.0, 0.707) };
};
