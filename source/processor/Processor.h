#pragma once

#include "../dsp/AudioEffect.h"
#include "SlotHandover.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// One channel's effect chain: a delay slot and a reverb slot, the routing
// between them and the dry switch.
//
// The audio thread never waits, locks or allocates here. A new algorithm is
// built, prepared, set up and settled on another thread, then offered to its
// slot; the audio thread takes it over at its next block, and the algorithm it
// replaces rings out or fades (see SlotHandover). Values are forwarded into
// the slots without a lock, from any thread. An algorithm the audio thread has
// finished with is passed back through a small mailbox and freed on another
// thread, and only once no forwarding call is in flight, so no call is ever
// inside an algorithm being deleted.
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

    // Not while process() runs: a host never prepares while it plays.
    void prepare (double newSampleRate, int newBlockSize);
    void releaseResources();

    // One block of one channel, in place; numSamples must not exceed the
    // prepared block size. Leaves the block as it is before the chain is
    // prepared.
    void process (double* samples, int numSamples);

    enum class Change
    {
        handOver, // the old algorithm rings out or fades, the new one's input fades in
        cut       // the new one plays at once, as if it had always been there
    };

    // Replaces the algorithm in a slot, from any thread but the audio thread.
    // The new one is made by createEffect() (which may return nothing, to
    // empty the slot), prepared at the chain's sample rate and block size, set
    // up by configure() and settled on its settings, then offered to the audio
    // thread, which hands over to it at its next block. Returns whether the
    // slot will be filled.
    template <typename CreateEffect, typename Configure>
    bool replaceEffect (int slot, CreateEffect&& createEffect, Configure&& configure, Change change = Change::handOver)
    {
        const Format format = preparedFormat();
        std::unique_ptr<AudioEffect> fresh = createEffect();

        if (fresh != nullptr)
        {
            fresh->prepare (format.sampleRate, format.blockSize);
            configure (*fresh);
            fresh->snapToTargets();
        }

        return offer (slot, std::move (fresh), format, change);
    }

    template <typename CreateEffect>
    bool replaceEffect (int slot, CreateEffect&& createEffect)
    {
        return replaceEffect (slot, std::forward<CreateEffect> (createEffect), [] (AudioEffect&) {});
    }

    // Calls setParam on the slot's algorithm and on the one offered to
    // replace it, if there are any.
    void forward (int slot, int index, float value);

    // The slot's algorithm settles on its targets at the next block, as if
    // it had always been set so (after a restore).
    void snapAtNextBlock (int slot) { slots[static_cast<size_t> (slot)].snapAtNextBlock(); }

    // Frees the algorithms the audio thread has finished with; any thread but
    // the audio thread.
    void freeFinished();

    // How long the chain keeps sounding after its input stops, in seconds
    // (infinite while a loop sustains): the two algorithms' tails, one after
    // the other when they run in series.
    double getTailSeconds() const;

    // The input fades of a hand-over, and the fade-out of an algorithm
    // replaced without trails.
    static constexpr double crossfadeSeconds = 0.01;
    // An algorithm replaced while its predecessor still rings fades that one
    // out this fast first.
    static constexpr double quickFadeSeconds = 0.005;
    // A replaced algorithm whose loop would sustain for ever fades out over this.
    static constexpr double sustainFadeSeconds = 3.0;

    void setRoutingMode (int mode) { routingMode.store (mode, std::memory_order_relaxed); }
    void setDryOn (bool on) { dryOn.store (on, std::memory_order_relaxed); }
    // With trails on, a replaced algorithm rings out; without, it fades out.
    void setTrails (bool on) { trails.store (on, std::memory_order_relaxed); }
    int getRoutingMode() const { return routingMode.load (std::memory_order_relaxed); }
    bool isDryOn() const { return dryOn.load (std::memory_order_relaxed); }

private:
    struct Format
    {
        double sampleRate;
        int blockSize;
    };

    Format preparedFormat() const { return { sampleRate.load(), blockSize.load() }; }
    bool offer (int slot, std::unique_ptr<AudioEffect> fresh, Format builtFor, Change change);
    void runSlot (int slot, double* block, int numSamples);
    void passOnFinished (int slot);
    void collectFinished();

    // Runs fn while no algorithm can be deleted under it: deleting waits
    // for a moment with no such call in flight.
    template <typename Fn>
    auto whileSafeFromDeletion (Fn&& fn) const
    {
        forwardsInFlight.fetch_add (1);
        struct Leave
        {
            std::atomic<int>& count;
            ~Leave() { count.fetch_sub (1); }
        } leave { forwardsInFlight };
        return fn();
    }

    void retire (AudioEffect* old);
    void deleteRetired (bool mayWait);

    std::array<SlotHandover, 2> slots;
    SlotHandover::Lengths handoverLengths {};
    std::atomic<double> sampleRate { 48000.0 };
    std::atomic<int> blockSize { 1024 };
    std::atomic<int> routingMode { delayIntoReverb };
    std::atomic<bool> dryOn { true }, trails { true };
    std::unique_ptr<double[]> delayBuffer, reverbBuffer, outgoingBuffer;

    // Held by every thread but the audio thread while it changes what the
    // slots hold or frees algorithms.
    std::mutex buildLock;

    // Finished algorithms on their way from the audio thread to freeing.
    std::array<std::atomic<AudioEffect*>, 4> finished {};

    mutable std::atomic<int> forwardsInFlight { 0 };
    std::vector<AudioEffect*> retired; // guarded by buildLock
};
