#pragma once

#include "dsp/EffectFrame.h"
#include "dsp/Wrap.h"

#include <vector>

// Models small enough to check the shared frame around them by hand.

// Wet signal = the gated input, unchanged.
class PassModel : public EffectFrame
{
public:
    explicit PassModel (const FrameTraits& frameTraits = {}) : EffectFrame (frameTraits) {}

protected:
    void prepareModel() override {}
    void resetModel() override {}
    void releaseModel() override {}
    void processModel (double*, int) override {}
};

// A recirculating echo: period `delay` samples, each repeat half the last,
// so it keeps ringing after its input stops.
class EchoModel : public EffectFrame
{
public:
    explicit EchoModel (int delaySamples) : EffectFrame ({}), delay (delaySamples) {}

protected:
    void prepareModel() override { line.assign (static_cast<size_t> (delay), 0.0); index = 0; }
    void resetModel() override { std::fill (line.begin(), line.end(), 0.0); }
    void releaseModel() override { line = {}; }
    void processModel (double* samples, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const double y = line[index];
            line[index] = samples[i] + 0.5 * y;
            index = (index + 1) % line.size();
            samples[i] = y;
        }
    }

private:
    int delay;
    std::vector<double> line;
    size_t index = 0;
};

// Wet signal = the modulation position wrap(offset + phase), advanced per sample.
class LfoProbeModel : public EffectFrame
{
public:
    LfoProbeModel() : EffectFrame ({}) {}

protected:
    void prepareModel() override {}
    void resetModel() override {}
    void releaseModel() override {}
    void processModel (double* samples, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            samples[i] = wrap (lfoPhaseOffset() + lfoPhase);
            lfoPhase = wrap (lfoPhase + lfoIncrement);
        }
    }
};
