#include "Processor.h"

#include "../dsp/SoftLimit.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{
constexpr double pi = 3.141592653589793;

// The chain's output rail: untouched up to +6 dBFS, never beyond +12 dBFS,
// whatever the settings and the input (a reverb fed a hot echo through a
// bright tone shelf can add up to far more).
constexpr double outputKnee = 2.0;
constexpr double outputCeiling = 3.981071705534972;
} // namespace

Processor::~Processor()
{
    const std::lock_guard<std::mutex> guard (buildLock);
    for (auto& handover : slots)
    {
        retire (handover.endHandover());
        retire (handover.withdrawOffer());
        retire (handover.takePlaying());
    }
    collectFinished();
    deleteRetired (true);
}

void Processor::prepare (double newSampleRate, int newBlockSize)
{
    const std::lock_guard<std::mutex> guard (buildLock);
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    const auto length = static_cast<size_t> (newBlockSize > 0 ? newBlockSize : 0);
    for (auto* buffer : { &delayBuffer, &reverbBuffer, &outgoingBuffer })
    {
        buffer->reset();
        *buffer = std::make_unique<double[]> (length);
    }

    const auto samples = [newSampleRate] (double seconds) { return std::max (1, static_cast<int> (std::lround (seconds * newSampleRate))); };
    handoverLengths = { samples (crossfadeSeconds), samples (quickFadeSeconds), samples (sustainFadeSeconds), newSampleRate };

    for (auto& handover : slots)
    {
        retire (handover.endHandover());
        for (auto* effect : { handover.playing(), handover.offered() })
            if (effect != nullptr)
                effect->prepare (newSampleRate, newBlockSize);
    }
    collectFinished();
    deleteRetired (true);
}

void Processor::releaseResources()
{
    const std::lock_guard<std::mutex> guard (buildLock);
    for (auto& handover : slots)
    {
        retire (handover.endHandover());
        for (auto* effect : { handover.playing(), handover.offered() })
            if (effect != nullptr)
                effect->releaseResources();
    }

    delayBuffer.reset();
    reverbBuffer.reset();
    outgoingBuffer.reset();
    collectFinished();
    deleteRetired (true);
}

bool Processor::offer (int slot, std::unique_ptr<AudioEffect> fresh, Format builtFor, Change change)
{
    const std::lock_guard<std::mutex> guard (buildLock);
    const Format now = preparedFormat();

    // The chain was prepared again while the algorithm was being built.
    if (fresh != nullptr && (now.sampleRate != builtFor.sampleRate || now.blockSize != builtFor.blockSize))
        fresh->prepare (now.sampleRate, now.blockSize);

    const bool filled = fresh != nullptr;
    retire (slots[static_cast<size_t> (slot)].offer (fresh.release(), change == Change::cut));
    collectFinished();
    deleteRetired (false);
    return filled;
}

void Processor::freeFinished()
{
    const std::lock_guard<std::mutex> guard (buildLock);
    collectFinished();
    deleteRetired (false);
}

void Processor::process (double* samples, int numSamples)
{
    // A sample that is not a number is heard as silence, on every path to the output.
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0;

    if (delayBuffer == nullptr || numSamples <= 0 || numSamples > blockSize.load (std::memory_order_relaxed))
        return;

    const bool trailsOn = trails.load (std::memory_order_relaxed);
    for (auto& handover : slots)
        handover.beginBlock (trailsOn, handoverLengths);

    double* const wetDelay = delayBuffer.get();
    double* const wetReverb = reverbBuffer.get();
    std::copy (samples, samples + numSamples, wetDelay);
    std::copy (samples, samples + numSamples, wetReverb);

    switch (getRoutingMode())
    {
        case delayIntoReverb:
            runSlot (delaySlot, wetDelay, numSamples);
            for (int i = 0; i < numSamples; ++i)
                wetReverb[i] = wetDelay[i] + wetReverb[i];
            runSlot (reverbSlot, wetReverb, numSamples);
            break;

        case reverbIntoDelay:
            runSlot (reverbSlot, wetReverb, numSamples);
            for (int i = 0; i < numSamples; ++i)
                wetDelay[i] = wetReverb[i] + wetDelay[i];
            runSlot (delaySlot, wetDelay, numSamples);
            break;

        default:
            runSlot (delaySlot, wetDelay, numSamples);
            runSlot (reverbSlot, wetReverb, numSamples);
            break;
    }

    if (! isDryOn())
        std::fill (samples, samples + numSamples, 0.0);

    for (int i = 0; i < numSamples; ++i)
        samples[i] = softLimit ((wetDelay[i] + samples[i]) + wetReverb[i], outputKnee, outputCeiling);

    passOnFinished (delaySlot);
    passOnFinished (reverbSlot);
}

void Processor::runSlot (int slot, double* block, int numSamples)
{
    slots[static_cast<size_t> (slot)].run (block, outgoingBuffer.get(), numSamples);
}

// Hands a finished algorithm to the mailbox for freeing; while the mailbox is
// full the slot keeps it, silent, and tries again next block.
void Processor::passOnFinished (int slot)
{
    auto& handover = slots[static_cast<size_t> (slot)];
    AudioEffect* const done = handover.finishedOutgoing();
    if (done == nullptr)
        return;

    for (auto& entry : finished)
    {
        AudioEffect* empty = nullptr;
        if (entry.compare_exchange_strong (empty, done))
        {
            handover.forgetOutgoing();
            return;
        }
    }
}

void Processor::forward (int slot, int index, float value)
{
    const auto& handover = slots[static_cast<size_t> (slot)];
    // The offer first: should the audio thread take it over in between, it
    // is then met again as the playing one, never missed.
    whileSafeFromDeletion ([&]
    {
        for (auto* effect : { handover.offered(), handover.playing() })
            if (effect != nullptr)
                effect->setParam (index, value);
    });
}

double Processor::getTailSeconds() const
{
    // The algorithm offered to a slot is the one that will soon ring: a host
    // asking before the audio thread has taken it over hears of it too.
    const auto tailOf = [this] (int slot)
    {
        return whileSafeFromDeletion ([this, slot]
        {
            const auto& handover = slots[static_cast<size_t> (slot)];
            double tail = 0.0;
            for (const auto* effect : { handover.offered(), handover.playing() })
                if (effect != nullptr)
                    tail = std::max (tail, effect->getTailSeconds());
            return tail;
        });
    };

    const double delay = tailOf (delaySlot), reverb = tailOf (reverbSlot);
    return getRoutingMode() == parallel ? std::max (delay, reverb) : delay + reverb;
}

// The callers below hold buildLock.

void Processor::retire (AudioEffect* old)
{
    if (old != nullptr)
        retired.push_back (old);
}

void Processor::collectFinished()
{
    for (auto& entry : finished)
        retire (entry.exchange (nullptr));
}

// Once neither a slot nor the mailbox points at a retired algorithm, a moment
// with no forwarding call in flight proves that nobody is inside one.
void Processor::deleteRetired (bool mayWait)
{
    if (retired.empty())
        return;

    while (forwardsInFlight.load() != 0)
    {
        if (! mayWait)
            return;
        std::this_thread::yield();
    }

    for (auto* effect : retired)
        delete effect;
    retired.clear();
}
