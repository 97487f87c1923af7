#pragma once

#include <cstdint>
#include <memory>

// Circular sample buffer behind the reverbs' delays, combs and diffusers.
class Line
{
public:
    // The prime nearest to x (rounded half away from zero first); a tie goes
    // to the lower prime. Meant for x >= 1.5; anything smaller gives 2.
    static int32_t getNearestPrime (double x);

    void setSize (int32_t newSize);
    void clear();
    void release();

    // The sample written d writes ago, d clamped to [1, size]. Index
    // arithmetic wraps with one comparison rather than a division.
    inline double readAt (int32_t d) const
    {
        d = d < 1 ? 1 : (d > size ? size : d);
        return buffer[wrapIndex (writeIndex - d)];
    }

    // Linear interpolation between the samples written i and i + 1 writes ago,
    // i = integer part of t, with t clamped to [1, size - 1] (a NaN reads at 1),
    // so no position, however wild, reads outside the buffer. The newest
    // sample is the nearest the line holds: like readAt, anything nearer than
    // one write reads it.
    inline double readInterpolated (double t) const
    {
        const double limit = static_cast<double> (size - 1);
        t = t > 1.0 ? (t < limit ? t : limit) : 1.0;
        const auto i = static_cast<int32_t> (t);
        const double f = t - static_cast<double> (i);
        const int32_t p = wrapIndex (writeIndex - i);
        const double a = buffer[p];
        const double b = buffer[wrapIndex (p - 1)];
        return a + (b - a) * f;
    }

    // The sample written size writes ago: the next one write replaces. A
    // line read only at its full length (an allpass diffuser's) needs no more.
    inline double oldest() const { return buffer[writeIndex]; }

    inline void write (double value)
    {
        buffer[writeIndex] = value;
        if (++writeIndex == size)
            writeIndex = 0;
    }

    int32_t size = 0;
    int32_t writeIndex = 0;
    double lowpassState = 0.0; // memory of a one-pole an owner may run on the output

private:
    // An index in (-size, size) brought into [0, size).
    inline int32_t wrapIndex (int32_t index) const { return index < 0 ? index + size : index; }

    std::unique_ptr<double[]> buffer;
};
