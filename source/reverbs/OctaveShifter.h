#pragma once

#include <algorithm>
#include <cmath>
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
        delay = 0.0;
    }

    void release() { buffer.reset(); }
    bool holdsBuffer() const { return buffer != nullptr; }

    inline double process (double x)
    {
        const int half = size / 2, quarter = size / 4;
        writeIndex = (writeIndex + 1) % size;
        buffer[writeIndex] = x;

        // The read delay falls by one sample per sample, wrapping from 0 to half - 1.
        delay = std::fmod (delay + 1.0 - 2.0 + half, static_cast<double> (half));
        const double crossfade = std::min (delay / quarter, 1.0);
        const double whole = std::floor (delay);
        const double fraction = delay - whole;
        const int i = static_cast<int> (writeIndex - whole);

        const double a0 = buffer[(size + i) % size];
        const double a = a0 + (buffer[(size + i - 1) % size] - a0) * fraction;
        const int j = i + (size - half);
        const double b0 = buffer[j % size];
        const double b = b0 + (buffer[(j - 1) % size] - b0) * fraction;
        return crossfade * a + (1.0 - crossfade) * b;
    }

private:
    std::unique_ptr<double[]> buffer;
    int size = 8192;
    int writeIndex = 0;
    double delay = 0.0;
};
