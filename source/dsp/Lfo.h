#pragma once

#include "Sine.h"
#include "Wrap.h"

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

inline double waveform (int shape, double width, double p)
{
    return shape == LfoShape::sine ? sinCycles (p) : shapedWaveform (shape, width, p);
}

// A low-frequency oscillator: evaluate, then advance once per sample.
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

    double valueAt (double offset) const { return waveform (shape, width, wrap (phase + offset)); }
    void advance() { phase = wrap (phase + increment); }

    double sampleRate = 48000.0;
    int shape = LfoShape::sine;
    double rate = 1.0;
    double width = 0.5;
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

    // The largest magnitude getLFO can return (the drift value is at most 1).
    static constexpr double peak = driftDepth + wowDepth + flutterDepth;

    void prepare (double newSampleRate);
    void reset();

    // The modulation value for this sample; offset in cycles.
    double getLFO (double offset) const
    {
        return driftValue * driftDepth + wow.valueAt (offset) * wow.depth + flutter.valueAt (offset) * flutter.depth;
    }

    // Moves everything on by one sample; call right after getLFO.
    void advance();

    void setFlutterRate (double rate) { flutter.setRate (rate); }
    void setPhase (double phase);

    double getDriftValue() const { return driftValue; }
    int getDriftPeriod() const { return driftPeriod; }

private:
    double sampleRate = 48000.0;
    Oscillator wow, flutter;
    double driftRate = 0.17;
    double driftCutoff = 4.7;
    double driftValue = 0.0;
    double driftTarget = 1.0;
    int driftCounter = 0;
    int driftPeriod = 0;
    double driftCoefficient = 0.0;
};
