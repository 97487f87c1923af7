#pragma once

#include <algorithm>

// The clock of a bucket-brigade line: the signal is sampled at `clock` Hz and
// held in between, new values placed by cubic Lagrange interpolation through
// the last four inputs. At a clock at or above the sample rate it passes the
// signal unchanged.
struct ClockedResampler
{
    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        setClock (clock);
        reset();
    }

    void reset() { accumulator = h1 = h2 = h3 = held = 0.0; }

    void setClock (double hz)
    {
        clock = hz;
        step = std::min (1.0, clock / sampleRate);
        inverseStep = 1.0 / step;
    }

    inline double process (double u)
    {
        accumulator += step;
        if (accumulator >= 1.0)
        {
            while (accumulator >= 1.0)
                accumulator -= 1.0;

            // Cubic Lagrange weights at a, with the shared factors formed once.
            const double a = 1.0 - accumulator * inverseStep;
            const double upper = (a + 2.0) * (a + 1.0), lower = a * (a - 1.0);
            held = (u * upper * a - h3 * (a + 1.0) * lower) * (1.0 / 6.0)
                 + (h2 * (a + 2.0) * lower - h1 * upper * (a - 1.0)) * 0.5;
        }

        h3 = h2;
        h2 = h1;
        h1 = u;
        return held;
    }

    double sampleRate = 48000.0;
    double clock = 48000.0;
    double h1 = 0.0, h2 = 0.0, h3 = 0.0;
    double held = 0.0;
    double step = 1.0;
    double inverseStep = 1.0;
    double accumulator = 0.0;
};
