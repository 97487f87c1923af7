#pragma once

#include "dsp/Line.h"
#include "dsp/Biquad.h"
#include "dsp/EffectFrame.h"
#include "dsp/Envelope.h"
#include "dsp/FilterBank.h"
#include "dsp/OnePole.h"
#include "dsp/Reverse.h"
#include "dsp/SoftLimit.h"
#include "dsp/Swell.h"
#include "dsp/ToneShelf.h"

#include <algorithm>
#include <atomic>
#include <memory>

// The constants that set one delay model apart.
struct DelayTraits
{
    double maximumFeedback = 1.0;
    double maximumDepth = 1.0; // ms
    double minimumTime = 1.0;  // ms
    double maximumTime = 2000.0;
    double toneLowHz = 1500.0;  // tone shelf frequency below tone 0.5
    double toneHighHz = 2200.0; // ... and from 0.5 up
    double outputFactor = 1.0;
    double lfoRate = 1.0;
    double modulationPeak = 1.0; // largest magnitude of the modulation source
    bool hasLowCut = false;
    bool lineHoldsDepth = true; // main line long enough for the maximum time plus the maximum depth

    // For the tail length: the largest small-signal gain of one pass round the
    // loop per unit of feedback gain (filters, saturator slopes and fixed loop
    // gains at their loudest), and how long the filters outside the loop ring
    // on after an echo.
    double passGain = 1.0;
    double ringSeconds = 0.0;
};

// Everything the six delay models share: the delay line and its time glide,
// feedback and depth, the tone shelf, the optional stereo offset, reverse,
// swell and ducking stages, and the order in which a block goes through them.
// A model adds its filters and its per-sample loop (see DelayLoop).
class DelayFrame : public EffectFrame
{
protected:
    explicit DelayFrame (const DelayTraits& traits);

    // Model hooks, each called once per block or per prepare.
    virtual void prepareFilters() = 0;  // sample rate into every filter, coefficients, cleared state
    virtual void resetFilters() = 0;    // cleared state only
    virtual void processInputFilters (double* samples, int numSamples) = 0;
    virtual void runLoop (double* samples, int numSamples) = 0;
    // The model's output filters, then the tone shelf, in one pass over the block.
    virtual void processOutputFilters (double* samples, int numSamples, Biquad& toneShelf)
    {
        runOverBlock (samples, numSamples, toneShelf);
    }
    virtual void releaseBuffers() {}
    virtual void resetModulation() { lfoPhase = 0.0; }
    virtual void applyModelSettings() {}
    virtual bool setDelayParam (int index, float value) { (void) index; (void) value; return false; }
    // Called when snapToTargets has moved the time to its target.
    virtual void timeSnapped() {}
    // The distance of the longest playing tap, as a share of the delay time.
    virtual double longestTapShare() const { return 1.0; }

    // Moves the current time toward its target; true when it moved. A step
    // that no longer moves it lands on the target, which ends the glide.
    inline bool glideTime()
    {
        const double target = timeTarget.load (std::memory_order_relaxed);
        if (timeCurrent == target)
            return false;
        const double next = timeCurrent + (target - timeCurrent) * 1000.0 / (target * sampleRate);
        timeCurrent = next == timeCurrent ? target : next;
        return true;
    }

    bool timeHasSettled() const { return timeCurrent == timeTarget.load (std::memory_order_relaxed); }

    // The guard on what the loop writes, for the largest feedback this block
    // can run at (where it is now or where it is heading).
    LoopLimit loopLimit() const
    {
        return LoopLimit::forGain (std::max (feedback.current, feedback.getTarget()) * delayTraits.passGain);
    }

    inline double swellIfOn (double x) { return swellOn ? swell.process (x) : x; }
    inline double lowCutIfOn (double x) { return lowCutOn ? lowCut.highpass (x) : x; }

    // Room for one value per sample of a block, for the model's modulation.
    double* modulationBlock() { return modulationBuffer.get(); }

    const DelayTraits delayTraits;
    Line line;

    // Audio-thread state, valid for the block being processed.
    double timeCurrent = 250.0;
    SmoothedValue feedback, depth;
    bool reverseOn = false, swellOn = false, lowCutOn = false;
    double swellCompensation = 15.0;

private:
    void prepareModel() final;
    void resetModel() final;
    void releaseModel() final;
    void processModel (double* samples, int numSamples) final;
    bool setModelParam (int index, float value) final;
    void applySettings() final;
    void snapModel() final;
    double modelTailSeconds() const final;

    void applyStereoOffset (double* samples, int numSamples);
    void applyDucking (double* samples, int numSamples);

    // Settings written by setParam on any thread, taken over at the next block.
    std::atomic<double> timeTarget;
    std::atomic<double> pendingTimeCurrent;
    std::atomic<double> toneSetting { 0.5 }, lowCutHz { 150.0 };
    std::atomic<double> duckThresholdSetting { -24.0 }, duckReleaseSetting { 100.0 }, swellRiseSetting { 100.0 };
    std::atomic<bool> duckingSwitch { false }, lowCutSwitch { false }, stereoOffsetSwitch { false };
    std::atomic<bool> reverseSwitch { false }, swellSwitch { false };

    ToneShelf tone;
    OnePole lowCut { 150.0 };
    Dynamics ducking { Envelope (10.0, 100.0, Envelope::rms, true, Envelope::reachOneOverE), Dynamics::compressor, 4.0, -24.0, 0.0 };
    double duckRelease = 100.0;
    bool duckingOn = false, stereoOffsetOn = false;
    static constexpr double duckGainLimit = 96.0;
    static constexpr double duckMakeup = 1.0;

    std::unique_ptr<double[]> modulationBuffer;
    Line offsetLine;
    Reverse reverse;
    Swell swell;
};

// The per-sample loop shared by the models that read one modulated tap, with
// the model's own steps inlined. Model provides
//   struct Voice; Voice voice;               what its per-sample steps change
//                                            (loop filters, resampler)
//   void fillModulation (double* m, int n);  the modulation values of the block
//   double loop (Voice&, double u);          read-back (with the input, in reverse) -> output o
//   double shapeWrite (Voice&, double w, LoopLimit);
//                                            feedback x o (plus the input) -> written sample
//   void onGlide (Voice&);                   after each step of a time glide
// and may replace withInput (how reverse adds the input to the read-back) and
// feedbackFactor (a fixed gain of the feedback path). The modulation of the
// whole block is worked out first, in a pass of its own; the loop then runs
// on a copy of the voice, put back at its end: a local the optimiser can keep
// in registers, where the model's own members would be reloaded after every
// write to the line.
template <typename Model>
class DelayLoop : public DelayFrame
{
protected:
    using DelayFrame::DelayFrame;

    static double withInput (double y, double x) { return y + x; }
    double feedbackFactor() const { return 1.0; }

private:
    void timeSnapped() final
    {
        auto& model = static_cast<Model&> (*this);
        model.onGlide (model.voice);
    }

    void runLoop (double* samples, int numSamples) final
    {
        if (timeHasSettled() && feedback.isSettled() && depth.isSettled())
            runSamples<true> (samples, numSamples);
        else
            runSamples<false> (samples, numSamples);
    }

    // With the time, feedback and depth settled when the block starts, they
    // stay as they are until the next one.
    template <bool settled>
    void runSamples (double* samples, int numSamples)
    {
        auto& model = static_cast<Model&> (*this);
        const double samplesPerMs = sampleRate / 1000.0;
        const double compensation = swellOn ? swellCompensation : 0.0;
        const bool reversed = reverseOn;
        const double settledFeedback = feedback.current, settledDepth = depth.current, settledTime = timeCurrent;
        const LoopLimit limit = loopLimit();
        auto voice = model.voice;
        double* const modulation = modulationBlock();
        model.fillModulation (modulation, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            const double x = samples[i];
            const double m = modulation[i];
            const double depthNow = settled ? settledDepth : depth.current;
            const double timeNow = settled ? settledTime : timeCurrent;
            const double feedbackNow = settled ? settledFeedback : feedback.current;
            const double y = line.readInterpolated ((m * depthNow + timeNow - compensation) * samplesPerMs);
            const double o = model.loop (voice, reversed ? model.withInput (y, x) : y);
            const double w = feedbackNow * o * model.feedbackFactor() + (reversed ? 0.0 : x);
            line.write (model.shapeWrite (voice, w, limit));
            samples[i] = o;

            if constexpr (! settled)
            {
                if (glideTime())
                    model.onGlide (voice);
                feedback.advance();
                depth.advance();
            }
        }
        model.voice = voice;
    }
};
