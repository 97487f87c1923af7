#pragma once

#include <algorithm>
#include <array>
#include <utility>

// Fifty allpass stages (0.6 + z^-8) / (1 + 0.6 z^-8) in series: the chirp of
// a spring.
//
// A stage's recurrence reaches exactly eight samples back, so it runs as
// eight independent lanes (sample i in lane i mod 8). A block passes through
// the chain one stage at a time, eight samples per step with the stage's
// history in locals, which the compiler turns into vector arithmetic; the
// results are exactly those of running one sample through all fifty stages.
class DispersionChain
{
public:
    static constexpr int numStages = 50;
    static constexpr int stageLength = 8;

    void clear()
    {
        for (auto& lanes : history)
            lanes.fill (0.0);
    }

    // In place, any number of samples.
    void process (double* samples, int numSamples)
    {
        const int rest = numSamples % stageLength;
        const int whole = numSamples - rest;
        for (auto& lanes : history)
        {
            Lanes h = lanes;
            for (int i = 0; i < whole; i += stageLength)
                stepLanes (samples + i, h, std::make_index_sequence<stageLength>());
            lanes = h;

            for (int j = 0; j < rest; ++j)
                samples[whole + j] = allpass (samples[whole + j], lanes[static_cast<size_t> (j)]);
            // The next block starts with the lane after the last one used.
            std::rotate (lanes.begin(), lanes.begin() + rest, lanes.end());
        }
    }

private:
    using Lanes = std::array<double, stageLength>;

    // One stage for one sample; memory holds the stage's value of eight samples ago.
    static double allpass (double x, double& memory)
    {
        const double oldest = memory;
        const double t = x - 0.6 * oldest;
        memory = t;
        return 0.6 * t + oldest;
    }

    // The same for eight samples, one per lane, written lane-parallel.
    template <size_t... lane>
    static void stepLanes (double* samples, Lanes& h, std::index_sequence<lane...>)
    {
        const Lanes t { (samples[lane] - 0.6 * h[lane])... };
        ((samples[lane] = 0.6 * t[lane] + h[lane]), ...);
        h = t;
    }

    // Each stage's last eight values, in the order the next block's lanes read them.
    std::array<Lanes, numStages> history {};
};
