#pragma once

// Long runs of full-scale white noise followed by silence, at the extreme
// values the processor sends: how loud an algorithm or a chain gets, and
// whether it keeps growing.

#include "SignalHelpers.h"
#include "dsp/AudioEffect.h"
#include "dsp/EffectParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

struct Extremes
{
    float feedback = 1.0f, tone = 1.0f, modDepth = 1.0f, modRate = 10.0f, shimmer = 1.0f, timeMs = 10.0f;

    // The same settings with nothing fed back: one pass through each algorithm.
    Extremes singlePass() const
    {
        Extremes settings = *this;
        settings.feedback = 0.0f;
        settings.shimmer = 0.0f;
        return settings;
    }

    std::string describe() const
    {
        std::ostringstream text;
        text << "feedback " << feedback << ", tone " << tone << ", depth " << modDepth << ", rate " << modRate
             << " Hz, shimmer " << shimmer << ", time " << timeMs << " ms";
        return text.str();
    }
};

// Every corner of the settings the processor sends (level at 1: at 0 there is
// nothing to hear).
inline std::vector<Extremes> everyCorner()
{
    std::vector<Extremes> corners;
    for (const float feedback : { 0.0f, 1.0f })
        for (const float tone : { 0.0f, 1.0f })
            for (const float depth : { 0.0f, 1.0f })
                for (const float rate : { 0.1f, 10.0f })
                    for (const float shimmer : { 0.0f, 1.0f })
                        for (const float time : { 10.0f, 2000.0f })
                            corners.push_back ({ feedback, tone, depth, rate, shimmer, time });
    return corners;
}

// Sends the settings as the processor does after building an algorithm.
inline void sendSettings (AudioEffect& effect, const Extremes& settings)
{
    effect.setParam (EffectParam::internalDry, 0.0f);
    effect.setParam (EffectParam::state, 1.0f);
    effect.setParam (EffectParam::timeImmediate, settings.timeMs);
    effect.setParam (EffectParam::feedback, settings.feedback);
    effect.setParam (EffectParam::tone, settings.tone);
    effect.setParam (EffectParam::modDepth, settings.modDepth);
    effect.setParam (EffectParam::modRate, settings.modRate);
    effect.setParam (EffectParam::shimmer, settings.shimmer);
    effect.setParam (EffectParam::level, 1.0f);
    effect.snapToTargets();
}

struct RunLevels
{
    bool finite = true;
    double peak = 0.0;
    std::vector<double> noiseRms, silenceRms; // per stretch
};

// Runs `process (block, count)` over full-scale white noise, then silence,
// measuring in stretches of `stretchSeconds`.
template <typename Process>
RunLevels runNoiseThenSilence (Process&& process, double noiseSeconds, double silenceSeconds, double stretchSeconds, unsigned seed)
{
    const auto blocksPerStretch = static_cast<int> (stretchSeconds * testRate / testBlock);
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    std::vector<double> block (testBlock);
    RunLevels levels;

    const auto runStretches = [&] (double seconds, bool loud, std::vector<double>& rms)
    {
        for (int stretch = 0; stretch < static_cast<int> (seconds / stretchSeconds + 0.5); ++stretch)
        {
            double sum = 0.0;
            for (int n = 0; n < blocksPerStretch; ++n)
            {
                for (auto& s : block)
                    s = loud ? noise (random) : 0.0;
                process (block.data(), testBlock);
                for (const double s : block)
                {
                    levels.finite = levels.finite && std::isfinite (s);
                    levels.peak = std::max (levels.peak, std::abs (s));
                    sum += s * s;
                }
            }
            rms.push_back (std::sqrt (sum / (blocksPerStretch * testBlock)));
        }
    };

    runStretches (noiseSeconds, true, levels.noiseRms);
    runStretches (silenceSeconds, false, levels.silenceRms);
    return levels;
}

// The output stays within +12 dBFS; where the fixed gains of one pass (tone
// shelf, equalisers, a reverb fed the dry signal and the echoes) already go
// beyond full scale, recirculation adds at most 12 dB to them. And it
// settles: neither under steady noise nor once the input has stopped is the
// last stretch more than 10 % louder than the loudest earlier one, which lets
// a bounded loop wobble with its modulation but catches steady growth. (Parts
// of fewer than three stretches are judged by the bound alone.)
constexpr double twelveDecibels = 3.981071705534972;

inline ::testing::AssertionResult settlesWithinHeadroom (const RunLevels& run, double singlePassPeak)
{
    constexpr double tolerance = 1.1;
    const auto grows = [] (const std::vector<double>& rms)
    { return rms.size() >= 3 && rms.back() > tolerance * *std::max_element (rms.begin() + 1, rms.end() - 1); };

    const double bound = twelveDecibels * std::max (1.0, singlePassPeak);
    if (! run.finite)
        return ::testing::AssertionFailure() << "the output is not finite";
    if (run.peak > bound)
        return ::testing::AssertionFailure() << "peak " << run.peak << " (" << 20.0 * std::log10 (run.peak)
                                             << " dBFS) is above " << bound << " (one pass peaks at " << singlePassPeak << ")";
    if (grows (run.noiseRms))
        return ::testing::AssertionFailure() << "still growing under noise, last stretch " << run.noiseRms.back() << " RMS";
    if (grows (run.silenceRms))
        return ::testing::AssertionFailure() << "growing after the input stopped, last stretch " << run.silenceRms.back() << " RMS";
    return ::testing::AssertionSuccess() << "peak " << run.peak;
}
