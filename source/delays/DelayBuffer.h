#pragma once

#include <algorithm>
#include <memory>

// The circular buffer of the delay models, read at fractional distances with
// linear interpolation toward the older neighbour.
class DelayBuffer
{
public:
    void allocate (int newSize)
    {
        data.reset();
        size = std::max (2, newSize);
        data = std::make_unique<double[]> (static_cast<size_t> (size));
        writeIndex = 0;
    }

    void clear()
    {
        if (data != nullptr)
            std::fill (data.get(), data.get() + size, 0.0);
        writeIndex = 0;
    }

    void release() { data.reset(); }

    // The sample written `distance` writes ago (distance 1: the newest),
    // distance clamped to [0, size - 1].
    inline double read (double distance) const
    {
        const double limit = static_cast<double> (size - 1);
        const double t = distance < 0.0 ? 0.0 : (distance > limit ? limit : distance);
        const auto i = static_cast<int> (t);
        const double f = t - i;
        const int r = wrapIndex (writeIndex - i);
        const double a = data[r];
        const double b = data[wrapIndex (r - 1)];
        return a + (b - a) * f;
    }

    inline void write (double value)
    {
        data[writeIndex] = value;
        if (++writeIndex == size)
            writeIndex = 0;
    }

    int getSize() const { return size; }

private:
    // An index in (-size, size) brought into [0, size), without a division.
    inline int wrapIndex (int index) const { return index < 0 ? index + size : index; }

    std::unique_ptr<double[]> data;
    int size = 2;
    int writeIndex = 0;
};
