#pragma once

#include "NetworkReverb.h"
#include "dsp/Biquad.h"
#include "dsp/ToneShelf.h"

#include <atomic>

// "Room": the diffused network with shorter lines, gentler diffusion, darker
// damping and a three-band equaliser in front. Its decay tops out below 1,
// so the tail always dies away.
class Room1 : public NetworkReverb
{
public:
    Room1();

    static double feedbackLaw (double v) { return (1.0 - (1.0 - v) * (1.0 - v)) * 0.7 + 0.2; }

private:
    void prepareFilters() override;
    void resetFilters() override;
    void processModel (double* samples, int numSamples) override;
    bool setReverbParam (int index, float value) override;
    void applySettings() override { toneFilter.set (toneSetting.load (std::memory_order_relaxed)); }
    double outputHeadroom() const override { return ToneShelf::boost (toneSetting.load (std::memory_order_relaxed)); }

    Biquad lowBandFilter = makeBiquad (Biquad::peak, 134.0, 1.0, -11.5);
    Biquad midBandFilter = makeBiquad (Biquad::peak, 890.0, 5.3, -13.4);
    Biquad presenceFilter = makeBiquad (Biquad::peak, 2800.0, 1.3, 2.3);
    ToneShelf toneFilter { 1200.0, 2700.0 };

    std::atomic<double> toneSetting { 0.5 };
};
