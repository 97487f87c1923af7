/*
 * Runs the hall model over a block: a low cut, then the network's diffusers over the whole block,
 * then one sample at a time through the recirculating lines, and last the colour peak and tone
 * shelf. Parameter calls only store values or set smoothing targets. applySettings() turns the
 * stored tone and low cut into filter settings.
 */
#include "Hall1.h"

#include "dsp/EffectParam.h"
#include "dsp/FilterBank.h"

namespace
{
// In NetworkShape order. The diffusers receive the negated gain, so each allpass runs with
// coefficient 0.7.
const NetworkShape hallShape { 0.8, 1.8787, -0.7, 32.8, 1.3446, 15000.0 };
} // namespace

Hall1::Hall1() : NetworkReverb (reverbTraits (true), hallShape, 0.25) {}

void Hall1::prepareFilters()
{
    prepareAll (sampleRate, lowCutFilter, colourFilter);
    toneFilter.prepare (sampleRate);
}

void Hall1::resetFilters()
{
    resetAll (lowCutFilter, colourFilter);
    toneFilter.reset();
}

void Hall1::applySettings()
{
    toneFilter.set (toneSetting.load (std::memory_order_relaxed));

    retune (lowCutFilter, lowCutHz.load (std::memory_order_relaxed));
}

// The colour peak's +6 dB and the tone shelf's boost.
double Hall1::outputHeadroom() const
{
    return 2.0 * ToneShelf::boost (toneSetting.load (std::memory_order_relaxed));
}

bool Hall1::setReverbParam (int index, float value)
{
    switch (index)
    {
        // feedbackLaw maps 0 to 0.2, 0.5 to 0.8 and 1 to exactly 1.
        case EffectParam::feedback:
            storedFeedback.store (value, std::memory_order_relaxed);
            feedbackGain.setTarget (feedbackLaw (value));
            return true;
        case EffectParam::freeze:
            // Freezing drives the gain to 1. Releasing it returns to feedbackLaw of the feedback
            // value last stored.
            if (EffectParam::isOn (value))
            {
                feedbackGain.setTarget (1.0);
                openFades();
            }
            else
            {
                feedbackGain.setTarget (feedbackLaw (storedFeedback.load (std::memory_order_relaxed)));
                restoreStateFades();
            }
            return true;
        case EffectParam::tone: toneSetting.store (value, std::memory_order_relaxed); return true;
        // 0 gives 100 Hz, 0.5 gives 300 Hz and 1 gives 500 Hz; the filter is retuned only in
        // applySettings().
        case EffectParam::lowCut: lowCutHz.store (100.0 + 400.0 * value, std::memory_order_relaxed); return true;
        default: return false;
    }
}

void Hall1::processModel (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, lowCutFilter);

    network.diffuse (samples, numSamples);
    auto lfo = sweepLfo();
    const LoopLimit limit = loopLimit();
    for (int i = 0; i < numSamples; ++i)
    {
        const auto result = recirculate (samples[i], lfo, limit);
        samples[i] = 0.5 * result.diffused + result.output;
        advanceSmoothing();
    }

    runOverBlock (samples, numSamples, colourFilter, toneFilter.shelf());
}
