/*
 * Runs the multihead tape echo. Up to four playback heads read the main line at fixed shares of
 * the delay time. Their sum is saturated, filtered and sent to the output. The feedback write
 * first passes through a short modulation line, where the wobble is added, before it reaches the
 * main line. The head mask comes in through setDelayParam on any thread, and applyModelSettings
 * turns it into per-head switches and a feedback scale of one over the number of heads.
 */
#include "MultiheadDelay.h"

#include "dsp/FilterBank.h"
#include "dsp/EffectParam.h"

#include <algorithm>
#include <cmath>

namespace
{
DelayTraits multiheadTraits()
{
    DelayTraits traits;
    traits.maximumFeedback = 1.05;
    traits.maximumDepth = 5.0;
    traits.minimumTime = 5.0;
    traits.maximumTime = 2000.0;
    traits.toneLowHz = 1200.0;
    traits.toneHighHz = 2200.0;
    traits.outputFactor = 0.9660508789898133;
    // The wobble delay lives in modulationLine and the heads shorten their reads by the maximum
    // depth, so the main line need not hold that depth.
    traits.lineHoldsDepth = false;
    traits.passGain = 1.055;
    traits.ringSeconds = 0.02;
    return traits;
}

// Each head's distance as a share of the delay time, head 1 to head 4.
constexpr std::array<double, 4> headPosition { { 0.25, 0.5, 0.75, 1.0 } };
} // namespace

MultiheadDelay::MultiheadDelay() : TapeModulated (multiheadTraits()) {}

void MultiheadDelay::prepareFilters()
{
    prepareAll (sampleRate, loopHighpass, loopLowpass);
    // Holds a read of up to twice the maximum depth plus two samples for interpolation: at 48 kHz,
    // 2 × 5 × 48 + 2 = 482 samples.
    modulationLine.setSize (static_cast<int> (2.0 * delayTraits.maximumDepth * sampleRate / 1000.0 + 2.0));
    prepareTape();
}

void MultiheadDelay::resetFilters()
{
    resetAll (loopHighpass, loopLowpass);
    modulationLine.clear();
}

bool MultiheadDelay::setDelayParam (int index, float value)
{
    if (index != EffectParam::heads)
        return false;
    // Clamped to 0..15 and truncated, so each of the four bits switches one head: 9.0 gives heads
    // 1 and 4, and 0 mutes every head.
    headMask.store (static_cast<int> (std::clamp (value, 0.0f, 15.0f)), std::memory_order_relaxed);
    return true;
}

void MultiheadDelay::applyModelSettings()
{
    TapeModulated::applyModelSettings();

    const int mask = headMask.load (std::memory_order_relaxed);
    int count = 0;
    for (size_t head = 0; head < headOn.size(); ++head)
    {
        headOn[head] = (mask >> head) & 1;
        count += headOn[head] ? 1 : 0;
    }
    // With three heads on, the feedback is scaled by 1/3, so summing heads does not multiply the
    // loop gain. A count of 0 is treated as 1, which avoids a division by zero.
    headFactor = 1.0 / std::max (count, 1);
}

double MultiheadDelay::longestTapShare() const
{
    const int mask = headMask.load (std::memory_order_relaxed);
    // Scans from head 4 down and returns the first head that is on: mask 5 (heads 1 and 3) gives
    // 0.75, and mask 0 gives 0.
    for (size_t head = headPosition.size(); head-- > 0;)
        if ((mask >> head) & 1)
            return headPosition[head];
    return 0.0;
}

void MultiheadDelay::runLoop (double* samples, int numSamples)
{
    const double samplesPerMs = sampleRate / 1000.0;
    const double compensation = swellOn ? swellCompensation : 0.0;
    const double maximumDepth = delayTraits.maximumDepth;
    const LoopLimit limit = loopLimit();
    double* const wobble = modulationBlock();
    fillModulation (wobble, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const double x = samples[i];

        double f = 0.0;
        for (size_t head = headOn.size(); head-- > 0;)
            if (headOn[head])
                f += line.readInterpolated ((timeCurrent * headPosition[head] - maximumDepth - compensation) * samplesPerMs);
        if (reverseOn)
            f += x;

        const double o = loopLowpass.processSample (loopHighpass.processSample (swellIfOn (saturate (f))));
        modulationLine.write (limit (feedback.current * o * headFactor + (reverseOn ? 0.0 : x)));

        // The wobble rides on the write side: the heads add the maximum depth back.
        const double m = wobble[i];
        const double wobbled = modulationLine.readInterpolated ((m * depth.current + maximumDepth) * samplesPerMs);
        line.write (wobbled);

        // Runs on every sample, without DelayLoop's settled shortcut, and no per-glide step is
        // needed here.
        glideTime();
        samples[i] = o;
        feedback.advance();
        depth.advance();
    }
}
