#pragma once

#include <algorithm>
#include <cmath>

// Leaves anything within [-knee, knee] untouched and bends larger values
// smoothly (same value and slope at the knee) toward the ceiling, which it
// never reaches.
inline double softLimit (double x, double knee = 1.0, double ceiling = 2.0)
{
    const double magnitude = std::abs (x);
    if (magnitude <= knee)
        return x;
    const double room = ceiling - knee;
    return std::copysign (knee + room * std::tanh ((magnitude - knee) / room), x);
}

// The guard on a recirculating path, set once a block from the largest gain
// one pass round the loop will have. A loop whose gain stays at or below 0.9
// cannot run away, and fed anything up to full scale it stays well inside the
// open knee (+24 dBFS): the guard leaves it exactly linear. As the gain rises
// from there the knee closes, reaching full scale (ceiling twice that) at a
// gain of one, where it holds a loop that would otherwise grow. The knee moves
// with the smoothed gain, so closing it bends the loop instead of stepping it.
struct LoopLimit
{
    static constexpr double openKnee = 16.0;
    static constexpr double closingFrom = 0.9;

    static LoopLimit forGain (double loopGain)
    {
        const double closed = std::clamp ((loopGain - closingFrom) / (1.0 - closingFrom), 0.0, 1.0);
        return { openKnee - (openKnee - 1.0) * closed };
    }

    double operator() (double x) const { return softLimit (x, knee, 2.0 * knee); }

    double knee = 1.0;
};
