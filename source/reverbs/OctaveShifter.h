#pragma once

#include <algorithm>
#include <memory>

// Shifts a signal up one octave with two read heads half a buffer apart that
// run at twice the write speed and crossfade as the leading one catches up.
class OctaveShifter
{
public:
    void prepare (double sampleRate)
    {
        size = sampleRate > 176000.0 ? 32768 : (sampleRate > 88000.0 ? 16384 : 8192);
        buffer.reset();
        buffer = std::make_unique<double[]> (static_cast<size_t> (size));
        reset();
    }

    void reset()
    {
        if (buffer != nullptr)
            std::fill (buffer.get(), buffer.get() + size, 0.0);
        writeIndex = 0;
        delay = 0;
    }

    void release() { buffer.reset(); }
    bool holdsBuffer() const { return buffer != nullptr; }

    inline double process (double x)
    {
        const int half = size / 2, mask = size - 1;
        writeIndex = (writeIndex + 1) & mask;
        buffer[writeIndex] = x;

        // The read delay, a whole number of samples, falls by one sample per
        // sample, wrapping from 0 to half - 1; the crossfade follows it
        // (the size is a power of two, so 1 / quarter is exact).
        delay = delay == 0 ? half - 1 : delay - 1;
        const double crossfade = std::min (delay * (4.0 / size), 1.0);
        const int i = writeIndex - delay;
        const double a = buffer[i & mask];
        const double b = buffer[(i + size - half) & mask];
        return crossfade * a + (1.0 - crossfade) * b;
    }

private:
    std::unique_ptr<double[]> buffer;
    int size = 8192; // a power of two
    int writeIndex = 0;
    int delay = 0;
};
