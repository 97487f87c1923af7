#pragma once

// Follows a signal's level one sample at a time.
class Envelope
{
public:
    enum Detector : int
    {
        rms = 0,
        meanSquare = 1,
        peak = 2 // any other value follows the signed sample
    };

    enum TimeConstant : int
    {
        reachOneOverE = 0,
        reachOnePercent = 1 // any other value leaves the coefficients alone
    };

    Envelope (double attackMs, double releaseMs, int detectorType, bool decibels, int timeConstant);

    void prepare (double newSampleRate);
    void setRelease (double ms);
    void reset() { level = 0.0; }

    // Returns the envelope after x: the level, or its dB value (-379 for silence).
    double process (double x);

    double getLevel() const { return level; }

private:
    void updateCoefficients();

    double attackTime, releaseTime;
    int detector;
    bool dbOutput;
    int timeConstantMode;
    double level = 0.0;
    double attackCoefficient = 0.0, releaseCoefficient = 0.0;
    double sampleRate = 48000.0;
};

// A static gain computer with a soft knee, driven by an Envelope in dB.
class Dynamics
{
public:
    enum Type : int
    {
        compressor = 0,       // downward, above the threshold
        upwardCompressor = 1, // below the threshold
        limiter = 2,
        expander = 3,         // downward, below the threshold
        upwardExpander = 4,   // above the threshold
        gate = 5              // gain c - T below the threshold
    };

    Dynamics (const Envelope& detector, int type, double ratio, double thresholdDb, double kneeDb);

    // Gain change in dB for a level in dB.
    double calculateGain (double level) const;

    Envelope envelope;
    int type;
    double ratio;
    double threshold;
    double kneeWidth;
};
