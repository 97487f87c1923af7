#pragma once

#include <cmath>

// One-pole filter of the delay models: s += (x - s) x c, with
// c = 1 - exp(-2 pi cutoff / sample rate). The low-pass outputs s, the
// high-pass x - s.
struct OnePole
{
    explicit OnePole (double cutoffHz = 1000.0) : cutoff (cutoffHz) { updateCoefficient(); }

    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        updateCoefficient();
        state = 0.0;
    }

    void setCutoff (double hz)
    {
        if (hz == cutoff)
            return;
        cutoff = hz;
        updateCoefficient();
    }

    void updateCoefficient() { coefficient = 1.0 - std::exp (-6.283185307179586 * cutoff / sampleRate); }

    inline double lowpass (double x) { return state += (x - state) * coefficient; }
    inline double highpass (double x) { return x - lowpass (x); }

    double sampleRate = 48000.0;
    double cutoff;
    double coefficient = 0.0;
    double state = 0.0;
};
