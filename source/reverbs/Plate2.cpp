#include "Plate2.h"

#include "NetworkReverb.h"
#include "PrimeDelay.h"
#include "dsp/EffectParam.h"
#include "dsp/FilterBank.h"
#include "dsp/Lfo.h"
#include "dsp/SoftLimit.h"
#include "dsp/TailLength.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double diffuserGain = -0.7;
constexpr double tankAllpassGain = -0.6;

// Delay series B x R^k ms of the diffusers, the tank allpasses and the tank delays.
constexpr double diffuserBaseMs = 3.595, diffuserRatio = 1.5244;
constexpr double tankAllpassBaseMs = 22.3, tankAllpassRatio = 1.4073;
constexpr double tankDelayBaseMs = 51.3, tankDelayRatio = 1.3666;
constexpr double preDelaySeconds = 0.03;

double seriesMs (double base, double ratio, int k) { return base * std::pow (ratio, k); }

FrameTraits plateTraits()
{
    FrameTraits traits = reverbTraits (true);
    traits.honoursDryAndWetGain = false;
    return traits;
}
} // namespace

Plate2::Plate2() : EffectFrame (plateTraits()) {}

template <typename Visit>
void Plate2::forEachLine (Visit&& visit)
{
    for (auto* group : { &diffuserLines, &tankAllpassLines, &tankDelayLines })
        for (auto& line : *group)
            visit (line);
    visit (rightPreDelay);
}

template <typename Visit>
void Plate2::forEachFilter (Visit&& visit)
{
    for (auto& filter : lowCutFilters)
        visit (filter);
    for (auto& filter : plateEqFilters)
        visit (filter);
    for (auto& filter : highCutFilters)
        visit (filter);
}

void Plate2::prepareModel()
{
    forEachFilter ([this] (Biquad& filter) { prepareFilter (filter, sampleRate); });
    toneFilter.prepare (sampleRate);
    for (auto& filter : damping)
        filter.prepare (sampleRate);

    for (int k = 0; k < 4; ++k)
    {
        const auto i = static_cast<size_t> (k);
        diffuserDelays[i] = primeDelay (diffuserBaseMs, diffuserRatio, k, sampleRate);
        tankAllpassDelays[i] = primeDelay (tankAllpassBaseMs, tankAllpassRatio, k, sampleRate);
        tankDelays[i] = primeDelay (tankDelayBaseMs, tankDelayRatio, k, sampleRate);
    }

    const auto tap = [] (double length, double fraction) { return static_cast<int> (length * fraction); };
    taps = { tap (tankDelays[2], 0.063078704), tap (tankDelays[2], 0.705235151), tap (tankDelays[0], 0.631050056),
             tap (tankDelays[3], 0.44689056),  tap (tankDelays[1], 0.28656117),  tap (tankAllpassDelays[3], 0.720261306),
             tap (tankAllpassDelays[2], 0.103882147) };

    // Every line is read no further back than its own delay (plus the largest
    // modulation excursion and one sample), so it needs no more room than that.
    const int excursion = static_cast<int> (std::ceil (sampleRate / 1000.0));
    for (size_t k = 0; k < 4; ++k)
    {
        diffuserLines[k].setSize (diffuserDelays[k]);
        tankAllpassLines[k].setSize (static_cast<int> (tankAllpassDelays[k]) + excursion + 2);
        tankDelayLines[k].setSize (tankDelays[k] + 2);
    }
    rightPreDelay.setSize (static_cast<int> (sampleRate * preDelaySeconds));
}

void Plate2::resetModel()
{
    forEachFilter ([] (Biquad& filter) { filter.reset(); });
    toneFilter.reset();
    for (auto& filter : damping)
        filter.state = 0.0;
    forEachLine ([] (Line& line) { line.clear(); });
}

void Plate2::releaseModel()
{
    forEachLine ([] (Line& line) { line.release(); });
}

bool Plate2::setModelParam (int index, float value)
{
    switch (index)
    {
        case EffectParam::feedback:
            storedFeedback.store (value, std::memory_order_relaxed);
            decayGain.setTarget (value);
            return true;
        case EffectParam::freeze:
            if (EffectParam::isOn (value))
            {
                decayGain.setTarget (1.0);
                openFades();
            }
            else
            {
                decayGain.setTarget (storedFeedback.load (std::memory_order_relaxed));
                restoreStateFades();
            }
            return true;
        case EffectParam::tone: toneSetting.store (value, std::memory_order_relaxed); return true;
        case EffectParam::lowCut:
            lowCutHz.store (80.0 + 420.0 * (static_cast<double> (value) * value), std::memory_order_relaxed);
            return true;
        case EffectParam::modDepth:
            depthMs.setTarget (0.9 * (static_cast<double> (value) * value) + 0.1);
            return true;
        default: return false;
    }
}

void Plate2::snapModel()
{
    decayGain.snap();
    depthMs.snap();
}

// The decay gain is applied once in each quarter of the figure of eight (an
// allpass and a delay line); the allpasses also ring on by themselves.
double Plate2::modelTailSeconds() const
{
    const auto allpassMs = [] (int k) { return seriesMs (tankAllpassBaseMs, tankAllpassRatio, k); };
    const auto delayMs = [] (int k) { return seriesMs (tankDelayBaseMs, tankDelayRatio, k); };
    const double quarter = std::max ({ allpassMs (0) + delayMs (3), allpassMs (2) + delayMs (1),
                                       allpassMs (1) + delayMs (2), allpassMs (3) + delayMs (0) }) / 1000.0;

    // The input reaches T0 and T1 directly, T2 and T3 only through the decay gain.
    const double decay = decayGain.getTarget();
    const double headroom = ToneShelf::boost (toneSetting.load (std::memory_order_relaxed));
    const auto allpassRing = [headroom] (double ms, double level)
    { return ms / 1000.0 * (1.0 + passesToTailFloor (tankAllpassGain, level * headroom)); };
    const double ring = std::max (allpassRing (allpassMs (1), 1.0), quarter + allpassRing (allpassMs (3), std::abs (decay)));
    const double tank = quarter * (1.0 + passesToTailFloor (decay, headroom));

    const double preDelay = channel.load (std::memory_order_relaxed) == 1 ? preDelaySeconds : 0.0;
    return preDelay + diffusionSeconds (diffuserBaseMs, diffuserRatio, 4, diffuserGain) + std::max (tank, ring);
}

void Plate2::applySettings()
{
    toneFilter.set (toneSetting.load (std::memory_order_relaxed));

    for (auto& filter : lowCutFilters)
        retune (filter, lowCutHz.load (std::memory_order_relaxed));
}

void Plate2::processModel (double* samples, int numSamples)
{
    if (channel.load (std::memory_order_relaxed) == 1 && rightPreDelay.size > 0)
        for (int i = 0; i < numSamples; ++i)
        {
            const double delayed = rightPreDelay.readAt (rightPreDelay.size);
            rightPreDelay.write (samples[i]);
            samples[i] = delayed;
        }

    forEachFilter ([samples, numSamples] (Biquad& filter)
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = filter.processSample (samples[i]);
    });

    for (size_t k = 0; k < diffuserLines.size(); ++k)
        for (int i = 0; i < numSamples; ++i)
        {
            const double r = diffuserLines[k].readAt (diffuserDelays[k]);
            const double v = samples[i] + diffuserGain * r;
            diffuserLines[k].write (v);
            samples[i] = r - diffuserGain * v;
        }

    for (int i = 0; i < numSamples; ++i)
        samples[i] = tank (samples[i]);

    toneFilter.process (samples, numSamples);
}

// One sample of the figure-of-eight tank. A line written earlier in this
// sample is read one further back, so its own delay stays exact.
double Plate2::tank (double x)
{
    auto& [T0, T1, T2, T3] = tankAllpassLines;
    auto& [D0, D1, D2, D3] = tankDelayLines;
    const double g = tankAllpassGain;
    const double f = decayGain.current;
    const double depth = depthMs.current;
    const double offset = lfoPhaseOffset();

    const auto modulatedRead = [this, depth] (Line& line, double base, double m)
    {
        const double t = m * depth / 1000.0 * sampleRate + base;
        return line.readInterpolated (std::clamp (t, 1.0, static_cast<double> (line.size - 1)));
    };

    // First half.
    const double r1 = modulatedRead (T0, tankAllpassDelays[0], waveform (LfoShape::sine, 0.5, wrap (lfoPhase + offset)));
    const double q1 = g * r1 + f * D0.readAt (tankDelays[0]) + x;
    T0.write (q1);
    D3.write (softLimit (r1 - g * q1));
    const double s1 = damping[0].lowpass (D3.readAt (tankDelays[3] + 1));
    const double r2 = T2.readAt (static_cast<int> (tankAllpassDelays[2]));
    const double q2 = g * r2 + f * s1;
    T2.write (q2);
    D1.write (softLimit (r2 - g * q2));

    // Second half.
    const double r3 = modulatedRead (T1, tankAllpassDelays[1], waveform (LfoShape::sine, 0.5, wrap (offset + 0.25 + lfoPhase)));
    const double q3 = g * r3 + f * D1.readAt (tankDelays[1] + 1) + x;
    T1.write (q3);
    D2.write (softLimit (r3 - g * q3));
    const double s2 = damping[1].lowpass (D2.readAt (tankDelays[2] + 1));
    const double r4 = T3.readAt (static_cast<int> (tankAllpassDelays[3]));
    const double q4 = g * r4 + f * s2;
    T3.write (q4);
    D0.write (softLimit (r4 - g * q4));

    // Seven signed taps; the allpass taps count from the advanced write position.
    const double sum = D2.readAt (taps.a + 1) + D2.readAt (taps.b + 1) - T3.readAt (taps.tf) + D0.readAt (taps.c + 1)
                     - D3.readAt (taps.d + 1) - T2.readAt (taps.te) - D1.readAt (taps.e + 1);

    lfoPhase = wrap (lfoPhase + lfoIncrement);
    decayGain.advance();
    depthMs.advance();
    return 0.6 * x + 0.6 * sum;
}
