#include "Spring2.h"

#include "NetworkReverb.h"
#include "dsp/EffectParam.h"
#include "dsp/FilterBank.h"
#include "dsp/Lfo.h"
#include "dsp/SoftLimit.h"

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
    springLine.setSize (Line::getNearestPrime (sampleRate * 0.201) + 2);
    earlyAllpassLines[0].setSize (Line::getNearestPrime (sampleRate * 0.003271));
    earlyAllpassLines[1].setSize (Line::getNearestPrime (sampleRate * 0.004771));
    for (auto& comb : combLines)
        comb.setSize (static_cast<int> (sampleRate * 0.05));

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
    {
        combDelays[i] = Line::getNearestPrime (combSeconds[i] * sampleRate);
        combGains[i] = std::pow (10.0, -3.0 * combDelays[i] / (2.0 * T * sampleRate));
    }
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
    for (int i = 0; i < numSamples; ++i)
        samples[i] = processSample (samples[i]);

    runOverBlock (samples, numSamples, lowPeak, highPeak, lowCutFilter);
    toneFilter.process (samples, numSamples);
}

double Spring2::processSample (double x)
{
    // Spring path: the chirp, then the long line with a 100 Hz high-pass in its loop.
    const double g = dispersionLowpass.processSample (dispersion.process (x));
    const double m = waveform (LfoShape::sine, 0.5, wrap (lfoPhaseOffset() + lfoPhase));
    lfoPhase = wrap (lfoPhase + lfoIncrement);
    const double d = std::clamp (m * depthMs.current / 1000.0 * sampleRate + springDelaySamples, 0.0,
                                 static_cast<double> (springLine.size - 1));
    const double s = springDamping.lowpass (springLine.readInterpolated (d));
    const double hp = s - springDcBlock.lowpass (s);
    springLine.write (softLimit (springFeedbackGain * hp + g));

    // Body path, fed by the plain input: two allpasses, then four damped combs.
    auto& [early1, early2] = earlyAllpassLines;
    const double o1 = early1.readAt (early1.size);
    const double q1 = x - 0.5 * o1;
    early1.write (q1);
    const double y1 = 0.5 * q1 + o1;
    const double o2 = early2.readAt (early2.size);
    const double q2 = y1 - 0.5 * o2;
    early2.write (q2);
    const double e = 0.5 * q2 + o2;

    double b = 0.0;
    for (size_t i = 0; i < combLines.size(); ++i)
    {
        auto& comb = combLines[i];
        const double r = comb.readAt (combDelays[i]);
        comb.lowpassState += (r - comb.lowpassState) * combDampingCoefficient;
        comb.write (softLimit (comb.lowpassState * combGains[i] + e));
        b += comb.lowpassState;
    }
    b = bodyPeak.processSample (bodyHighpass.processSample (bodyLowpass.processSample (b + e)));

    depthMs.advance();
    return 0.3 * b + hp + g;
}
