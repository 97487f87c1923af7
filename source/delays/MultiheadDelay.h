#pragma once

#include "TapeDelayLoop.h"

#include <array>
#include <atomic>

// "Multihead Tape": a drum echo with playback heads at 1/4, 2/4, 3/4 and 4/4
// of the delay time (the `heads` mask picks them), an error-function
// saturator on their sum, and the transport wobble in a short line in front
// of the main one.
class MultiheadDelay : public TapeModulated<DelayFrame>
{
public:
    MultiheadDelay();

    // erf (|f|) by Abramowitz and Stegun 7.1.27, with the sign of f.
    static inline double saturate (double f)
    {
        const double a = std::abs (f);
        const double p = 1.0 + a * (0.278393 + a * (0.230389 + a * (0.000972 + a * 0.078108)));
        const double p2 = p * p;
        return std::copysign (1.0 - 1.0 / (p2 * p2), f);
    }

private:
    void prepareFilters() override;
    void resetFilters() override;
    void releaseBuffers() override { modulationLine.release(); }
    void processInputFilters (double*, int) override {}
    void runLoop (double* samples, int numSamples) override;
    bool setDelayParam (int index, float value) override;
    void applyModelSettings() override;
    double longestTapShare() const override;

    FirstOrderFilter loopHighpass { makeBiquad (Biquad::highpassFirstOrder, 180.0, 0.707) };
    FirstOrderFilter loopLowpass { makeBiquad (Biquad::lowpassFirstOrder, 2700.0, 0.707) };
    Line modulationLine;

    std::atomic<int> headMask { 8 };
    std::array<bool, 4> headOn { { false, false, false, true } }; // heads 1 to 4
    double headFactor = 1.0;
};
