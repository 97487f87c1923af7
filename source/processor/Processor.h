#pragma once

#include "../dsp/AudioEffect.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

// One channel's effect chain: a delay slot and a reverb slot, the routing
// between them and the dry switch.
//
// Slots are swapped under `lock`; the audio thread only try-locks it. A new
// algorithm is built and prepared before the swap, so the lock is held only
// for a moment, and the replaced one plays out in a short crossfade. Values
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

    // Replaces the algorithm in a slot. The new one is made by createEffect()
    // (which may return nothing), prepared at the chain's sample rate and block
    // size, set up by configure() and settled on its settings, all before it
    // is installed; so the chain is locked only for the swap itself. The old
    // algorithm keeps playing for a short crossfade into the new one. Returns
    // whether the slot is filled.
    template <typename CreateEffect, typename Configure>
    bool replaceEffect (int slot, CreateEffect&& createEffect, Configure&& configure)
    {
        const Format format = preparedFormat();
        std::unique_ptr<AudioEffect> fresh = createEffect();

        if (fresh != nullptr)
        {
            fresh->prepare (format.sampleRate, format.blockSize);
            configure (*fresh);
            fresh->snapToTargets();
        }

        return install (slot, std::move (fresh), format);
    }

    template <typename CreateEffect>
    bool replaceEffect (int slot, CreateEffect&& createEffect)
    {
        return replaceEffect (slot, std::forward<CreateEffect> (createEffect), [] (AudioEffect&) {});
    }

    // Calls setParam on the slot's algorithm, if there is one.
    void forward (int slot, int index, float value);

    // How long the chain keeps sounding after its input stops, in seconds
    // (infinite while a loop sustains): the two algorithms' tails, one after
    // the other when they run in series.
    double getTailSeconds() const;

    // Length of the crossfade from a replaced algorithm into its successor.
    static constexpr double crossfadeSeconds = 0.01;

    void setRoutingMode (int mode) { routingMode.store (mode, std::memory_order_relaxed); }
    void setDryOn (bool on) { dryOn.store (on, std::memory_order_relaxed); }
    int getRoutingMode() const { return routingMode.load (std::memory_order_relaxed); }
    bool isDryOn() const { return dryOn.load (std::memory_order_relaxed); }

private:
    struct Format
    {
        double sampleRate;
        int blockSize;
    };

    // A replaced algorithm playing out under its successor.
    struct Crossfade
    {
        AudioEffect* outgoing = nullptr;
        int position = 0;
    };

    Format preparedFormat() const { return { sampleRate.load(), blockSize.load() }; }
    bool install (int slot, std::unique_ptr<AudioEffect> fresh, Format builtFor);
    bool swapIn (int slot, std::unique_ptr<AudioEffect> fresh, Format builtFor);
    void prepareLocked (double newSampleRate, int newBlockSize);
    void runSlot (int slot, double* block, int numSamples);
    void endCrossfades();

    // Runs fn on the slot's algorithm (or nullptr) while it is safe from deletion.
    template <typename Fn>
    auto withEffect (int slot, Fn&& fn) const
    {
        forwardsInFlight.fetch_add (1);
        struct Leave
        {
            std::atomic<int>& count;
            ~Leave() { count.fetch_sub (1); }
        } leave { forwardsInFlight };
        return fn (slots[static_cast<size_t> (slot)].load());
    }

    void retire (AudioEffect* old);
    void deleteRetiredWhenUnused (bool mayWait);
    void deleteRetired (bool mayWait);

    std::array<std::atomic<AudioEffect*>, 2> slots { { nullptr, nullptr } };
    std::atomic<double> sampleRate { 48000.0 };
    std::atomic<int> blockSize { 1024 };
    std::mutex lock;
    std::atomic<int> routingMode { delayIntoReverb };
    std::atomic<bool> dryOn { true };
    std::unique_ptr<double[]> delayBuffer, reverbBuffer, crossfadeBuffer;
    std::array<Crossfade, 2> crossfades;

    mutable std::atomic<int> forwardsInFlight { 0 };
    std::mutex retiredLock; // guards the two below
    std::array<AudioEffect*, 8> retired {};
    size_t numRetired = 0;
};
