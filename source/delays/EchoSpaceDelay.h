#pragma once

#include "TapeDelayLoop.h"

#include <algorithm>
#include <cmath>

// "Echo-Space": a tape echo whose record path runs through a heavily driven
// preamp. What is written (input plus feedback) is shelved, attenuated,
// folded through four cubic passes and scaled by a gain that follows the
// logarithm of its own level; the line is read back clean.
class EchoSpaceDelay : public TapeDelayLoop<EchoSpaceDelay>
{
public:
    EchoSpaceDelay();

    // Four passes of A = -2 (A - A^3 / 3), each limited to [-1, 1].
    static inline double saturate (double a)
    {
        for (int pass = 0; pass < 4; ++pass)
            a = std::clamp (-2.0 * (a - a * a * a / 3.0), -1.0, 1.0);
        return a;
    }

    struct Voice
    {
        Biquad recordShelf1 = makeBiquad (Biquad::lowShelf, 1210.0, 0.5, -3.5414);
        Biquad recordShelf2 = makeBiquad (Biquad::highShelf, 2170.0, 0.5, -2.4406);
        OnePole levelDetector { 54.0 };
    };
    Voice voice;

    inline double loop (Voice&, double u) { return lowCutIfOn (swellIfOn (u)); }

    // The record chain bounds every write by itself (a gain of at most 3.2
    // times a value within [-1, 1]), so this loop needs no further guard.
    inline double shapeWrite (Voice& v, double u, LoopLimit)
    {
        const double w = v.recordShelf2.processSample (v.recordShelf1.processSample (u)) * recordAttenuation;
        // Silence feeds the detector a tiny level instead of zero, so the log never sees zero.
        v.levelDetector.lowpass (w == 0.0 ? silenceLevel : std::abs (w));
        const double level = std::log (v.levelDetector.state) * inverseLnTen; // log10, for less work
        return (levelSlope * level + levelOffset) * saturate (w);
    }

    inline void onGlide (Voice&) {}

    double getDetectorLevel() const { return voice.levelDetector.state; }

    static constexpr double recordAttenuation = 0.125892541179417;
    static constexpr double silenceLevel = 4.656612873077393e-10;
    static constexpr double levelSlope = 0.190994645103998;
    static constexpr double levelOffset = 3.19921875;
    static constexpr double inverseLnTen = 0.43429448190325176;

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processInputFilters (double* samples, int numSamples) override;

    Biquad inputShelf1 = makeBiquad (Biquad::lowShelf, 7049.0, 0.6, -1.33);
    Biquad inputShelf2 = makeBiquad (Biquad::highShelf, 1897.0, 0.5, -3.6119);
};
