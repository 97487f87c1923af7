/*
 * Sets the Analog model's limits and runs its filters outside the loop. Before the loop each block
 * passes two DC blockers, input smoothing and the pre-emphasis shelf; after it come the
 * de-emphasis shelf of opposite gain and the tone shelf. Preparing and resetting also cover the
 * voice's filters and resampler.
 */
#include "AnalogDelay.h"

#include "dsp/FilterBank.h"

namespace
{
DelayTraits analogTraits()
{
    DelayTraits traits;
    traits.maximumFeedback = 0.9;
    traits.maximumDepth = 5.0;
    traits.minimumTime = 5.0;
    traits.maximumTime = 2000.0;
    traits.toneLowHz = 1200.0;
    traits.toneHighHz = 1800.0;
    traits.outputFactor = 1.3963683610559376;
    traits.hasLowCut = true;
    traits.passGain = 1.22;
    traits.ringSeconds = 0.08;
    return traits;
}
} // namespace

AnalogDelay::AnalogDelay() : TapeModulated (analogTraits()) {}

void AnalogDelay::prepareFilters()
{
    prepareAll (sampleRate, preEmphasis, voice.writeLowpass, voice.loopLowpass1, voice.loopLowpass2, voice.loopLowpass3,
                deEmphasis, dcBlocker1, dcBlocker2, inputSmoothing, voice.writeSmoothing, voice.loopSmoothing,
                voice.loopBassCut);
    voice.resampler.prepare (sampleRate);
    prepareTape();
}

void AnalogDelay::resetFilters()
{
    resetAll (preEmphasis, voice.writeLowpass, voice.loopLowpass1, voice.loopLowpass2, voice.loopLowpass3, deEmphasis,
              dcBlocker1, dcBlocker2, inputSmoothing, voice.writeSmoothing, voice.loopSmoothing, voice.loopBassCut);
    voice.resampler.reset();
}

void AnalogDelay::processInputFilters (double* samples, int numSamples)
{
    // On copies the optimiser can keep in registers, all four in one pass.
    auto first = dcBlocker1, second = dcBlocker2, smoothing = inputSmoothing;
    auto emphasis = preEmphasis;
    // Per sample the order is first blocker, second blocker, smoothing low-pass, then
    // pre-emphasis.
    for (int i = 0; i < numSamples; ++i)
        samples[i] = emphasis.processSample (smoothing.lowpass (second.highpass (first.highpass (samples[i]))));
    // The copies are written back so each filter's state carries into the next block instead of
    // restarting from the old state.
    dcBlocker1 = first;
    dcBlocker2 = second;
    inputSmoothing = smoothing;
    preEmphasis = emphasis;
}

void AnalogDelay::processOutputFilters (double* samples, int numSamples, Biquad& toneShelf)
{
    runOverBlock (samples, numSamples, deEmphasis, toneShelf);
}
