/*
 * Finds the prime nearest a length and manages a delay line's buffer, write position and lowpass
 * state.
 */
#include "Line.h"

#include <algorithm>
#include <cmath>

namespace
{
bool isPrime (int64_t n)
{
    if (n == 2)
        return true;
    if (n < 2 || n % 2 == 0)
        return false;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}
} // namespace

int32_t Line::getNearestPrime (double x)
{
    // Rounds half away from zero. The constant is the largest double below 0.5, so values just
    // under .5 round down.
    const auto n = static_cast<int64_t> (x + std::copysign (0.49999999999999994, x));
    // Every value that rounds to 2 or less gives 2.
    if (n <= 2)
        return 2;
    if (isPrime (n))
        return static_cast<int32_t> (n);

    int64_t lo = n - 1;
    while (! isPrime (lo))
        --lo;
    int64_t hi = n + 1;
    while (! isPrime (hi))
        ++hi;

    // On a tie the lower prime wins. Example: x = 10 lies between 7 and 11, and 11 is nearer.
    return static_cast<int32_t> ((x - static_cast<double> (lo)) > (static_cast<double> (hi) - x) ? hi : lo);
}

void Line::setSize (int32_t newSize)
{
    buffer.reset();
    // The size is at least 1, so the buffer is never empty.
    size = std::max<int32_t> (1, newSize);
    buffer = std::make_unique<double[]> (static_cast<size_t> (size));
    writeIndex = 0;
    lowpassState = 0.0;
}

void Line::clear()
{
    if (buffer != nullptr)
        std::fill (buffer.get(), buffer.get() + size, 0.0);
    writeIndex = 0;
    lowpassState = 0.0;
}

void Line::release()
{
    buffer.reset();
}
