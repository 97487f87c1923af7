#pragma once

#include "Envelope.h"

#include <memory>

// Records the input in chunks of one delay length and plays each chunk
// backwards while recording the next. A note onset restarts the recording.
class Reverse
{
public:
    // capacityMs: the longest chunk, the owner's maximum delay time.
    void prepare (double sampleRate, double capacityMs);
    void reset();
    void release();

    // Replaces the block by the reversed chunks, length samples long.
    void process (double* samples, int numSamples, int length);

private:
    double fadeGain (int r, int length) const;

    Envelope detector { 100.0, 100.0, Envelope::rms, true, Envelope::reachOneOverE };
    double onsetThreshold = 0.05;
    double previousLevel = 0.0;
    bool backward = false;
    std::unique_ptr<double[]> buffer;
    int capacity = 0;
    int readIndex = 0, writeIndex = 0;
    int fadeLength = 480;
    bool playing = false;
};
