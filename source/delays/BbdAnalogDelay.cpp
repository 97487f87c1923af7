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
    prepareAll (sampleRate, inputHighpass, writeLowpass1, writeLowpass2, loopLowpass1, loopLowpass2, loopLowpass3,
                outputLowpass, outputShelf);
    resampler.prepare (sampleRate);
}

void BbdAnalogDelay::resetFilters()
{
    resetAll (inputHighpass, writeLowpass1, writeLowpass2, loopLowpass1, loopLowpass2, loopLowpass3, outputLowpass,
              outputShelf);
    resampler.reset();
}

void BbdAnalogDelay::processInputFilters (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, inputHighpass);
}

void BbdAnalogDelay::processOutputFilters (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, outputLowpass, outputShelf);
}
