/*
 * Sets the Corvelle model's limits and runs its filters after the loop; nothing runs before it.
 * Each block passes output smoothing, a DC blocker and the tone shelf in a single loop.
 */
#include "Corvelle2.h"

#include "dsp/FilterBank.h"

namespace
{
DelayTraits corvelleTraits()
{
    DelayTraits traits;
    // Feedback may reach 1.0 because the clip in every pass bounds what the loop can hold.
    traits.maximumFeedback = 1.0;
    traits.maximumDepth = 5.0;
    traits.minimumTime = 5.0;
    traits.maximumTime = 2000.0;
    traits.toneLowHz = 1200.0;
    traits.toneHighHz = 2100.0;
    traits.outputFactor = -0.5821032177708714;
    traits.hasLowCut = true;
    traits.passGain = 0.96;
    traits.ringSeconds = 0.05;
    return traits;
}
} // namespace

Corvelle2::Corvelle2() : TapeModulated (corvelleTraits()) {}

void Corvelle2::prepareFilters()
{
    prepareAll (sampleRate, voice.writeLowpass, voice.loopLowpass, voice.loopShelf, voice.writeBassCut,
                voice.writeSmoothing, voice.loopSmoothing, voice.loopBassCut, voice.loopDcBlocker, outputSmoothing,
                outputDcBlocker);
    prepareTape();
}

void Corvelle2::resetFilters()
{
    resetAll (voice.writeLowpass, voice.loopLowpass, voice.loopShelf, voice.writeBassCut, voice.writeSmoothing,
              voice.loopSmoothing, voice.loopBassCut, voice.loopDcBlocker, outputSmoothing, outputDcBlocker);
}

void Corvelle2::processOutputFilters (double* samples, int numSamples, Biquad& toneShelf)
{
    // On copies the optimiser can keep in registers, all three in one pass.
    auto smoothing = outputSmoothing, dcBlocker = outputDcBlocker;
    auto shelf = toneShelf;
    for (int i = 0; i < numSamples; ++i)
        samples[i] = shelf.processSample (dcBlocker.highpass (smoothing.lowpass (samples[i])));
    outputSmoothing = smoothing;
    outputDcBlocker = dcBlocker;
    // The tone shelf arrives by reference, so writing its copy back keeps its state for the next
    // block, just as for the two output filters.
    toneShelf = shelf;
}
