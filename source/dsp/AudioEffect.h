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

protected:
    bool prepared = false;
    double sampleRate = 48000.0;
    int blockSize = 32;
    std::atomic<int> channel { 0 };
    std::mutex mutex;
};
