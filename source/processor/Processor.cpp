#include "Processor.h"

#include <thread>

Processor::~Processor()
{
    delayBuffer.reset();
    reverbBuffer.reset();
    retire (slots[reverbSlot].exchange (nullptr));
    retire (slots[delaySlot].exchange (nullptr));
    deleteRetiredWhenUnused (true);
}

void Processor::prepare (double newSampleRate, int newBlockSize)
{
    const std::lock_guard<std::mutex> guard (lock);
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    const auto length = static_cast<size_t> (newBlockSize > 0 ? newBlockSize : 0);
    delayBuffer.reset();
    delayBuffer = std::make_unique<double[]> (length);
    reverbBuffer.reset();
    reverbBuffer = std::make_unique<double[]> (length);

    for (auto& slot : slots)
        if (auto* effect = slot.load())
            effect->prepare (sampleRate, blockSize);

    deleteRetiredWhenUnused (true);
}

void Processor::releaseResources()
{
    const std::lock_guard<std::mutex> guard (lock);

    for (auto& slot : slots)
        if (auto* effect = slot.load())
            effect->releaseResources();

    delayBuffer.reset();
    reverbBuffer.reset();
    deleteRetiredWhenUnused (true);
}

void Processor::process (double* samples, int numSamples)
{
    const std::unique_lock<std::mutex> guard (lock, std::try_to_lock);
    if (! guard.owns_lock() || delayBuffer == nullptr || numSamples <= 0 || numSamples > blockSize)
        return;

    double* const wetDelay = delayBuffer.get();
    double* const wetReverb = reverbBuffer.get();
    std::copy (samples, samples + numSamples, wetDelay);
    std::copy (samples, samples + numSamples, wetReverb);

    AudioEffect* const delay = slots[delaySlot].load (std::memory_order_relaxed);
    AudioEffect* const reverb = slots[reverbSlot].load (std::memory_order_relaxed);
    const auto run = [numSamples] (AudioEffect* effect, double* block)
    {
        if (effect != nullptr)
            effect->process (block, numSamples);
    };

    switch (getRoutingMode())
    {
        case delayIntoReverb:
            run (delay, wetDelay);
            for (int i = 0; i < numSamples; ++i)
                wetReverb[i] = wetDelay[i] + wetReverb[i];
            run (reverb, wetReverb);
            break;

        case reverbIntoDelay:
            run (reverb, wetReverb);
            for (int i = 0; i < numSamples; ++i)
                wetDelay[i] = wetReverb[i] + wetDelay[i];
            run (delay, wetDelay);
            break;

        default:
            run (delay, wetDelay);
            run (reverb, wetReverb);
            break;
    }

    if (! isDryOn())
        std::fill (samples, samples + numSamples, 0.0);

    for (int i = 0; i < numSamples; ++i)
        samples[i] = (wetDelay[i] + samples[i]) + wetReverb[i];
}

void Processor::forward (int slot, int index, float value)
{
    forwardsInFlight.fetch_add (1);
    if (auto* effect = slots[static_cast<size_t> (slot)].load())
        effect->setParam (index, value);
    forwardsInFlight.fetch_sub (1);
}

void Processor::retire (AudioEffect* old)
{
    if (old == nullptr)
        return;

    if (numRetired == retired.size())
        deleteRetiredWhenUnused (true);

    retired[numRetired++] = old;
    deleteRetiredWhenUnused (false);
}

// Called with `lock` held (or from the destructor). Once the slots no longer
// point at a retired algorithm, a moment with no forwarding call in flight
// proves that nobody is inside one.
void Processor::deleteRetiredWhenUnused (bool mayWait)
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
