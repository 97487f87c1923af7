/*
 * Reverses audio in chunks by alternating the direction the buffer is written in. A chunk written
 * up from 0 is read down from its end, and one written down is read up, so each chunk plays newest
 * sample first while the next one is recorded over it. prepare sizes the buffer and must run
 * before process.
 */
#include "Reverse.h"

#include <algorithm>

void Reverse::prepare (double sampleRate, double capacityMs)
{
    detector.prepare (sampleRate);
    // At 48 kHz this gives fades of 480 samples and a threshold of 0.05 level per sample. The
    // capacity is at least one sample.
    fadeLength = std::max (1, static_cast<int> (10.0 * sampleRate / 1000.0));
    onsetThreshold = 2400.0 / sampleRate;
    capacity = std::max (1, static_cast<int> (capacityMs * sampleRate / 1000.0));
    buffer.reset();
    buffer = std::make_unique<double[]> (static_cast<size_t> (capacity));
    reset();
}

void Reverse::reset()
{
    detector.reset();
    if (buffer != nullptr)
        std::fill (buffer.get(), buffer.get() + capacity, 0.0);
    previousLevel = 0.0;
    backward = false;
    readIndex = writeIndex = 0;
    playing = false;
}

void Reverse::release()
{
    buffer.reset();
}

double Reverse::fadeGain (int r, int length) const
{
    // A linear ramp over fadeLength samples at each end of the chunk, by index, so the chunk fades
    // in whichever direction it plays: with 480, r = 240 gives 0.5 and r = 0 gives silence.
    if (r < fadeLength)
        return static_cast<double> (r) / fadeLength;
    if (r > length - fadeLength)
        return static_cast<double> (length - r) / fadeLength;
    return 1.0;
}

void Reverse::process (double* samples, int numSamples, int length)
{
    const int L = std::clamp (length, 1, capacity);

    for (int i = 0; i < numSamples; ++i)
    {
        const double x = samples[i];
        const double level = detector.process (x);
        // A jump in level restarts the recording at the start of the current direction; the reader
        // carries on to its chunk's end.
        if (level - previousLevel > onsetThreshold)
            writeIndex = backward ? L - 1 : 0;
        previousLevel = level;

        // Indices left over from a longer chunk are brought inside this one.
        readIndex = std::clamp (readIndex, 0, L - 1);
        writeIndex = std::clamp (writeIndex, 0, L - 1);

        const int r = readIndex;
        double out = 0.0;

        if (! backward)
        {
            if (playing)
            {
                out = fadeGain (r, L) * buffer[r];
                readIndex = r + 1;
                playing = r + 1 < L;
            }
            buffer[writeIndex++] = x;
            if (writeIndex >= L)
            {
                backward = true;
                playing = true;
                readIndex = writeIndex = L - 1;
            }
        }
        else
        {
            if (playing)
            {
                out = fadeGain (r, L) * buffer[r];
                readIndex = r - 1;
                playing = r > 0;
            }
            // Reader and writer start together at L - 1 and step down side by side, so the read
            // above takes each sample before this write replaces it.
            const int written = writeIndex--;
            buffer[written] = x;
            if (written <= 0)
            {
                backward = false;
                playing = true;
                readIndex = writeIndex = 0;
            }
        }

        samples[i] = out;
    }
}
