#pragma once

#include "OnePoleLowpass.h"
#include "dsp/Biquad.h"
#include "dsp/EffectFrame.h"
#include "dsp/Line.h"
#include "dsp/SoftLimit.h"
#include "dsp/ToneShelf.h"

#include <array>
#include <atomic>
#include <memory>

// "Plate": a steep band-limiting and colouring filter chain, four input
// diffusers and a figure-of-eight tank of two cross-coupled halves (modulated
// allpass, long delay, damping, decay gain, allpass, long delay), read out
// through seven signed taps. The right channel hears its input 30 ms late.
class Plate2 : public EffectFrame
{
public:
    Plate2();

    // Tap positions in samples, as the output reads them.
    struct Taps
    {
        int a, b, c, d, e, tf, te;
    };
    const Taps& getTaps() const { return taps; }
    const std::array<int, 4>& getDiffuserDelays() const { return diffuserDelays; }
    const std::array<double, 4>& getTankAllpassDelays() const { return tankAllpassDelays; }
    const std::array<int, 4>& getTankDelays() const { return tankDelays; }

private:
    void prepareModel() override;
    void resetModel() override;
    void releaseModel() override;
    void processModel (double* samples, int numSamples) override;
    bool setModelParam (int index, float value) override;
    void applySettings() override;
    void snapModel() override;
    double modelTailSeconds() const override;

    void steerTank (int numSamples);
    void runTank (double* samples, int numSamples, LoopLimit limit);
    template <typename Visit>
    void forEachLine (Visit&& visit);
    template <typename Visit>
    void forEachFilter (Visit&& visit);

    SmoothedValue decayGain { 0.5 }, depthMs { 0.25 };

    std::array<Biquad, 3> lowCutFilters { { makeBiquad (Biquad::highpass, 80.0, 0.51763809),
                                            makeBiquad (Biquad::highpass, 80.0, 0.70710678),
                                            makeBiquad (Biquad::highpass, 80.0, 1.9318517) } };
    std::array<Biquad, 5> plateEqFilters { { makeBiquad (Biquad::peak, 121.0, 0.98, -2.7),
                                             makeBiquad (Biquad::peak, 1230.0, 0.41, 4.0),
                                             makeBiquad (Biquad::peak, 10200.0, 1.6, -6.0),
                                             makeBiquad (Biquad::peak, 15000.0, 0.1, -17.0),
                                             makeBiquad (Biquad::peak, 15900.0, 0.93, 21.8) } };
    std::array<Biquad, 2> highCutFilters { { makeBiquad (Biquad::lowpass, 18100.0, 0.5411961),
                                             makeBiquad (Biquad::lowpass, 18100.0, 1.306563) } };
    ToneShelf toneFilter { 1200.0, 2200.0 };
    std::array<OnePoleLowpass, 2> damping { { OnePoleLowpass { 16000.0 }, OnePoleLowpass { 16000.0 } } };

    std::array<Line, 4> diffuserLines;
    std::array<Line, 4> tankAllpassLines; // T0, T1 (modulated), T2, T3
    Line rightPreDelay;
    std::array<Line, 4> tankDelayLines; // D0 ... D3

    std::array<int, 4> diffuserDelays {};
    std::array<double, 4> tankAllpassDelays {};
    std::array<int, 4> tankDelays {};
    Taps taps {};

    // One block of what the tank needs of each sample (see steerTank).
    struct TankControl
    {
        double firstRead, secondRead, decay;
    };
    std::unique_ptr<TankControl[]> tankControls;

    std::atomic<double> storedFeedback { 0.5 }, toneSetting { 0.5 }, lowCutHz { 80.0 };
};
