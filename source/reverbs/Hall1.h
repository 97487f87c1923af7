#pragma once

#include "NetworkReverb.h"
#include "dsp/Biquad.h"
#include "dsp/ToneShelf.h"

#include <atomic>

// "Hall": the diffused network with a low cut in front and a low-mid colour
// peak and the tone shelf behind it. At full feedback the recirculation gain
// is exactly 1, so low frequencies ring on.
class Hall1 : public NetworkReverb
{
public:
    Hall1();

    static double feedbackLaw (double v) { return (1.0 - (1.0 - v) * (1.0 - v)) * 0.8 + 0.2; }

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processModel (double* samples, int numSamples) override;
    bool setReverbParam (int index, float value) override;
    void applySettings() override;
    double outputHeadroom() const override;

    Biquad lowCutFilter = makeBiquad (Biquad::highpass, 100.0, 0.7071);
    Biquad colourFilter = makeBiquad (Biquad::peak, 330.0, 0.7071, 6.0);
    ToneShelf toneFilter { 1200.0, 2700.0 };

    std::atomic<double> toneSetting { 0.5 }, lowCutHz { 100.0 }, storedFeedback { 0.5 };
};
