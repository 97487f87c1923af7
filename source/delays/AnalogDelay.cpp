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
    prepareAll (sampleRate, preEmphasis, writeLowpass, loopLowpass1, loopLowpass2, loopLowpass3, deEmphasis,
                dcBlocker1, dcBlocker2, inputSmoothing, writeSmoothing, loopSmoothing, loopBassCut);
    resampler.prepare (sampleRate);
    prepareTape();
}

void AnalogDelay::resetFilters()
{
    resetAll (preEmphasis, writeLowpass, loopLowpass1, loopLowpass2, loopLowpass3, deEmphasis,
              dcBlocker1, dcBlocker2, inputSmoothing, writeSmoothing, loopSmoothing, loopBassCut);
    resampler.reset();
}

void AnalogDelay::processInputFilters (double* samples, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = inputSmoothing.lowpass (dcBlocker2.highpass (dcBlocker1.highpass (samples[i])));
    runOverBlock (samples, numSamples, preEmphasis);
}

void AnalogDelay::processOutputFilters (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, deEmphasis);
}
