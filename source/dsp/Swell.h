#pragma once

#include "Envelope.h"

#include <memory>

// Fades every new note in, like a volume pedal: an onset pulls the gain down
// within a few ms, then it rises again over the rise time. The audio is
// delayed by a short lookahead so the fade starts before the attack is heard.
class Swell
{
public:
    Swell();

    void prepare (double newSampleRate);
    void reset();
    void release();
    void setRiseTime (double ms);

    double process (double x);

    double getLookaheadMs() const { return lookahead; }

private:
    enum Phase
    {
        open = 0,
        rising = 1,
        falling = 2
    };

    void fall();

    double sampleRate = 48000.0;
    Envelope detector { 100.0, 100.0, Envelope::rms, true, Envelope::reachOneOverE };
    std::unique_ptr<double[]> line;
    int size = 0, writeIndex = 0;
    double lineLength = 0.0;
    double riseTime = 100.0, fallTime = 5.0;
    double sensitivity = 0.5;
    double onsetThreshold = 0.0;
    double lookahead = 15.0;
    double gain = 0.0;
    double riseCoefficient = 0.0, fallCoefficient = 0.0;
    double previousLevel = 0.0;
    int phase = open;
};
