/*
 * Provides the shared frame of the delay models. It turns parameter indices into atomic settings,
 * copies them into plain members once per block, and sizes and clears the lines. It then runs each
 * block through stereo offset, input filters, reverse, the model's loop, output filters and
 * ducking. Models supply their own parts through the hooks it calls: prepareFilters, resetFilters,
 * processInputFilters, processOutputFilters and applyModelSettings. setModelParam only stores
 * values, and processModel sees them after applySettings has run.
 */
#include "DelayFrame.h"

#include "dsp/EffectParam.h"
#include "dsp/TailLength.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// NaN marks that no immediate time jump is waiting. It is tested with isnan because NaN never
// equals itself.
constexpr double noPendingTime = std::numeric_limits<double>::quiet_NaN();

FrameTraits frameTraitsOf (const DelayTraits& traits)
{
    FrameTraits frame;
    frame.honoursMix = true;
    frame.honoursDryAndWetGain = true;
    frame.reportsTrails = false;
    frame.outputFactor = traits.outputFactor;
    frame.lfoRate = traits.lfoRate;
    return frame;
}
} // namespace

// Starting values are half the maximum feedback, a quarter of the maximum depth and 250 ms; with
// maximumFeedback 0.9 and maximumDepth 5 that is 0.45 and 1.25.
DelayFrame::DelayFrame (const DelayTraits& modelTraits)
    : EffectFrame (frameTraitsOf (modelTraits)),
      delayTraits (modelTraits),
      feedback (modelTraits.maximumFeedback * 0.5),
      depth (modelTraits.maximumDepth * 0.25),
      timeTarget (250.0),
      pendingTimeCurrent (noPendingTime),
      tone (modelTraits.toneLowHz, modelTraits.toneHighHz)
{
}

void DelayFrame::prepareModel()
{
    modulationBuffer.reset();
    modulationBuffer = std::make_unique<double[]> (static_cast<size_t> (blockSize));
    prepareFilters();
    tone.prepare (sampleRate);
    lowCut.prepare (sampleRate);

    ducking.envelope.prepare (sampleRate);

    const double lineMs = delayTraits.maximumTime + (delayTraits.lineHoldsDepth ? delayTraits.maximumDepth : 0.0);
    // Two spare samples cover interpolation. A 2000 ms line at 48 kHz holds 96002 samples, or
    // 96242 when it also holds 5 ms of depth.
    line.setSize (static_cast<int> (lineMs * sampleRate / 1000.0 + 2.0));
    // The offset line needs only the maximum time, since it is read at half the current time.
    offsetLine.setSize (static_cast<int> (delayTraits.maximumTime * sampleRate / 1000.0 + 2.0));

    resetModulation();
    reverse.prepare (sampleRate, delayTraits.maximumTime);
    swell.prepare (sampleRate);
}

void DelayFrame::resetModel()
{
    resetFilters();
    tone.reset();
    lowCut.state = 0.0;
    ducking.envelope.reset();
    line.clear();
    offsetLine.clear();
    resetModulation();
    reverse.reset();
    swell.reset();
}

void DelayFrame::releaseModel()
{
    line.release();
    offsetLine.release();
    modulationBuffer.reset();
    reverse.release();
    swell.release();
    releaseBuffers();
}

bool DelayFrame::setModelParam (int index, float value)
{
    if (setDelayParam (index, value))
        return true;

    // NaN becomes the minimum time. Otherwise, with limits of 5 and 2000 ms, 1 ms becomes 5 and
    // 3000 ms becomes 2000.
    const auto clampedTime = [this] (float ms)
    {
        return std::isnan (ms) ? delayTraits.minimumTime
                               : std::clamp (static_cast<double> (ms), delayTraits.minimumTime, delayTraits.maximumTime);
    };

    switch (index)
    {
        case EffectParam::timeImmediate:
            // Setting both the target and the pending time makes the next applySettings or
            // snapModel jump there without a glide.
            timeTarget.store (clampedTime (value), std::memory_order_relaxed);
            pendingTimeCurrent.store (clampedTime (value), std::memory_order_relaxed);
            return true;
        case EffectParam::time: timeTarget.store (clampedTime (value), std::memory_order_relaxed); return true;
        case EffectParam::feedback: feedback.setTarget (value * delayTraits.maximumFeedback); return true;
        // A value of 0.5 gives a quarter of the maximum feedback; modDepth is squared the same
        // way.
        case EffectParam::feedbackSquared: feedback.setTarget (static_cast<double> (value) * value * delayTraits.maximumFeedback); return true;
        case EffectParam::modDepth: depth.setTarget (static_cast<double> (value) * value * delayTraits.maximumDepth); return true;
        case EffectParam::tone: toneSetting.store (value, std::memory_order_relaxed); return true;
        case EffectParam::duckThreshold: duckThresholdSetting.store (value, std::memory_order_relaxed); return true;
        case EffectParam::duckRelease: duckReleaseSetting.store (value, std::memory_order_relaxed); return true;
        case EffectParam::swellRise: swellRiseSetting.store (value, std::memory_order_relaxed); return true;
        case EffectParam::ducking: duckingSwitch.store (EffectParam::isOn (value), std::memory_order_relaxed); return true;
        case EffectParam::stereoOffset: stereoOffsetSwitch.store (EffectParam::isOn (value), std::memory_order_relaxed); return true;
        case EffectParam::reverse: reverseSwitch.store (EffectParam::isOn (value), std::memory_order_relaxed); return true;
        case EffectParam::swell: swellSwitch.store (EffectParam::isOn (value), std::memory_order_relaxed); return true;
        case EffectParam::lowCut:
            if (delayTraits.hasLowCut)
                lowCutHz.store (298.0 * value + 2.0, std::memory_order_relaxed);
            // Models without a low cut still claim the index, so it is not reported as unknown,
            // but nothing is stored.
            return true;
        case EffectParam::lowCutEnable:
            if (delayTraits.hasLowCut)
                lowCutSwitch.store (EffectParam::isOn (value), std::memory_order_relaxed);
            return true;
        default: return false;
    }
}

void DelayFrame::applySettings()
{
    // exchange consumes the pending jump, so it applies once even if applySettings runs again
    // before the next store.
    const double jump = pendingTimeCurrent.exchange (noPendingTime, std::memory_order_relaxed);
    if (! std::isnan (jump))
        timeCurrent = jump;

    tone.set (toneSetting.load (std::memory_order_relaxed));
    lowCut.setCutoff (lowCutHz.load (std::memory_order_relaxed));
    ducking.threshold = duckThresholdSetting.load (std::memory_order_relaxed);

    const double release = duckReleaseSetting.load (std::memory_order_relaxed);
    // The envelope's release is recomputed only when the setting differs from the last one
    // applied.
    if (release != duckRelease)
    {
        duckRelease = release;
        ducking.envelope.setRelease (release);
    }

    swell.setRiseTime (swellRiseSetting.load (std::memory_order_relaxed));
    duckingOn = duckingSwitch.load (std::memory_order_relaxed);
    lowCutOn = lowCutSwitch.load (std::memory_order_relaxed);
    stereoOffsetOn = stereoOffsetSwitch.load (std::memory_order_relaxed);
    reverseOn = reverseSwitch.load (std::memory_order_relaxed);
    swellOn = swellSwitch.load (std::memory_order_relaxed);
    // The model's own settings come last, after the shared switches are current.
    applyModelSettings();
}

void DelayFrame::snapModel()
{
    const double jump = pendingTimeCurrent.exchange (noPendingTime, std::memory_order_relaxed);
    if (! std::isnan (jump))
        timeCurrent = jump;

    // As if a glide had run its course.
    const double target = timeTarget.load (std::memory_order_relaxed);
    if (timeCurrent != target)
    {
        timeCurrent = target;
        // timeSnapped runs only when the time actually moved.
        timeSnapped();
    }

    feedback.snap();
    depth.snap();
}

// The first echo comes one period after the input, then every period is one
// more pass at the loop gain; the right channel's offset and the reverse
// stage's chunks come in front.
double DelayFrame::modelTailSeconds() const
{
    const double time = timeTarget.load (std::memory_order_relaxed) / 1000.0;
    const double swing = std::abs (depth.getTarget()) / 1000.0 * delayTraits.modulationPeak;
    // One period is the delay time scaled by longestTapShare, plus the depth at the modulation
    // peak.
    const double period = time * longestTapShare() + swing;

    double before = 0.0;
    if (stereoOffsetSwitch.load (std::memory_order_relaxed) && channel.load (std::memory_order_relaxed) == 1)
        before += 0.5 * time;
    if (reverseSwitch.load (std::memory_order_relaxed))
        before += 2.0 * time;

    // The filters outside the loop ring on after the first echo; after later
    // ones their ring is already far below the floor.
    const double gain = feedback.getTarget() * delayTraits.passGain;
    const double level = ToneShelf::boost (toneSetting.load (std::memory_order_relaxed));
    // The max keeps the tail at least one period plus ringSeconds, even when passesToTailFloor
    // returns no passes.
    return before + std::max (period * (1.0 + passesToTailFloor (gain, level)), period + delayTraits.ringSeconds);
}

void DelayFrame::processModel (double* samples, int numSamples)
{
    // The offset acts on the raw input, before the input filters.
    if (stereoOffsetOn && channel.load (std::memory_order_relaxed) == 1)
        applyStereoOffset (samples, numSamples);

    processInputFilters (samples, numSamples);

    if (reverseOn)
        reverse.process (samples, numSamples, static_cast<int> (timeCurrent * sampleRate / 1000.0));

    runLoop (samples, numSamples);
    processOutputFilters (samples, numSamples, tone.shelf());

    // Ducking comes last so it scales the finished wet signal by the dry input's level.
    if (duckingOn)
        applyDucking (samples, numSamples);
}

// The right channel hears its input half a delay time late.
void DelayFrame::applyStereoOffset (double* samples, int numSamples)
{
    const double limit = static_cast<double> (offsetLine.size - 1);
    // The distance is at least 1 sample and at most the line's length; 500 ms at 48 kHz reads
    // 12000 samples back.
    const double distance = std::clamp (timeCurrent * 0.5 * sampleRate / 1000.0, 1.0, limit);

    for (int n = 0; n < numSamples; ++n)
    {
        // Reading before writing keeps the current input out of the delayed value.
        const double delayed = offsetLine.readInterpolated (distance);
        offsetLine.write (samples[n]);
        samples[n] = delayed;
    }
}

// Turns the echoes down while the dry input is loud.
void DelayFrame::applyDucking (double* samples, int numSamples)
{
    const double* input = dryInput();
    for (int i = 0; i < numSamples; ++i)
    {
        const double level = ducking.envelope.process (input[i]);
        const double gain = std::clamp (ducking.calculateGain (level), -duckGainLimit, duckGainLimit);
        // The gain is in decibels, clamped to plus or minus duckGainLimit; -6 dB scales by about
        // 0.501 before the makeup.
        samples[i] *= std::pow (10.0, gain / 20.0) * duckMakeup;
    }
}
