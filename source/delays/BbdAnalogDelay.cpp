/*
 * Sets the BBD model's limits and its filters outside the loop. A first-order high-pass runs
 * before the loop, and after it come a first-order low-pass, a cutting high shelf and the tone
 * shelf. Preparing and resetting also cover the voice's filters and resampler.
 */
#include "BbdAnalogDelay.h"

#include "dsp/FilterBank.h"

namespace
{
DelayTraits bbdTraits()
{
    DelayTraits traits;
    traits.maximumFeedback = 0.55;
    traits.maximumDepth = 3.0;
    traits.minimumTime = 3.0;
    traits.maximumTime = 2000.0;
    traits.toneLowHz = 1500.0;
    traits.toneHighHz = 2200.0;
    traits.outputFactor = 0.841395141645195;
    traits.passGain = 1.45;
    traits.ringSeconds = 0.07;
    return traits;
}
} // namespace

BbdAnalogDelay::BbdAnalogDelay() : DelayLoop (bbdTraits()) {}

void BbdAnalogDelay::prepareFilters()
{
    prepareAll (sampleRate, inputHighpass, voice.writeLowpass1, voice.writeLowpass2, voice.loopLowpass1,
                voice.loopLowpass2, voice.loopLowpass3, outputLowpass, outputShelf);
    voice.resampler.prepare (sampleRate);
}

void BbdAnalogDelay::resetFilters()
{
    resetAll (inputHighpass, voice.writeLowpass1, voice.writeLowpass2, voice.loopLowpass1, voice.loopLowpass2,
              voice.loopLowpass3, outputLowpass, outputShelf);
    voice.resampler.reset();
}

void BbdAnalogDelay::processInputFilters (double* samples, int numSamples)
{
    // Only the 15.7 Hz high-pass runs before the loop; this model has no emphasis pair.
    runOverBlock (samples, numSamples, inputHighpass);
}

void BbdAnalogDelay::processOutputFilters (double* samples, int numSamples, Biquad& toneShelf)
{
    runOverBlock (samples, numSamples, outputLowpass, outputShelf, toneShelf);
}
