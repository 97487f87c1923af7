#pragma once

#include "DelayFrame.h"
#include "dsp/Lfo.h"

// Adds the transport wobble of the tape and analog models to a delay base: a
// Tape replaces the frame's oscillator. modRate sets the flutter rate,
// lfoPhase both phases, channel (or lfoPhaseOffset) the offset.
template <typename Base>
class TapeModulated : public Base
{
public:
    // The wobble of a block, on a copy of the tape the optimiser can keep in
    // registers.
    void fillModulation (double* values, int numSamples)
    {
        tape.startBlock (this->lfoPhaseOffset());
        Tape running = tape;
        for (int i = 0; i < numSamples; ++i)
            values[i] = running.next();
        tape = running;
    }

protected:
    explicit TapeModulated (const DelayTraits& traits) : Base (withTape (traits)) {}

    void prepareTape() { tape.prepare (this->sampleRate); }

    void applyModelSettings() override { tape.setFlutterRate (this->lfoRate()); }

    Tape tape;

private:
    // The frame's modulation rate is the flutter's, so it starts where the
    // tape's does.
    static DelayTraits withTape (DelayTraits traits)
    {
        traits.lfoRate = Tape::defaultFlutterRate;
        traits.modulationPeak = Tape::peak;
        return traits;
    }

    void resetModulation() override { tape.reset(); }
    void restartModulation (double phase) override { tape.setPhase (phase); }
};

// The single-tap delay loop with tape modulation.
template <typename Model>
using TapeDelayLoop = TapeModulated<DelayLoop<Model>>;
