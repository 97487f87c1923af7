/*
 * Sets up the shared network reverb as a shimmer hall: the input is DC-blocked, and each sample
 * enters the network with the previous sample's shimmer output, band-passed, octave-shifted and
 * scaled by shimmerGain. That one sample is held in shimmerFeedbackSample, which prepare and reset
 * zero so no stale shifted sound re-enters.
 */
#include "ShimmerHall1.h"

#include "dsp/EffectParam.h"
#include "dsp/FilterBank.h"

#include <cmath>

namespace
{
const NetworkShape shimmerShape { 0.8, 1.6311, -0.7071, 51.6, 1.5292, 12000.0 };
} // namespace

ShimmerHall1::ShimmerHall1() : NetworkReverb (reverbTraits (false), shimmerShape, 0.0) {}

void ShimmerHall1::prepareFilters()
{
    prepareAll (sampleRate, dcBlockFilter, shimmerBandpass);
    shifter.prepare (sampleRate);
    shimmerFeedbackSample = 0.0;
}

void ShimmerHall1::resetFilters()
{
    resetAll (dcBlockFilter, shimmerBandpass);
    shifter.reset();
    shimmerFeedbackSample = 0.0;
}

void ShimmerHall1::applySettings()
{
    retune (shimmerBandpass, bandCentreHz.load (std::memory_order_relaxed));
}

void ShimmerHall1::snapModel()
{
    NetworkReverb::snapModel();
    shimmerGain.snap();
}

// The shifted sound climbs an octave per pass until the band-pass and the
// damping lose it; measured, that makes the tail up to half as long again.
double ShimmerHall1::modelTailSeconds() const
{
    return NetworkReverb::modelTailSeconds() * (1.0 + 0.5 * std::abs (shimmerGain.getTarget()));
}

bool ShimmerHall1::setReverbParam (int index, float value)
{
    switch (index)
    {
        // Maps 0 to 0.2 and 1 to 1.0.
        case EffectParam::feedback: feedbackGain.setTarget (0.8 * value + 0.2); return true;
        case EffectParam::shimmer: shimmerGain.setTarget (value); return true;
        case EffectParam::tone:
            // Squared law: 0.5 gives 500 + 2300 x 0.25 = 1075 Hz, and 1 gives 2800 Hz.
            bandCentreHz.store (500.0 + 2300.0 * (static_cast<double> (value) * value), std::memory_order_relaxed);
            return true;
        default: return false;
    }
}

void ShimmerHall1::processModel (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, dcBlockFilter);

    auto lfo = sweepLfo();
    const LoopLimit limit = loopLimit();
    for (int i = 0; i < numSamples; ++i)
    {
        // The fed-back shimmer comes from the previous sample, so this sample's result is never
        // needed to compute its own input.
        const auto result = step (shimmerGain.current * shimmerFeedbackSample + samples[i], lfo, limit);
        shimmerFeedbackSample = shifter.process (shimmerBandpass.processSample (result.shimmer));
        samples[i] = result.output;
        advanceSmoothing();
        // Advanced after use, so the gain glides one step per sample.
        shimmerGain.advance();
    }
}
