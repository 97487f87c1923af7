#pragma once

#include "DelayFrame.h"
#include "dsp/Lfo.h"

// The delay loop of the models whose read position wobbles like a tape or an
// analog transport: a Tape replaces the frame's oscillator. modRate sets the
// flutter rate, lfoPhase both phases, channel the offset.
template <typename Model>
class TapeDelayLoop : public DelayLoop<Model>
{
public:
    inline double nextModulation()
    {
        const double m = tape.getLFO (this->lfoPhaseOffset());
        tape.advance();
        return m;
    }

protected:
    using DelayLoop<Model>::DelayLoop;

    void prepareTape() { tape.prepare (this->sampleRate); }

    Tape tape;

private:
    void resetModulation() override { tape.reset(); }
    void applyModelSettings() override { tape.setFlutterRate (this->lfoRate()); }
    void restartModulation (double phase) override { tape.setPhase (phase); }
};
