/*
 * Builds the clean digital delay from the shared frame and single-tap loop: its traits allow
 * feedback up to 1 and times from 1 to 2000 ms, and its two first-order input filters (20 Hz
 * highpass, 20 kHz lowpass) are prepared, cleared and run over each block through the frame's
 * hooks.
 */
#include "DigitalDelay.h"

#include "dsp/FilterBank.h"

namespace
{
DelayTraits digitalTraits()
{
    DelayTraits traits;
    traits.maximumFeedback = 1.0;
    traits.maximumDepth = 1.0;
    traits.minimumTime = 1.0;
    traits.maximumTime = 2000.0;
    traits.toneLowHz = 1500.0;
    traits.toneHighHz = 2200.0;
    traits.lfoRate = 1.0;
    traits.passGain = 1.0;
    // How long the input filters, which sit outside the loop, ring on after an echo; the tail
    // length adds it.
    traits.ringSeconds = 0.05;
    return traits;
}
} // namespace

DigitalDelay::DigitalDelay() : DelayLoop (digitalTraits()) {}

void DigitalDelay::prepareFilters() { prepareAll (sampleRate, inputHighpass, inputLowpass); }
void DigitalDelay::resetFilters() { resetAll (inputHighpass, inputLowpass); }

void DigitalDelay::processInputFilters (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, inputHighpass, inputLowpass);
}
