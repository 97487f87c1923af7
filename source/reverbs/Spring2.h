#pragma once

#include "DispersionChain.h"
#include "OnePoleLowpass.h"
#include "dsp/Biquad.h"
#include "dsp/EffectFrame.h"
#include "dsp/Line.h"
#include "dsp/ToneShelf.h"

#include <array>
#include <atomic>
#include <memory>

// "Spring": a spring path (the dispersion chirp, then one long recirculating
// line with a modulated read, damping and a 100 Hz high-pass) beside a body
// path (two allpasses and four damped combs), summed and shaped by four
// filters. One reverberation-time law sets the decay of both.
class Spring2 : public EffectFrame
{
public:
    Spring2();

    // Seconds for the spring line to fall by 60 dB; the combs take twice as long.
    static double decayTime (double decay) { return 2.0 * decay * decay + 0.4; }

    double getSpringDelaySamples() const { return springDelaySamples; }
    double getSpringFeedbackGain() const { return springFeedbackGain; }
    const std::array<int, 4>& getCombDelays() const { return combDelays; }
    const std::array<double, 4>& getCombGains() const { return combGains; }
    int getSpringLineSize() const { return springLine.size; }
    std::array<int, 2> getEarlyAllpassSizes() const { return { earlyAllpassLines[0].size, earlyAllpassLines[1].size }; }

private:
    void prepareModel() override;
    void resetModel() override;
    void releaseModel() override;
    void processModel (double* samples, int numSamples) override;
    bool setModelParam (int index, float value) override;
    void applySettings() override;
    void snapModel() override { depthMs.snap(); }
    double modelTailSeconds() const override;

    void computeDecay (double decay);
    void runBody (double* samples, int numSamples);
    void runSpring (double* samples, const double* chirp, int numSamples);
    void sweepReadPosition (double* positions, int numSamples);

    SmoothedValue depthMs { 0.25 };

    Biquad dispersionLowpass = makeBiquad (Biquad::lowpass, 3300.0, 0.7071);
    Biquad bodyLowpass = makeBiquad (Biquad::lowpass, 4700.0, 0.7071);
    Biquad bodyHighpass = makeBiquad (Biquad::highpass, 220.0, 0.7071);
    Biquad bodyPeak = makeBiquad (Biquad::peak, 1200.0, 0.5, -4.0);
    Biquad lowPeak = makeBiquad (Biquad::peak, 342.0, 0.39, 6.7);
    Biquad highPeak = makeBiquad (Biquad::peak, 4160.0, 1.4, -4.5);
    Biquad lowCutFilter = makeBiquad (Biquad::highpass, 245.0, 0.7071);
    ToneShelf toneFilter { 1200.0, 2200.0 };
    OnePoleLowpass springDamping { 12000.0 }, springDcBlock { 100.0 };

    DispersionChain dispersion;
    // One block each of the dispersed input and of the spring line's read position.
    std::unique_ptr<double[]> chirpBuffer, positionBuffer;
    Line springLine;
    std::array<Line, 2> earlyAllpassLines;
    std::array<Line, 4> combLines;

    double springDelaySamples = 0.0;
    double springFeedbackGain = 0.0;
    double combDampingCoefficient = 0.0;
    std::array<int, 4> combDelays {};
    std::array<double, 4> combGains {};
    double appliedDecay = -1.0;

    std::atomic<double> storedFeedback { 0.5 }, decaySetting { 0.5 }, toneSetting { 0.5 }, lowCutHz { 245.0 };
};
