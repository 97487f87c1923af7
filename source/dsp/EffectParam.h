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

// Indices whose rule covers a NaN or an infinity: the switches (and channel)
// read any non-zero value as on, the two times clamp to the model's range (a
// NaN becomes its minimum). Every other index ignores a value that is not
// finite and keeps what it had.
inline bool acceptsNonFinite (int index)
{
    switch (index)
    {
        case channel: case state: case internalDry: case trails: case timeImmediate: case time: case swell:
        case reverse: case ducking: case stereoOffset: case freeze: case lowCutEnable:
            return true;
        default:
            return false;
    }
}

// Shares of 0 to 1 are clamped to that range; every other value passes as it is.
inline float withinRange (int index, float value)
{
    switch (index)
    {
        case feedback: case feedbackSquared: case shimmer: case tone: case lowCut: case modDepth: case mix: case level:
            return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        default:
            return value;
    }
}
} // namespace EffectParam
