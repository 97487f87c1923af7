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
    delayBuffer.reset();
    reverbBuffer.reset();
    crossfadeBuffer.reset();
    endCrossfades();
    retire (slots[reverbSlot].exchange (nullptr));
    retire (slots[delaySlot].exchange (nullptr));
    deleteRetiredWhenUnused (true);
}

void Processor::prepare (double newSampleRate, int newBlockSize)
{
    prepareLocked (newSampleRate, newBlockSize);
    deleteRetiredWhenUnused (true);
}

void Processor::prepareLocked (double newSampleRate, int newBlockSize)
{
    const std::lock_guard<std::mutex> guard (lock);
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    const auto length = static_cast<size_t> (newBlockSize > 0 ? newBlockSize : 0);
    for (auto* buffer : { &delayBuffer, &reverbBuffer, &crossfadeBuffer })
    {
        buffer->reset();
        *buffer = std::make_unique<double[]> (length);
    }

    endCrossfades();
    for (auto& slot : slots)
        if (auto* effect = slot.load())
            effect->prepare (newSampleRate, newBlockSize);
}

void Processor::releaseResources()
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        endCrossfades();
        for (auto& slot : slots)
            if (auto* effect = slot.load())
                effect->releaseResources();

        delayBuffer.reset();
        reverbBuffer.reset();
        crossfadeBuffer.reset();
    }
    deleteRetiredWhenUnused (true);
}

bool Processor::install (int slot, std::unique_ptr<AudioEffect> fresh, Format builtFor)
{
    const bool filled = swapIn (slot, std::move (fresh), builtFor);

    // Freeing an algorithm's buffers takes a while: never with the chain locked,
    // or the audio thread would pass blocks through unprocessed meanwhile.
    deleteRetiredWhenUnused (false);
    return filled;
}

bool Processor::swapIn (int slot, std::unique_ptr<AudioEffect> fresh, Format builtFor)
{
    const std::lock_guard<std::mutex> guard (lock);
    const Format now = preparedFormat();

    // The chain was prepared again while the algorithm was being built.
    if (fresh != nullptr && (now.sampleRate != builtFor.sampleRate || now.blockSize != builtFor.blockSize))
        fresh->prepare (now.sampleRate, now.blockSize);

    const bool filled = fresh != nullptr;
    AudioEffect* const old = slots[static_cast<size_t> (slot)].exchange (fresh.release());
    auto& crossfade = crossfades[static_cast<size_t> (slot)];

    retire (crossfade.outgoing);
    crossfade = {};

    if (filled && old != nullptr)
        crossfade = { old, 0 };
    else
        retire (old);

    return filled;
}

void Processor::endCrossfades()
{
    for (auto& crossfade : crossfades)
    {
        retire (crossfade.outgoing);
        crossfade = {};
    }
}

void Processor::process (double* samples, int numSamples)
{
    // A sample that is not a number is heard as silence, on every path to the output.
    for (int i = 0; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0;

    const std::unique_lock<std::mutex> guard (lock, std::try_to_lock);
    if (! guard.owns_lock() || delayBuffer == nullptr || numSamples <= 0 || numSamples > blockSize.load (std::memory_order_relaxed))
        return;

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
}

// Runs a slot's algorithm on its block. Right after a replacement the old
// algorithm hears the same input, and the block glides from its output to the
// new one's along a raised cosine, so a program change never clicks.
void Processor::runSlot (int slot, double* block, int numSamples)
{
    auto& crossfade = crossfades[static_cast<size_t> (slot)];
    const int length = std::max (1, static_cast<int> (std::lround (crossfadeSeconds * sampleRate.load (std::memory_order_relaxed))));
    const bool fading = crossfade.outgoing != nullptr && crossfade.position < length;
    double* const outgoing = crossfadeBuffer.get();

    if (fading)
    {
        std::copy (block, block + numSamples, outgoing);
        crossfade.outgoing->process (outgoing, numSamples);
    }

    if (auto* effect = slots[static_cast<size_t> (slot)].load (std::memory_order_relaxed))
        effect->process (block, numSamples);

    if (! fading)
        return;

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = std::min (1.0, static_cast<double> (crossfade.position + i) / length);
        const double incoming = 0.5 - 0.5 * std::cos (pi * t);
        block[i] = block[i] * incoming + outgoing[i] * (1.0 - incoming);
    }
    crossfade.position += numSamples;
}

void Processor::forward (int slot, int index, float value)
{
    withEffect (slot, [index, value] (AudioEffect* effect)
    {
        if (effect != nullptr)
            effect->setParam (index, value);
    });
}

double Processor::getTailSeconds() const
{
    const auto tailOf = [this] (int slot)
    { return withEffect (slot, [] (AudioEffect* effect) { return effect != nullptr ? effect->getTailSeconds() : 0.0; }); };

    const double delay = tailOf (delaySlot), reverb = tailOf (reverbSlot);
    return getRoutingMode() == parallel ? std::max (delay, reverb) : delay + reverb;
}

void Processor::retire (AudioEffect* old)
{
    if (old == nullptr)
        return;

    const std::lock_guard<std::mutex> guard (retiredLock);
    if (numRetired == retired.size())
        deleteRetired (true);
    retired[numRetired++] = old;
}

void Processor::deleteRetiredWhenUnused (bool mayWait)
{
    const std::lock_guard<std::mutex> guard (retiredLock);
    deleteRetired (mayWait);
}

// Called with `retiredLock` held. Once neither the slots nor a crossfade point
// at a retired algorithm, a moment with no forwarding call in flight proves
// that nobody is inside one.
void Processor::deleteRetired (bool mayWait)
{
    if (numRetired == 0)
        return;

    while (forwardsInFlight.load() != 0)
    {
        if (! mayWait)
            return;
        std::this_thread::yield();
    }

    for (size_t i = 0; i < numRetired; ++i)
    {
        delete retired[i];
        retired[i] = nullptr;
    }
    numRetired = 0;
}
