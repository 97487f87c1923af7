/*
 * Evaluates the non-sine LFO shapes, each from -1 to 1 over a phase in [0, 1), and sets up the
 * tape transport wobble's oscillators and drift filter for a sample rate.
 */
#include "Lfo.h"

#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;
} // namespace

double shapedWaveform (int shape, double width, double p)
{
    switch (shape)
    {
        // Rises from -1 at p = 0 to 1 at p = width, then falls back. Example: with a width of 0.5,
        // p = 0.25 gives 0.
        case LfoShape::triangle: return p < width ? 2.0 * p / width - 1.0 : 1.0 - 2.0 * (p - width) / (1.0 - width);
        case LfoShape::pulse: return p < width ? 1.0 : -1.0;
        case LfoShape::rampUp: return 2.0 * p - 1.0;
        case LfoShape::rampDown: return 1.0 - 2.0 * p;
        // Holds at +1 and -1 for a quarter cycle each, with ramps of slope 8 between them.
        case LfoShape::trapezoid:
            if (p < 0.125) return 1.0;
            if (p < 0.375) return 1.0 - 8.0 * (p - 0.125);
            if (p < 0.625) return -1.0;
            if (p < 0.875) return -1.0 + 8.0 * (p - 0.625);
            return 1.0;
        default: return sinCycles (p);
    }
}

Tape::Tape()
{
    wow.rate = 0.24;
    wow.depth = wowDepth;
    flutter.rate = defaultFlutterRate;
    flutter.depth = flutterDepth;
    // Preparing at the default rate makes the object usable before its owner prepares it.
    prepare (sampleRate);
}

void Tape::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    wow.prepare (sampleRate);
    flutter.prepare (sampleRate);
    // Example: at 48 kHz a drift bump starts every 282352 samples.
    driftPeriod = static_cast<int> (sampleRate / driftRate);
    // One-pole coefficient for smoothing the drift at 4.7 Hz.
    driftCoefficient = 1.0 - std::exp (-twoPi * driftCutoff / sampleRate);
    reset();
}

void Tape::reset()
{
    wow.phase = 0.0;
    flutter.phase = 0.0;
    driftCounter = 0;
    driftTarget = 1.0;
    driftValue = 0.0;
}

void Tape::setPhase (double phase)
{
    wow.phase = wrap (phase);
    flutter.phase = wrap (phase);
}
