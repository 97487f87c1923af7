/*
 * Sets up the shared network reverb as a room: three peaking filters shape the block, the network
 * diffuses it, and each sample then recirculates and is mixed before a tone shelf finishes the
 * block.
 */
#include "Room1.h"

#include "dsp/EffectParam.h"
#include "dsp/FilterBank.h"

namespace
{
const NetworkShape roomShape { 1.4, 1.6366, -0.6, 21.0, 1.3136, 12000.0 };
} // namespace

Room1::Room1() : NetworkReverb (reverbTraits (false), roomShape, 0.25) {}

void Room1::prepareFilters()
{
    prepareAll (sampleRate, lowBandFilter, midBandFilter, presenceFilter);
    toneFilter.prepare (sampleRate);
}

void Room1::resetFilters()
{
    resetAll (lowBandFilter, midBandFilter, presenceFilter);
    toneFilter.reset();
}

bool Room1::setReverbParam (int index, float value)
{
    switch (index)
    {
        // feedbackLaw maps 0 to 0.2 and 1 to 0.9, so the loop gain never reaches 1.
        case EffectParam::feedback: feedbackGain.setTarget (feedbackLaw (value)); return true;
        case EffectParam::tone: toneSetting.store (value, std::memory_order_relaxed); return true;
        default: return false;
    }
}

void Room1::processModel (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, lowBandFilter, midBandFilter, presenceFilter);

    network.diffuse (samples, numSamples);
    auto lfo = sweepLfo();
    const LoopLimit limit = loopLimit();
    for (int i = 0; i < numSamples; ++i)
    {
        const auto result = recirculate (samples[i], lfo, limit);
        // Adds 0.6 of the diffused signal to the loop output; smoothing advances per sample so
        // feedback changes glide.
        samples[i] = 0.6 * result.diffused + result.output;
        advanceSmoothing();
    }

    toneFilter.process (samples, numSamples);
}
