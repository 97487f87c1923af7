#pragma once

#include "../dsp/AudioEffect.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

// One channel's effect chain: a delay slot and a reverb slot, the routing
// between them and the dry switch.
//
// Slots are replaced under `lock`; the audio thread only try-locks it. Values
// are forwarded into the slots without the lock, from any thread. A replaced
// algorithm is therefore never deleted while a forwarding call may still be
// inside it: it is retired, and retired algorithms are deleted only once no
// forwarding call is in flight, so neither side ever waits for the other.
class Processor
{
public:
    enum Effect
    {
        analog = 1,
        bbdAnalog,
        corvelle,
        echoSpace,
        multiheadTape,
        digital,
        shimmer,
        plate,
        spring,
        room,
        hall
    };

    enum Slot
    {
        delaySlot = 0,
        reverbSlot = 1
    };

    enum RoutingMode
    {
        parallel = 0,
        delayIntoReverb = 1,
        reverbIntoDelay = 2
    };

    Processor() = default;
    ~Processor();

    Processor (const Processor&) = delete;
    Processor& operator= (const Processor&) = delete;

    void prepare (double newSampleRate, int newBlockSize);
    void releaseResources();

    // One block of one channel, in place; numSamples must not exceed the
    // prepared block size. Passes the block through untouched while the chain
    // is locked or unprepared.
    void process (double* samples, int numSamples);

    // Replaces the algorithm in a slot: releases the old one, builds the new one
    // with createEffect() (which may return nothing), and prepares it at the
    // chain's sample rate and block size. Returns whether the slot is filled.
    template <typename CreateEffect>
    bool replaceEffect (int slot, CreateEffect&& createEffect)
    {
        const std::lock_guard<std::mutex> guard (lock);
        auto& target = slots[static_cast<size_t> (slot)];

        if (auto* old = target.load())
            old->releaseResources();

        std::unique_ptr<AudioEffect> fresh = createEffect();
        AudioEffect* added = fresh.release();
        retire (target.exchange (added));

        if (added != nullptr)
            added->prepare (sampleRate, blockSize);

        return added != nullptr;
    }

    // Calls setParam on the slot's algorithm, if there is one.
    void forward (int slot, int index, float value);

    void setRoutingMode (int mode) { routingMode.store (mode, std::memory_order_relaxed); }
    void setDryOn (bool on) { dryOn.store (on, std::memory_order_relaxed); }
    int getRoutingMode() const { return routingMode.load (std::memory_order_relaxed); }
    bool isDryOn() const { return dryOn.load (std::memory_order_relaxed); }

private:
    void retire (AudioEffect* old);
    void deleteRetiredWhenUnused (bool mayWait);

    std::array<std::atomic<AudioEffect*>, 2> slots { { nullptr, nullptr } };
    double sampleRate = 48000.0;
    int blockSize = 1024;
    std::mutex lock;
    std::atomic<int> routingMode { delayIntoReverb };
    std::atomic<bool> dryOn { true };
    std::unique_ptr<double[]> delayBuffer, reverbBuffer;

    std::atomic<int> forwardsInFlight { 0 };
    std::array<AudioEffect*, 8> retired {};
    size_t numRetired = 0;
};
