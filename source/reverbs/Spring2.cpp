#include "Spring2.h"

#include "NetworkReverb.h"
#include "SchroederAllpass.h"
#include "dsp/EffectParam.h"
#include "dsp/FilterBank.h"
#include "dsp/Sine.h"
#include "dsp/Wrap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::array<double, 4> combSeconds { { 0.014604, 0.01681, 0.019349, 0.022271 } };

FrameTraits springTraits()
{
    FrameTraits traits = reverbTraits (true);
    traits.outputFactor = 0.6;
    return traits;
}
} // namespace

Spring2::Spring2() : EffectFrame (springTraits()) {}

void Spring2::prepareModel()
{
    prepareAll (sampleRate, dispersionLowpass, bodyLowpass, bodyHighpass, bodyPeak, lowPeak, highPeak, lowCutFilter,
                springDamping, springDcBlock);
    toneFilter.prepare (sampleRate);

    dispersion.clear();
    chirpBuffer.reset();
    positionBuffer.reset();
    chirpBuffer = std::make_unique<double[]> (static_cast<size_t> (blockSize));
    positionBuffer = std::make_unique<double[]> (static_cast<size_t> (blockSize));
    springLine.setSize (Line::getNearestPrime (sampleRate * 0.201) + 2);
    earlyAllpassLines[0].setSize (Line::getNearestPrime (sampleRate * 0.003271));
    earlyAllpassLines[1].setSize (Line::getNearestPrime (sampleRate * 0.004771));
    // Each comb line is exactly as long as its delay.
    for (size_t i = 0; i < combLines.size(); ++i)
    {
        combDelays[i] = Line::getNearestPrime (combSeconds[i] * sampleRate);
        combLines[i].setSize (combDelays[i]);
    }

    combDampingCoefficient = 1.0 - std::exp (-75398.22368615503 / sampleRate);
    computeDecay (decaySetting.load (std::memory_order_relaxed));
}

void Spring2::resetModel()
{
    resetAll (dispersionLowpass, bodyLowpass, bodyHighpass, bodyPeak, lowPeak, highPeak, lowCutFilter, springDamping,
              springDcBlock);
    toneFilter.reset();
    dispersion.clear();
    springLine.clear();
    for (auto& line : earlyAllpassLines)
        line.clear();
    for (auto& line : combLines)
        line.clear();
}

void Spring2::releaseModel()
{
    chirpBuffer.reset();
    positionBuffer.reset();
    springLine.release();
    for (auto& line : earlyAllpassLines)
        line.release();
    for (auto& line : combLines)
        line.release();
}

// The spring line falls by 60 dB in T = 2 c^2 + 0.4 seconds, the combs in 2 T.
void Spring2::computeDecay (double decay)
{
    appliedDecay = decay;
    const double T = decayTime (decay);
    springDelaySamples = 0.046021 * sampleRate;
    springFeedbackGain = std::pow (10.0, -3.0 * springDelaySamples / (T * sampleRate));

    for (size_t i = 0; i < combLines.size(); ++i)
        combGains[i] = std::pow (10.0, -3.0 * combDelays[i] / (2.0 * T * sampleRate));
}

// The combs take twice the decay time to fall 60 dB, so three times it for 90 dB.
double Spring2::modelTailSeconds() const
{
    return 3.0 * decayTime (decaySetting.load (std::memory_order_relaxed)) + combSeconds.back();
}

bool Spring2::setModelParam (int index, float value)
{
    switch (index)
    {
        case EffectParam::feedback:
            storedFeedback.store (value, std::memory_order_relaxed);
            decaySetting.store (value, std::memory_order_relaxed);
            return true;
        case EffectParam::freeze:
            decaySetting.store (EffectParam::isOn (value) ? 1.0 : storedFeedback.load (std::memory_order_relaxed),
                                std::memory_order_relaxed);
            if (EffectParam::isOn (value))
                openFades();
            else
                restoreStateFades();
            return true;
        case EffectParam::tone: toneSetting.store (value, std::memory_order_relaxed); return true;
        case EffectParam::lowCut: lowCutHz.store (245.0 + 400.0 * value, std::memory_order_relaxed); return true;
        case EffectParam::modDepth:
            depthMs.setTarget (0.9 * (static_cast<double> (value) * value) + 0.1);
            return true;
        default: return false;
    }
}

void Spring2::applySettings()
{
    const double decay = decaySetting.load (std::memory_order_relaxed);
    if (decay != appliedDecay)
        computeDecay (decay);

    toneFilter.set (toneSetting.load (std::memory_order_relaxed));

    retune (lowCutFilter, lowCutHz.load (std::memory_order_relaxed));
}

void Spring2::processModel (double* samples, int numSamples)
{
    double* const chirp = chirpBuffer.get();
    std::copy (samples, samples + numSamples, chirp);
    dispersion.process (chirp, numSamples);
    dispersionLowpass.processBlock (chirp, numSamples);

    runBody (samples, numSamples);
    runSpring (samples, chirp, numSamples);
    runOverBlock (samples, numSamples, lowPeak, highPeak, lowCutFilter, toneFilter.shelf());
}

// Body path, fed by the plain input: two allpasses, then four damped combs,
// then three filters. Leaves the body signal in the samples. The combs, like
// the spring line, lose level on every pass at any decay setting (the longest
// decay is a few seconds), so they run linear with no guard.
void Spring2::runBody (double* samples, int numSamples)
{
    for (auto& line : earlyAllpassLines)
        runSchroederAllpass (line, 0.5, samples, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const double e = samples[i];
        double b = 0.0;
        for (size_t k = 0; k < combLines.size(); ++k)
        {
            auto& comb = combLines[k];
            comb.lowpassState += (comb.oldest() - comb.lowpassState) * combDampingCoefficient;
            comb.write (comb.lowpassState * combGains[k] + e);
            b += comb.lowpassState;
        }
        samples[i] = b + e;
    }

    runOverBlock (samples, numSamples, bodyLowpass, bodyHighpass, bodyPeak);
}

// Spring path: the long line, read where the modulation puts it, with damping
// and a 100 Hz high-pass in its loop and the chirp fed in. Adds it and the
// chirp to 0.3 x the body signal in the samples.
void Spring2::runSpring (double* samples, const double* chirp, int numSamples)
{
    double* const positions = positionBuffer.get();
    sweepReadPosition (positions, numSamples);

    OnePoleLowpass damping = springDamping, dcBlock = springDcBlock;
    const double feedbackGain = springFeedbackGain;
    for (int i = 0; i < numSamples; ++i)
    {
        // The line keeps any position within its length.
        const double s = damping.lowpass (springLine.readInterpolated (positions[i]));
        const double hp = s - dcBlock.lowpass (s);
        springLine.write (feedbackGain * hp + chirp[i]);
        samples[i] = 0.3 * samples[i] + hp + chirp[i];
    }

    springDamping = damping;
    springDcBlock = dcBlock;
}

// The spring line's read position for every sample of the block: its delay,
// swept by the sine modulation.
void Spring2::sweepReadPosition (double* positions, int numSamples)
{
    const double samplesPerMs = sampleRate / 1000.0, delay = springDelaySamples;
    auto lfo = sweepLfo();
    for (int i = 0; i < numSamples; ++i)
    {
        positions[i] = lfo.next().sine * (depthMs.current * samplesPerMs) + delay;
        depthMs.advance();
    }
}
