/*
 * Implements the processing frame shared by every algorithm. process takes the lock without
 * waiting, applies any pending LFO phase and the current rate, then cuts the block into chunks no
 * longer than the prepared block size. Each chunk has its dry copy taken with non-finite samples
 * silenced, is faded and gated, goes through the model, and is then mixed by the wet, dry and
 * output gains and the tail and bypass fades. setParam only stores atomics or sets smoothed
 * targets, and process picks these up at the start of its next block. Until prepare has run, and
 * after releaseResources, process leaves the samples as they are.
 */
#include "EffectFrame.h"

#include "EffectParam.h"
#include "TailLength.h"
#include "Wrap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Time constant of the input gate's envelope; at 48 kHz it spans 2400 samples.
constexpr double gateTimeMs = 50.0;
constexpr double gateThresholdDb = -60.0;
constexpr double closedFade = 1.0e-10; // -200 dB
// NaN marks that no phase is waiting. A stored phase is always wrapped and finite, so it can never
// be mistaken for this marker.
constexpr double noPendingPhase = std::numeric_limits<double>::quiet_NaN();

// Gains are limited to +96 dB, so no setting can make them infinite.
constexpr double largestGainDb = 96.0;
// The cap is about 63096 times; very negative values approach 0 and have no floor.
double decibelsToGain (float decibels) { return std::pow (10.0, std::min (static_cast<double> (decibels), largestGainDb) / 20.0); }
} // namespace

// pendingPhase starts empty, so the first block does not restart the modulation.
EffectFrame::EffectFrame (const FrameTraits& frameTraits)
    : settings (frameTraits),
      rate (frameTraits.lfoRate),
      pendingPhase (noPendingPhase)
{
}

void EffectFrame::prepare (double newSampleRate, int newBlockSize)
{
    // This blocks, but process only tries the lock, so blocks that arrive during prepare pass
    // through untouched.
    const std::lock_guard<std::mutex> guard (mutex);
    prepared = false;
    sampleRate = newSampleRate;
    // This atomic copy lets getTailSeconds read the rate from any thread without the lock.
    preparedRate.store (newSampleRate, std::memory_order_relaxed);
    // At least 1, so the chunk loop in process always advances.
    blockSize = std::max (1, newBlockSize);

    dry.reset();
    // The dry copy holds one chunk; process never hands processChunk more than blockSize samples.
    dry = std::make_unique<double[]> (static_cast<size_t> (blockSize));

    // Example: at 48 kHz this is exp(-1/2400), about 0.99958 per sample.
    gateCoefficient = std::exp (-1.0 / (gateTimeMs * sampleRate / 1000.0));
    // The scale is (1 - c) * 1000, so steady input settles the envelope at 1000 times |x|. A
    // steady -60 dB input (|x| = 0.001) reaches the clamp at 1, and the gain min(2 * envelope, 1)
    // is already full from half that level.
    gateInputScale = (1.0 - gateCoefficient) / std::pow (10.0, gateThresholdDb / 20.0);
    gateEnvelope = 0.0;

    // The step is in cycles per sample.
    lfoIncrement = lfoRate() / sampleRate;
    lfoPhase = 0.0;

    // The model is prepared only after sampleRate and blockSize are stored, and prepared is set
    // only once that has finished.
    prepareModel();
    prepared = true;
}

void EffectFrame::resetResources()
{
    const std::lock_guard<std::mutex> guard (mutex);
    // Clearing standingStill makes the next chunk that stays closed reset the model again.
    standingStill = false;
    gateEnvelope = 0.0;
    lfoPhase = 0.0;
    resetModel();
}

void EffectFrame::releaseResources()
{
    const std::lock_guard<std::mutex> guard (mutex);
    prepared = false;
    dry.reset();
    releaseModel();
}

void EffectFrame::process (double* samples, int numSamples)
{
    if (samples == nullptr || numSamples <= 0)
        return;

    // If another thread holds the lock, the block is skipped rather than stalling the audio
    // thread.
    const std::unique_lock<std::mutex> guard (mutex, std::try_to_lock);
    if (! guard.owns_lock() || ! prepared)
        return;

    // The exchange empties the slot, so each stored phase is applied once. If several arrive
    // between blocks, only the latest is applied.
    const double phase = pendingPhase.exchange (noPendingPhase, std::memory_order_relaxed);
    if (! std::isnan (phase))
        restartModulation (phase);
    // The step is refreshed every block, so a modRate change takes effect at the start of the next
    // block.
    lfoIncrement = lfoRate() / sampleRate;
    applySettings();

    // Example: with 1000 samples and a blockSize of 256, the chunks are 256, 256, 256 and 232
    // samples long.
    for (int start = 0; start < numSamples; start += blockSize)
        processChunk (samples + start, std::min (blockSize, numSamples - start));
}

void EffectFrame::processChunk (double* samples, int numSamples)
{
    // Switched off, once the input and tail fades are 200 dB down, nothing of
    // the model can be heard: it stands still until it is switched on again.
    // Its memory is cleared once as it stops, so it comes back silent instead
    // of replaying what it held when it stopped.
    if (hasClosed (inputFade) && hasClosed (tailFade))
    {
        // The reset runs once, on the first closed chunk.
        if (! standingStill)
        {
            resetModel();
            gateEnvelope = 0.0;
            standingStill = true;
        }
        // The dry copy is still needed, because the output stage adds input times bypass.
        takeInput (samples, numSamples);
        // The wet signal is silent, so the output reduces to the bypass path.
        std::fill (samples, samples + numSamples, 0.0);
        applyOutputStage (samples, numSamples);
        return;
    }

    standingStill = false;
    // A settled fade is constant, so fade and gate run in one pass. A moving fade steps per sample
    // first, and the gate follows in a second loop.
    if (inputFade.isSettled())
    {
        takeFadeAndGateInput (samples, numSamples);
        processModel (samples, numSamples);
    }
    else
    {
        takeInput (samples, numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            samples[i] *= inputFade.current;
            inputFade.advance();
        }
        // The envelope is kept in a local during the loop and written back afterwards.
        double envelope = gateEnvelope;
        for (int i = 0; i < numSamples; ++i)
            samples[i] = gated (samples[i], envelope);
        gateEnvelope = envelope;
        processModel (samples, numSamples);
    }

    applyOutputStage (samples, numSamples);
}

// A NaN or infinite sample would stay in the gate's envelope and every filter
// and line after it for good: it is heard as silence instead.
static inline double finiteOrSilent (double x) { return std::isfinite (x) ? x : 0.0; }

void EffectFrame::takeInput (double* samples, int numSamples)
{
    double* const dryCopy = dry.get();
    for (int i = 0; i < numSamples; ++i)
    {
        // The sanitised sample replaces the input as well as feeding the dry copy.
        const double x = finiteOrSilent (samples[i]);
        samples[i] = x;
        dryCopy[i] = x;
    }
}

// The dry copy, the settled input fade and the gate in one pass.
void EffectFrame::takeFadeAndGateInput (double* samples, int numSamples)
{
    double* const dryCopy = dry.get();
    // The fade is settled, so one value serves the whole chunk.
    const double fade = inputFade.current;
    double envelope = gateEnvelope;
    for (int i = 0; i < numSamples; ++i)
    {
        const double input = finiteOrSilent (samples[i]);
        dryCopy[i] = input;
        samples[i] = gated (input * fade, envelope);
    }
    gateEnvelope = envelope;
}

void EffectFrame::applyOutputStage (double* samples, int numSamples)
{
    const bool addDry = internalDry.load (std::memory_order_relaxed);
    const double* const dryCopy = dry.get();
    const double factor = settings.outputFactor;

    const auto mix = [addDry, factor] (double wet, double input, double wetGain, double dryGain, double outputGain,
                                       double tail, double bypass)
    {
        const double y = wet * wetGain * factor;
        // With internal dry on, the output is (input * dryGain + wet * wetGain * factor) *
        // outputGain * tail + input * bypass. With it off, the dry copy reaches the output by no
        // path, not even bypass. Example: switched off without trails, the fades settle at tail 0
        // and bypass 1, so the output is the input, or 0 with internal dry off.
        return addDry ? (input * dryGain + y) * outputGain * tail + input * bypass : y * outputGain * tail;
    };

    // With all five settled, constant gains are used; otherwise every value steps once per sample.
    if (wetLevel.isSettled() && dryLevel.isSettled() && outputLevel.isSettled() && tailFade.isSettled()
        && bypassFade.isSettled())
    {
        const double wetGain = wetLevel.current, dryGain = dryLevel.current, outputGain = outputLevel.current;
        const double tail = tailFade.current, bypass = bypassFade.current;
        for (int i = 0; i < numSamples; ++i)
            samples[i] = mix (samples[i], dryCopy[i], wetGain, dryGain, outputGain, tail, bypass);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        samples[i] = mix (samples[i], dryCopy[i], wetLevel.current, dryLevel.current, outputLevel.current,
                          tailFade.current, bypassFade.current);
        wetLevel.advance();
        dryLevel.advance();
        outputLevel.advance();
        tailFade.advance();
        bypassFade.advance();
    }
}

// This needs a target of exactly 0 and a current value at or below 1e-10. Snapping then puts
// current exactly at the target, so the output stage multiplies by 0 and later chunks see a
// settled fade.
bool EffectFrame::hasClosed (SmoothedValue& fade)
{
    if (fade.getTarget() != 0.0 || fade.current > closedFade)
        return false;
    fade.snap();
    return true;
}

// The input always follows the on/off state. With trails on, tail and bypass stay at 1 and 0, so
// after the input closes the model's tail still rings out.
void EffectFrame::updateStateFades()
{
    const bool isOff = off.load (std::memory_order_relaxed);
    inputFade.setTarget (isOff ? 0.0 : 1.0);

    if (! trails.load (std::memory_order_relaxed))
    {
        tailFade.setTarget (isOff ? 0.0 : 1.0);
        bypassFade.setTarget (isOff ? 1.0 : 0.0);
    }
}

// This opens the input whatever the on/off state is.
void EffectFrame::openFades()
{
    inputFade.setTarget (1.0);
    if (! trails.load (std::memory_order_relaxed))
    {
        tailFade.setTarget (1.0);
        bypassFade.setTarget (0.0);
    }
}

void EffectFrame::snapToTargets()
{
    const std::lock_guard<std::mutex> guard (mutex);
    // All six smoothed values jump to their targets, then the model's do too.
    for (auto* pair : { &bypassFade, &inputFade, &tailFade, &dryLevel, &wetLevel, &outputLevel })
        pair->snap();
    snapModel();
}

double EffectFrame::getTailSeconds() const
{
    const double tail = modelTailSeconds();
    // While the output is not fading out, only the model's ringing counts.
    if (tailFade.getTarget() != 0.0)
        return tail;

    // The output is fading out: it is silent once the fade has gone 90 dB down.
    const double fadeSeconds = passesToTailFloor (1.0 - SmoothedValue::step) / preparedSampleRate();
    return std::min (tail, fadeSeconds);
}

void EffectFrame::setParam (int index, float value)
{
    // A NaN or infinity is dropped unless its index has a rule for it; isOn reads NaN as on.
    if (! std::isfinite (value) && ! EffectParam::acceptsNonFinite (index))
        return;
    value = EffectParam::withinRange (index, value);

    // The model sees each index first and can take over one the frame would otherwise handle.
    if (setModelParam (index, value))
        return;

    switch (index)
    {
        case EffectParam::channel:
            channel.store (value != 0.0f ? 1 : 0, std::memory_order_relaxed);
            // The second channel gets a quarter-cycle LFO offset. channel and lfoPhaseOffset both
            // write phaseOffset, and the later call wins.
            phaseOffset.store (value != 0.0f ? 0.25 : 0.0, std::memory_order_relaxed);
            break;

        case EffectParam::state:
            off.store (! EffectParam::isOn (value), std::memory_order_relaxed);
            updateStateFades();
            break;

        case EffectParam::trails:
            trails.store (EffectParam::isOn (value), std::memory_order_relaxed);
            // Trails hold the output open and the bypass closed whatever the state is.
            if (EffectParam::isOn (value))
            {
                tailFade.setTarget (1.0);
                bypassFade.setTarget (0.0);
            }
            else
            {
                // With trails turned off, tail and bypass go back to following the on/off state.
                updateStateFades();
            }
            break;

        case EffectParam::internalDry:
            internalDry.store (EffectParam::isOn (value), std::memory_order_relaxed);
            break;

        case EffectParam::mix:
            if (settings.honoursMix)
            {
                const double mix = value;
                // Up to 0.75, dry stays at 1 while wet rises as a square; above it, wet stays at 1
                // while dry falls to 0. Example: 0.375 gives dry 1 and wet 0.25, while 0.875 gives
                // dry 0.5 and wet 1.
                dryLevel.setTarget (mix < 0.75 ? 1.0 : (1.0 - mix) * 4.0);
                wetLevel.setTarget (mix < 0.75 ? (mix / 0.75) * (mix / 0.75) : 1.0);
            }
            break;

        case EffectParam::dryGain:
            if (settings.honoursDryAndWetGain)
                dryLevel.setTarget (decibelsToGain (value));
            break;

        case EffectParam::wetGain:
            if (settings.honoursDryAndWetGain)
                wetLevel.setTarget (decibelsToGain (value));
            break;

        case EffectParam::level:
            // This is applied whatever the traits are, and it also overwrites wetLevel.
            wetLevel.setTarget (static_cast<double> (value) * static_cast<double> (value));
            break;

        case EffectParam::outputGain:
            outputLevel.setTarget (decibelsToGain (value));
            break;

        case EffectParam::modRate:
            rate.store (value, std::memory_order_relaxed);
            break;

        case EffectParam::lfoPhaseOffset:
            phaseOffset.store (value, std::memory_order_relaxed);
            break;

        case EffectParam::lfoPhase:
            // The phase is held until the next process call, which restarts the modulation there.
            pendingPhase.store (wrap (value), std::memory_order_relaxed);
            break;

        default:
            break;
    }
}

// Returns -1 for any index it does not report; trails is reported only when the traits allow it.
float EffectFrame::getParam (int index) const
{
    switch (index)
    {
        case EffectParam::state: return off.load (std::memory_order_relaxed) ? 0.0f : 1.0f;
        case EffectParam::internalDry: return internalDry.load (std::memory_order_relaxed) ? 1.0f : 0.0f;
        case EffectParam::trails:
            if (settings.reportsTrails)
                return trails.load (std::memory_order_relaxed) ? 1.0f : 0.0f;
            return -1.0f;
        default: return -1.0f;
    }
}
