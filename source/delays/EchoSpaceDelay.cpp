/*
 * Builds the Echo-Space tape echo on the tape-modulated single-tap loop. Its traits cap feedback
 * at 0.25 and turn on the low cut. The two input shelves run over each block before the loop,
 * while prepare and reset also reach the record-path filters that live in the voice.
 */
#include "EchoSpaceDelay.h"

#include "dsp/FilterBank.h"

namespace
{
DelayTraits echoSpaceTraits()
{
    DelayTraits traits;
    traits.maximumFeedback = 0.25;
    traits.maximumDepth = 5.0;
    traits.minimumTime = 5.0;
    traits.maximumTime = 2000.0;
    traits.toneLowHz = 1500.0;
    traits.toneHighHz = 2700.0;
    traits.outputFactor = 0.31915378551007617;
    traits.hasLowCut = true;
    // The largest loop gain per unit of feedback: at the 0.25 maximum, 0.25 × 4 = 1 is the pass
    // gain that loopLimit and the tail length work from.
    traits.passGain = 4.0;
    traits.ringSeconds = 0.02;
    return traits;
}
} // namespace

EchoSpaceDelay::EchoSpaceDelay() : TapeModulated (echoSpaceTraits()) {}

void EchoSpaceDelay::prepareFilters()
{
    prepareAll (sampleRate, inputShelf1, inputShelf2, voice.recordShelf1, voice.recordShelf2, voice.levelDetector);
    // The tape wobble needs the sample rate too, apart from the filters.
    prepareTape();
}

void EchoSpaceDelay::resetFilters()
{
    resetAll (inputShelf1, inputShelf2, voice.recordShelf1, voice.recordShelf2, voice.levelDetector);
}

void EchoSpaceDelay::processInputFilters (double* samples, int numSamples)
{
    runOverBlock (samples, numSamples, inputShelf1, inputShelf2);
}
