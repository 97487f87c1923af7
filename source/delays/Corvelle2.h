#pragma once

#include "TapeDelayLoop.h"

#include <algorithm>

// "Corvelle": a tape echo whose every pass goes through a strongly driven
// cubic soft clipper, so hot or heavily fed-back echoes saturate instead of
// growing.
class Corvelle2 : public TapeDelayLoop<Corvelle2>
{
public:
    Corvelle2();

    // Bounds every pass at (1 - 1/3) x 0.89125 = 0.594167.
    static inline double clip (double u)
    {
        const double h = std::clamp (u * 3.825163473109055 * 1.1220184543019633, -1.0, 1.0);
        return (h - h * h * h / 3.0) * 0.8912509381337456;
    }

    struct Voice
    {
        Biquad writeLowpass = makeBiquad (Biquad::lowpass, 2500.0, 0.9);
        Biquad loopLowpass = makeBiquad (Biquad::lowpass, 3000.0, 0.9);
        Biquad loopShelf = makeBiquad (Biquad::highShelf, 500.0, 1.0, -3.0);
        OnePole writeBassCut { 120.0 }, writeSmoothing { 7200.0 }, loopSmoothing { 12000.0 }, loopBassCut { 100.0 };
        OnePole loopDcBlocker { 10.0 };
    };
    Voice voice;

    inline double loop (Voice& v, double u)
    {
        double s = lowCutIfOn (swellIfOn (clip (u)));
        s = v.loopBassCut.highpass (s);
        s = v.loopSmoothing.lowpass (s);
        s = v.loopLowpass.processSample (s);
        s = v.loopShelf.processSample (s);
        return v.loopDcBlocker.highpass (s) * loopGain;
    }

    // The two negative factors of the loop cancel: repeats keep the input's polarity.
    double feedbackFactor() const { return reverseOn ? feedbackScale : -feedbackScale; }
    static double withInput (double y, double x) { return x - y; }

    inline double shapeWrite (Voice& v, double w, LoopLimit limit)
    {
        return limit (v.writeLowpass.processSample (v.writeSmoothing.lowpass (v.writeBassCut.highpass (w))));
    }

    inline void onGlide (Voice&) {}

    static constexpr double loopGain = -0.919602197;
    static constexpr double feedbackScale = 0.3175502799894146;

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processInputFilters (double*, int) override {}
    void processOutputFilters (double* samples, int numSamples, Biquad& toneShelf) override;

    OnePole outputSmoothing { 12000.0 }, outputDcBlocker { 10.0 };
};
