#pragma once

#include "AudioEffect.h"
#include "Sine.h"
#include "SmoothedValue.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

// What distinguishes one algorithm's frame from another's.
struct FrameTraits
{
    bool honoursMix = false;         // EffectParam::mix
    bool honoursDryAndWetGain = false; // EffectParam::dryGain and EffectParam::wetGain
    bool reportsTrails = false;      // getParam answers for EffectParam::trails
    double outputFactor = 1.0;       // fixed gain of the model's wet output
    double lfoRate = 1.0;            // Hz, until modRate replaces it
};

// The processing frame every algorithm shares: input fade and gate in front of
// the model, the on/off/trails fades and wet/dry/output gains behind it, the
// modulation phase bookkeeping and the locking rules. A model supplies only
// its buffers, its per-block processing and the parameters of its own.
class EffectFrame : public AudioEffect
{
public:
    void prepare (double newSampleRate, int newBlockSize) final;
    void resetResources() final;
    void releaseResources() final;
    void process (double* samples, int numSamples) final;
    void setParam (int index, float value) final;
    float getParam (int index) const final;
    void snapToTargets() final;
    double getTailSeconds() const final;

protected:
    explicit EffectFrame (const FrameTraits& traits);

    // Called under the effect's lock, after sampleRate and blockSize are stored.
    virtual void prepareModel() = 0;
    virtual void resetModel() = 0;
    virtual void releaseModel() = 0;
    // Turns the gated input block (at most blockSize samples) into the wet signal.
    virtual void processModel (double* samples, int numSamples) = 0;
    // Handles a model-specific index; returns false to let the frame handle it.
    virtual bool setModelParam (int index, float value) { (void) index; (void) value; return false; }
    // Called at the start of every block, under the lock: takes over the
    // settings that other threads changed since the last block.
    virtual void applySettings() {}
    // Restarts the model's modulation at the given phase (cycles, already wrapped).
    virtual void restartModulation (double phase) { lfoPhase = phase; }
    // Moves the model's smoothed values to their targets (under the lock).
    virtual void snapModel() {}
    // How long the model rings after its input stops, in seconds, judged from
    // the targets and settings only (any thread may ask, also during process).
    virtual double modelTailSeconds() const { return 0.0; }

    // Freezing opens the input (and, without trails, the output); thawing
    // puts the fades back where the on/off state wants them.
    void openFades();
    void restoreStateFades() { updateStateFades(); }

    // The dry input of the block being processed, before fades and gate
    // (non-finite samples already silenced).
    const double* dryInput() const { return dry.get(); }

    double lfoPhaseOffset() const { return phaseOffset.load (std::memory_order_relaxed); }
    double lfoRate() const { return rate.load (std::memory_order_relaxed); }
    // The sample rate of the last prepare, readable from any thread.
    double preparedSampleRate() const { return preparedRate.load (std::memory_order_relaxed); }

    // Modulation phase in cycles and its per-sample step (rate / sampleRate,
    // refreshed at the start of every block); advanced by the model.
    double lfoPhase = 0.0;
    double lfoIncrement = 0.0;

    // The sine modulation over one block: its sine and cosine at this
    // channel's offset, sample by sample, by rotation. The phase moves on
    // exactly as it does sample by sample, in a local, and is put back when
    // the sweep ends.
    class LfoSweep
    {
    public:
        LfoSweep (double& framePhase, double offset, double step)
            : owner (framePhase), phase (framePhase), increment (step)
        {
            wave.start (offset + framePhase, step);
        }

        LfoSweep (const LfoSweep&) = delete;
        LfoSweep& operator= (const LfoSweep&) = delete;
        ~LfoSweep() { owner = phase; }

        inline SineCosine next()
        {
            phase = advancePhase (phase, increment);
            return wave.next();
        }

    private:
        double& owner;
        double phase, increment;
        QuadratureOscillator wave;
    };

    LfoSweep sweepLfo() { return { lfoPhase, lfoPhaseOffset(), lfoIncrement }; }

private:
    void processChunk (double* samples, int numSamples);
    void takeInput (double* samples, int numSamples);
    void takeFadeAndGateInput (double* samples, int numSamples);
    // One sample through the input gate, whose envelope the caller holds.
    inline double gated (double x, double& envelope) const
    {
        envelope = std::min (envelope * gateCoefficient + std::abs (x) * gateInputScale, 1.0);
        return x * std::min (2.0 * envelope, 1.0);
    }
    void applyOutputStage (double* samples, int numSamples);
    void updateStateFades();
    // True once a fade on its way to 0 is inaudible; it is then put at 0.
    static bool hasClosed (SmoothedValue& fade);

    const FrameTraits settings;

    SmoothedValue bypassFade { 0.0 }, inputFade { 1.0 }, tailFade { 1.0 };
    SmoothedValue dryLevel { 1.0 }, wetLevel { 1.0 }, outputLevel { 1.0 };
    std::atomic<bool> off { false }, trails { false }, internalDry { true };

    std::atomic<double> rate, phaseOffset { 0.0 };
    std::atomic<double> preparedRate { 48000.0 };
    std::atomic<double> pendingPhase;

    double gateCoefficient = 0.0, gateInputScale = 0.0, gateEnvelope = 0.0;
    bool standingStill = false; // switched off, its fades closed and its memory cleared
    std::unique_ptr<double[]> dry;
};
