#pragma once

// Integer parameter indices understood by every algorithm's setParam/getParam.
// Indices not listed here are accepted and ignored.
namespace EffectParam
{
enum Index : int
{
    channel = 0,
    state = 1,
    internalDry = 2,
    trails = 3,
    heads = 5,
    timeImmediate = 6,
    time = 7,
    feedback = 8,
    feedbackSquared = 9,
    swell = 10,
    reverse = 11,
    ducking = 12,
    stereoOffset = 13,
    freeze = 15,
    shimmer = 20,
    tone = 21,
    lowCut = 23,
    lowCutEnable = 24,
    modRate = 27,
    modDepth = 28,
    lfoPhaseOffset = 33,
    lfoPhase = 35,
    duckThreshold = 41,
    swellRise = 43,
    duckRelease = 44,
    mix = 48,
    dryGain = 50,
    level = 51,
    wetGain = 52,
    outputGain = 53
};

// Switch indices treat any non-zero value, NaN included, as on.
inline bool isOn (float value) { return value != 0.0f; }
} // namespace EffectParam
