/*
 * Follows a signal's level per sample with separate attack and release smoothing, after squaring
 * it, taking its magnitude or using it as it is. Dynamics turns such a level in dB into a gain
 * change in dB through a soft knee.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

Envelope::Envelope (double attackMs, double releaseMs, int detectorType, bool decibels, int timeConstant)
    : attackTime (attackMs), releaseTime (releaseMs), detector (detectorType), dbOutput (decibels), timeConstantMode (timeConstant)
{
    // The coefficients use the default 48 kHz until prepare gives the real sample rate.
    updateCoefficients();
}

void Envelope::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    updateCoefficients();
    level = 0.0;
}

void Envelope::setRelease (double ms)
{
    releaseTime = ms;
    updateCoefficients();
}

void Envelope::updateCoefficients()
{
    // Other modes keep the coefficients as they are; from construction these are 0, which follows
    // the input at once.
    if (timeConstantMode != reachOneOverE && timeConstantMode != reachOnePercent)
        return;

    // A time of 0 or less (or -0) follows at once, never a coefficient above 1.
    const double k = timeConstantMode == reachOneOverE ? -1.0 : -4.6;
    const auto coefficient = [this, k] (double ms) { return ms > 0.0 ? std::exp (k / (sampleRate * ms / 1000.0)) : 0.0; };
    attackCoefficient = coefficient (attackTime);
    releaseCoefficient = coefficient (releaseTime);
}

double Envelope::process (double x)
{
    const double v = (detector == rms || detector == meanSquare) ? x * x : (detector == peak ? std::abs (x) : x);

    // A rising input uses the attack coefficient, a falling one the release, and an equal one
    // leaves the level alone.
    if (level < v)
        level = (level - v) * attackCoefficient + v;
    else if (level > v)
        level = (level - v) * releaseCoefficient + v;

    // The level is clamped to [0, 1], so the dB output is never above 0.
    level = std::max (std::min (level, 1.0), 0.0);

    const double out = detector == rms ? std::sqrt (level) : level;
    if (! dbOutput)
        return out;
    return out > 0.0 ? 20.0 * std::log10 (out) : -379.0;
}

Dynamics::Dynamics (const Envelope& detector, int curve, double ratioValue, double thresholdDb, double kneeDb)
    : envelope (detector), type (curve), ratio (ratioValue), threshold (thresholdDb), kneeWidth (kneeDb)
{
}

double Dynamics::calculateGain (double c) const
{
    const double T = threshold, W = kneeWidth, R = ratio;
    const double lo = T - W / 2.0, hi = T + W / 2.0;
    // Example: a compressor with T = -20, R = 4 and W = 0 at c = -10 has a slope of 0.75, giving
    // (T - c) * slope = -7.5 dB.
    const double slope = 1.0 - 1.0 / R;

    // The knee only applies strictly inside (lo, hi), so W = 0 never divides by zero.
    if (c <= lo)
    {
        switch (type)
        {
            case upwardCompressor: return (T - c) * slope;
            case expander: return (T - c) * (1.0 / R - 1.0);
            case gate: return c - T;
            default: return 0.0;
        }
    }

    if (c < hi)
    {
        switch (type)
        {
            case compressor: return -(c - lo) * (c - lo) * slope / (2.0 * W);
            case upwardCompressor: return (hi - c) * (hi - c) * slope / (2.0 * W);
            case limiter: return -(c - lo) * (c - lo) / (2.0 * W);
            case expander: return -(hi - c) * (hi - c) * slope / (2.0 * W);
            case upwardExpander: return (c - lo) * (c - lo) * slope / (2.0 * W);
            case gate: return -(hi - c) * (hi - c) / (2.0 * W);
            default: return 0.0;
        }
    }

    // Above the knee, only compressor, limiter and upward expander change the gain.
    switch (type)
    {
        case compressor: return (T - c) * slope;
        case limiter: return T - c;
        case upwardExpander: return (T - c) * (1.0 / R - 1.0);
        default: return 0.0;
    }
}
