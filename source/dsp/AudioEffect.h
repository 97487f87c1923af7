#pragma once

#include <atomic>
#include <mutex>

// The interface every delay and reverb algorithm implements. One instance
// processes one channel, in place, in double precision.
class AudioEffect
{
public:
    AudioEffect() = default;
    AudioEffect (const AudioEffect&) = delete;
    AudioEffect& operator= (const AudioEffect&) = delete;
    virtual ~AudioEffect() = default;

    virtual void prepare (double newSampleRate, int newBlockSize) { (void) newSampleRate; (void) newBlockSize; }
    virtual void resetResources() {}
    virtual void releaseResources() {}
    virtual void process (double* samples, int numSamples) { (void) samples; (void) numSamples; }
    virtual void setParam (int index, float value) { (void) index; (void) value; }
    virtual float getParam (int index) const { (void) index; return 0.0f; }

    // Moves every smoothed value (gains, fades, delay time, feedback, depth)
    // straight to its target, so that an instance just built, prepared and
    // sent its settings plays its first sample as it will at steady state.
    // Call it before the instance is shared with the audio thread.
    virtual void snapToTargets() {}

    // How long the output keeps sounding after the input stops, in seconds, at
    // the current settings: until it has fallen 90 dB. Infinite while a loop is
    // set to sustain. Safe to call from any thread, also during process.
    virtual double getTailSeconds() const { return 0.0; }

protected:
    bool prepared = false;
    double sampleRate = 48000.0;
    int blockSize = 32;
    std::atomic<int> channel { 0 };
    std::mutex mutex;
};
