#pragma once

#include "Sine.h"
#include "Wrap.h"

#include <cmath>

// Waveform codes of every oscillator.
namespace LfoShape
{
enum : int
{
    sine = 0,
    triangle = 1,
    pulse = 2,
    rampUp = 3,
    rampDown = 4,
    trapezoid = 5
};
}

// The value of a waveform at phase p in [0, 1); width is used by the triangle
// and the pulse. Unknown codes evaluate as sine.
double shapedWaveform (int shape, double width, double p);

// The two shapes that run every sample are worked out inline.
inline double waveform (int shape, double width, double p)
{
    if (shape == LfoShape::sine)
        return sinCycles (p);
    if (shape == LfoShape::triangle)
        return p < width ? 2.0 * p / width - 1.0 : 1.0 - 2.0 * (p - width) / (1.0 - width);
    return shapedWaveform (shape, width, p);
}

// The phase of a low-frequency oscillator, advanced once per sample.
struct Oscillator
{
    void prepare (double newSampleRate)
    {
        sampleRate = newSampleRate;
        increment = rate / sampleRate;
        phase = 0.0;
    }

    void setRate (double newRate)
    {
        if (newRate == rate)
            return;
        rate = newRate;
        increment = rate / sampleRate;
    }

    void advance() { phase = advancePhase (phase, increment); }

    double sampleRate = 48000.0;
    double rate = 1.0;
    double phase = 0.0;
    double increment = rate / sampleRate;
    double depth = 1.0;
};

// The transport wobble of the tape and analog delays: a slow fixed wow, a
// flutter at the user's rate and a drift bump every 1 / 0.17 s.
class Tape
{
public:
    Tape();

    static constexpr double wowDepth = 0.625, flutterDepth = 0.045, driftDepth = 0.5;
    // Hz, until the owner sets its modulation rate.
    static constexpr double defaultFlutterRate = 4.0;

    // The largest magnitude next() can return (the drift value is at most 1).
    static constexpr double peak = driftDepth + wowDepth + flutterDepth;

    void prepare (double newSampleRate);
    void reset();

    // Starts the wow and flutter sines of the block about to run, at the
    // owner's phase offset in cycles.
    void startBlock (double offset)
    {
        wowWave.start (wow.phase + offset, wow.increment);
        flutterWave.start (flutter.phase + offset, flutter.increment);
    }

    // The modulation value for this sample; then everything moves on by one.
    inline double next()
    {
        const double value = driftValue * driftDepth + wowWave.next().sine * wow.depth
                           + flutterWave.next().sine * flutter.depth;
        advance();
        return value;
    }

    void setFlutterRate (double rate) { flutter.setRate (rate); }
    void setPhase (double phase);

    double getDriftValue() const { return driftValue; }
    int getDriftPeriod() const { return driftPeriod; }

private:
    inline void advance()
    {
        // The phases keep their exact per-sample course: the sines of the next
        // block start from them.
        wow.advance();
        flutter.advance();

        // The drift target restarts at 1 and falls by 0.99 every 64 samples.
        const int count = driftCounter++; // never negative
        if ((count & 63) == 0)
            driftTarget = std::pow (0.99, count / 64);
        driftValue += (driftTarget - driftValue) * driftCoefficient;

        while (driftCounter >= driftPeriod && driftPeriod > 0)
            driftCounter -= driftPeriod;
    }

    double sampleRate = 48000.0;
    Oscillator wow, flutter;
    QuadratureOscillator wowWave, flutterWave;
    double driftRate = 0.17;
    double driftCutoff = 4.7;
    double driftValue = 0.0;
    double driftTarget = 1.0;
    int driftCounter = 0;
    int driftPeriod = 0;
    double driftCoefficient = 0.0;
};
