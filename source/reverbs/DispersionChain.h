#pragma once

#include <array>

// Fifty allpass stages (0.6 + z^-8) / (1 + 0.6 z^-8) in series: the chirp of
// a spring. All stages are eight samples long and move on together, so they
// share one position.
class DispersionChain
{
public:
    static constexpr int numStages = 50;
    static constexpr int stageLength = 8;

    void clear()
    {
        for (auto& stage : stages)
            stage.fill (0.0);
        position = 0;
    }

    inline double process (double f)
    {
        for (auto& stage : stages)
        {
            const double oldest = stage[position];
            const double t = f - 0.6 * oldest;
            stage[position] = t;
            f = 0.6 * t + oldest;
        }
        position = (position + 1) % stageLength;
        return f;
    }

private:
    std::array<std::array<double, stageLength>, numStages> stages {};
    int position = 0;
};
