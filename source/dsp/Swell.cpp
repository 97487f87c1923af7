/*
 * Fades notes in. An RMS detector on the undelayed input spots onsets, and a three-phase state
 * drives a gain. The audio passes through a short line, so the gain reaches it lookahead ms later,
 * and the output is scaled by the square of that gain.
 */
#include "Swell.h"

#include <algorithm>
#include <cmath>

namespace
{
// A time of 0 or less (or -0) means at once, never a coefficient above 1.
double coefficientFor (double ms, double sampleRate) { return ms > 0.0 ? std::exp (-1.0 / (ms * sampleRate / 1000.0)) : 0.0; }
} // namespace

Swell::Swell() = default;

void Swell::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    detector.prepare (sampleRate);
    lineLength = 100.0 * sampleRate / 1000.0;
    size = static_cast<int> (lineLength + 2.0);
    line.reset();
    line = std::make_unique<double[]> (static_cast<size_t> (size));
    riseCoefficient = coefficientFor (riseTime, sampleRate);
    fallCoefficient = coefficientFor (fallTime, sampleRate);
    // Sensitivity 0.5 at 48 kHz gives (0.75 x 1700 + 300) / 48000 = 0.0328 per sample; sensitivity
    // 1 lowers it to 300 / sampleRate.
    onsetThreshold = ((1.0 - sensitivity * sensitivity) * 1700.0 + 300.0) / sampleRate;
    reset();
}

void Swell::reset()
{
    detector.reset();
    if (line != nullptr)
        std::fill (line.get(), line.get() + size, 0.0);
    writeIndex = 0;
    gain = 0.0;
    previousLevel = 0.0;
    phase = open;
}

void Swell::release()
{
    line.reset();
}

void Swell::setRiseTime (double ms)
{
    if (ms == riseTime)
        return;
    riseTime = ms;
    riseCoefficient = coefficientFor (riseTime, sampleRate);
}

void Swell::fall()
{
    gain *= fallCoefficient;
    // With a 5 ms fall at 48 kHz the coefficient is exp(-1/240), so a gain of 1 gets down to 0.001
    // after about 1658 samples.
    if (gain <= 0.001)
    {
        gain = 0.0;
        phase = rising;
    }
}

double Swell::process (double x)
{
    const double level = detector.process (x);
    const double rise = level - previousLevel;
    previousLevel = level;

    if (rise > onsetThreshold)
    {
        phase = falling;
        fall();
    }
    else if (phase == rising)
    {
        gain = (gain - 1.0) * riseCoefficient + 1.0;
        // From 0 the gain reaches 0.999 after about 6.9 time constants, about 690 ms at the 100 ms
        // rise.
        if (gain >= 0.999)
        {
            gain = 1.0;
            phase = open;
        }
    }
    else if (phase == falling)
    {
        fall();
    }

    int n = static_cast<int> (lookahead * sampleRate / 1000.0);
    // 15 ms at 48 kHz delays by 720 samples. Because the read comes before the write, n = size
    // reads the oldest slot.
    n = n < 2 ? 1 : std::min (n, size);
    const double y = line[(writeIndex + size - n) % size];
    line[writeIndex] = x;
    writeIndex = (writeIndex + 1) % size;
    return gain * gain * y;
}
