#include "Plate2.h"

#include "NetworkReverb.h"
#include "PrimeDelay.h"
#include "SchroederAllpass.h"
#include "dsp/EffectParam.h"
#include "dsp/FilterBank.h"
#include "dsp/Sine.h"
#include "dsp/TailLength.h"
#include "dsp/Wrap.h"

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

    // The modulated allpasses T0 and T1 are read up to the largest modulation
    // excursion and one sample beyond their delays. Every other line is read
    // at its delay as its oldest sample, so it is exactly that long: the delay
    // itself if the line is read before it is written in a sample, one more
    // if after (D1, D2, D3). The taps lie within.
    const int excursion = static_cast<int> (std::ceil (sampleRate / 1000.0));
    for (size_t k = 0; k < 4; ++k)
    {
        const int allpassDelay = static_cast<int> (tankAllpassDelays[k]);
        diffuserLines[k].setSize (diffuserDelays[k]);
        tankAllpassLines[k].setSize (k < 2 ? allpassDelay + excursion + 2 : allpassDelay);
        tankDelayLines[k].setSize (k == 0 ? tankDelays[k] : tankDelays[k] + 1);
    }
    rightPreDelay.setSize (static_cast<int> (sampleRate * preDelaySeconds));

    tankControls.reset();
    tankControls = std::make_unique<TankControl[]> (static_cast<size_t> (blockSize));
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
    tankControls.reset();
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
            const double delayed = rightPreDelay.oldest();
            rightPreDelay.write (samples[i]);
            samples[i] = delayed;
        }

    // In groups of at most three: more filters in one pass no longer fit the registers.
    auto& [cut1, cut2, cut3] = lowCutFilters;
    auto& [eq1, eq2, eq3, eq4, eq5] = plateEqFilters;
    auto& [high1, high2] = highCutFilters;
    runOverBlock (samples, numSamples, cut1, cut2, cut3);
    runOverBlock (samples, numSamples, eq1, eq2, eq3);
    runOverBlock (samples, numSamples, eq4, eq5);
    runOverBlock (samples, numSamples, high1, high2);

    for (auto& line : diffuserLines)
        runSchroederAllpass (line, -diffuserGain, samples, numSamples);

    // The decay gain is the largest gain one trip round the tank can have.
    const LoopLimit limit = LoopLimit::forGain (std::max (decayGain.current, decayGain.getTarget()));
    steerTank (numSamples);
    runTank (samples, numSamples, limit);
}

// What the tank needs of each sample, worked out ahead of it: the positions of
// the two modulated allpass reads, a quarter cycle apart (the sine and cosine
// of one phase), and the decay gain.
void Plate2::steerTank (int numSamples)
{
    const double samplesPerMs = sampleRate / 1000.0;
    const double firstDelay = tankAllpassDelays[0], secondDelay = tankAllpassDelays[1];

    auto lfo = sweepLfo();
    for (int i = 0; i < numSamples; ++i)
    {
        // No nearer than one sample back; the lines keep the far end within their length.
        const auto [sine, cosine] = lfo.next();
        const double swing = depthMs.current * samplesPerMs;
        tankControls[static_cast<size_t> (i)] = { std::max (sine * swing + firstDelay, 1.0),
                                                  std::max (cosine * swing + secondDelay, 1.0), decayGain.current };
        decayGain.advance();
        depthMs.advance();
    }
}

// The figure-of-eight tank over the block, the tone shelf behind it in the
// same pass. Every unmodulated line is read at its oldest sample: its length
// keeps the delay exact (see prepareModel).
void Plate2::runTank (double* samples, int numSamples, LoopLimit limit)
{
    auto& [T0, T1, T2, T3] = tankAllpassLines;
    auto& [D0, D1, D2, D3] = tankDelayLines;
    const double g = tankAllpassGain;
    const Taps t = taps;
    auto damp = damping;
    Biquad tone = toneFilter.shelf();

    // One half of the figure of eight: the modulated allpass, fed the input
    // and the other half's end, then a delay, damping, the decay gain, an
    // allpass and the delay that feeds the other half.
    const auto half = [g, limit] (double x, double f, Line& modulated, double read, const Line& fedBy, Line& delay,
                           OnePoleLowpass& damper, Line& allpass, Line& end)
    {
        const double r1 = modulated.readInterpolated (read);
        const double q1 = g * r1 + f * fedBy.oldest() + x;
        modulated.write (q1);
        delay.write (limit (r1 - g * q1));
        const double s = damper.lowpass (delay.oldest());
        const double r2 = allpass.oldest();
        const double q2 = g * r2 + f * s;
        allpass.write (q2);
        end.write (limit (r2 - g * q2));
    };

    for (int i = 0; i < numSamples; ++i)
    {
        const double x = samples[i];
        const auto [firstRead, secondRead, f] = tankControls[static_cast<size_t> (i)];
        half (x, f, T0, firstRead, D0, D3, damp[0], T2, D1);
        half (x, f, T1, secondRead, D1, D2, damp[1], T3, D0);

        // Seven signed taps; the allpass taps count from the advanced write position.
        const double sum = D2.readAt (t.a + 1) + D2.readAt (t.b + 1) - T3.readAt (t.tf) + D0.readAt (t.c + 1)
                         - D3.readAt (t.d + 1) - T2.readAt (t.te) - D1.readAt (t.e + 1);
        samples[i] = tone.processSample (0.6 * x + 0.6 * sum);
    }

    damping = damp;
    toneFilter.shelf() = tone;
}
