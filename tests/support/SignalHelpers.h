#pragma once

#include "dsp/EffectParam.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

// Lets a test read a delay model's current time.
template <typename Model>
struct DelayProbe : public Model
{
    double currentTime() const { return this->timeCurrent; }
};

constexpr double testRate = 48000.0;
constexpr int testBlock = 512;

template <typename Effect>
std::vector<double> render (Effect& effect, std::vector<double> samples)
{
    for (size_t start = 0; start < samples.size(); start += testBlock)
        effect.process (samples.data() + start, static_cast<int> (std::min<size_t> (testBlock, samples.size() - start)));
    return samples;
}

// Prepared at 48 kHz, wet signal only, no modulation, 400 ms: settled by a
// second of silence so the default depth has died away.
template <typename Effect>
void setUpQuiet (Effect& effect, float timeMs = 400.0f, float feedback = 0.5f)
{
    effect.prepare (testRate, testBlock);
    effect.setParam (EffectParam::internalDry, 0.0f);
    effect.setParam (EffectParam::modDepth, 0.0f);
    effect.setParam (EffectParam::timeImmediate, timeMs);
    effect.setParam (EffectParam::feedback, feedback);
    render (effect, std::vector<double> (48000, 0.0));
}

// Prepared at 48 kHz (or the given rate), wet signal only, everything else at its defaults.
template <typename Effect>
void prepareWet (Effect& effect, double rate = testRate)
{
    effect.prepare (rate, testBlock);
    effect.setParam (EffectParam::internalDry, 0.0f);
}

inline std::vector<double> sine (size_t length, double hz, double amplitude = 0.5)
{
    std::vector<double> samples (length);
    for (size_t i = 0; i < length; ++i)
        samples[i] = amplitude * std::sin (6.283185307179586 * hz * static_cast<double> (i) / testRate);
    return samples;
}

// White noise, uniform within ±amplitude, the same for the same seed.
inline std::vector<double> whiteNoise (size_t length, unsigned seed, double amplitude = 1.0)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> uniform (-amplitude, amplitude);
    std::vector<double> samples (length);
    for (auto& s : samples)
        s = uniform (random);
    return samples;
}

inline std::vector<double> impulse (size_t length, double height = 1.0)
{
    std::vector<double> samples (length, 0.0);
    samples[0] = height;
    return samples;
}

inline double energy (const std::vector<double>& samples, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to && i < samples.size(); ++i)
        sum += samples[i] * samples[i];
    return sum;
}

// Where the main peak of a window lies, between samples: the centroid of the
// samples of at least a tenth of the largest, ignoring low filter tails.
inline double peakPosition (const std::vector<double>& samples, size_t from, size_t to)
{
    to = std::min (to, samples.size());
    double largest = 0.0;
    for (size_t i = from; i < to; ++i)
        largest = std::max (largest, std::abs (samples[i]));

    double weighted = 0.0, total = 0.0;
    for (size_t i = from; i < to; ++i)
        if (std::abs (samples[i]) >= 0.1 * largest)
        {
            weighted += static_cast<double> (i) * std::abs (samples[i]);
            total += std::abs (samples[i]);
        }
    return weighted / total;
}
