#pragma once

#include "NetworkReverb.h"
#include "OctaveShifter.h"
#include "dsp/Biquad.h"

#include <atomic>

// "Shimmer": a long diffused network whose fourth line is band-passed,
// shifted up an octave and fed back into the input, so every pass through
// the network climbs another octave. Tone moves the band, not a shelf.
class ShimmerHall1 : public NetworkReverb
{
public:
    ShimmerHall1();

    const OctaveShifter& getShifter() const { return shifter; }

private:
    void prepareFilters() override;
    void resetFilters() override;
    void releaseBuffers() override { shifter.release(); }
    void processModel (double* samples, int numSamples) override;
    bool setReverbParam (int index, float value) override;
    void applySettings() override;
    void snapModel() override;
    double modelTailSeconds() const override;

    Biquad dcBlockFilter = makeBiquad (Biquad::highpass, 2.0, 0.707);
    Biquad shimmerBandpass = makeBiquad (Biquad::bandpass, 1400.0, 1.0);
    OctaveShifter shifter;
    SmoothedValue shimmerGain { 0.0 };
    double shimmerFeedbackSample = 0.0;

    std::atomic<double> bandCentreHz { 1400.0 };
};
