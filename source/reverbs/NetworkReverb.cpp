/*
 * Holds the lifecycle steps common to the network reverbs, running the subclass's filters or
 * buffers alongside the network's own.
 */
#include "NetworkReverb.h"

#include "dsp/EffectParam.h"

FrameTraits reverbTraits (bool honoursMix)
{
    FrameTraits traits;
    traits.honoursMix = honoursMix;
    traits.honoursDryAndWetGain = true;
    traits.reportsTrails = true;
    traits.lfoRate = 1.0;
    return traits;
}

NetworkReverb::NetworkReverb (const FrameTraits& traits, const NetworkShape& shape, double initialDepthMs)
    : EffectFrame (traits), network (shape), depthMs (initialDepthMs)
{
}

void NetworkReverb::prepareModel()
{
    prepareFilters();
    network.prepare (sampleRate);
}

void NetworkReverb::resetModel()
{
    resetFilters();
    network.reset();
}

void NetworkReverb::releaseModel()
{
    network.release();
    releaseBuffers();
}

bool NetworkReverb::setModelParam (int index, float value)
{
    // The model's own parameters are tried first, so an index it claims never reaches the depth
    // law below.
    if (setReverbParam (index, value))
        return true;

    if (index == EffectParam::modDepth)
    {
        // Gives 0.1 ms at 0, 0.325 ms at 0.5 and 1 ms at 1. That top value is the network's
        // maximumDepthMs, which its lines are sized for.
        depthMs.setTarget (0.9 * (static_cast<double> (value) * value) + 0.1);
        return true;
    }
    return false;
}
