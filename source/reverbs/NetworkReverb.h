#pragma once

#include "DiffusedNetwork.h"
#include "dsp/EffectFrame.h"

#include <algorithm>

// What "Hall", "Room" and "Shimmer" share around their diffused network: the
// recirculation gain and the modulation depth (smoothed per sample), the
// depth law, and preparing, clearing and freeing the network.
class NetworkReverb : public EffectFrame
{
protected:
    NetworkReverb (const FrameTraits& traits, const NetworkShape& shape, double initialDepthMs);

    // One sample through the network at the current gain and depth, the
    // block's modulation and the guard on its lines. `step` diffuses the
    // sample first; `recirculate` takes one that the owner has diffused
    // already, a block at a time.
    inline DiffusedNetwork::Sample step (double x, LfoSweep& lfo, LoopLimit limit)
    {
        return recirculate (network.diffuse (x), lfo, limit);
    }

    inline DiffusedNetwork::Sample recirculate (double diffused, LfoSweep& lfo, LoopLimit limit)
    {
        return network.recirculate (diffused, lfo.next(), depthMs.current, feedbackGain.current, limit);
    }

    // The guard on the lines for this block: the householder mix keeps the
    // energy and the damping only loses it, so one pass round the network has
    // at most the recirculation gain (where it is now or where it is heading).
    virtual LoopLimit loopLimit() const
    {
        return LoopLimit::forGain (std::max (feedbackGain.current, feedbackGain.getTarget()));
    }

    inline void advanceSmoothing()
    {
        feedbackGain.advance();
        depthMs.advance();
    }

    void snapModel() override
    {
        feedbackGain.snap();
        depthMs.snap();
    }

    // The largest gain the filters behind the network give the tail.
    virtual double outputHeadroom() const { return 1.0; }

    double modelTailSeconds() const override { return network.tailSeconds (feedbackGain.getTarget(), outputHeadroom()); }

    virtual void prepareFilters() = 0;
    virtual void resetFilters() = 0;
    virtual void releaseBuffers() {} // the model's own, beside the network's
    virtual bool setReverbParam (int index, float value) = 0;

    DiffusedNetwork network;
    SmoothedValue feedbackGain { 0.75 };
    SmoothedValue depthMs;

private:
    void prepareModel() final;
    void resetModel() final;
    void releaseModel() final;
    bool setModelParam (int index, float value) final;
};

// Reverb frames report trails and, but for the plate, take dry and wet gains in dB.
FrameTraits reverbTraits (bool honoursMix);
