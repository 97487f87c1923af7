#pragma once

// Brings the latest value a parameter reported, on whatever thread, to a
// control on the message thread. On the message thread the value is applied
// at once; from any other thread it waits in an atomic and one update is
// posted, with no allocation and nothing that outlives the control: the
// pending update is cancelled when the control goes.

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace mirevault
{

class LatestValue : private juce::AsyncUpdater
{
public:
    explicit LatestValue (std::function<void (float)> applyOnMessageThread)
        : apply (std::move (applyOnMessageThread))
    {
    }

    ~LatestValue() override { cancelPendingUpdate(); }

    void post (float value)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            cancelPendingUpdate();
            apply (value);
            return;
        }
        latest.store (value, std::memory_order_relaxed);
        triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override { apply (latest.load (std::memory_order_relaxed)); }

    std::function<void (float)> apply;
    std::atomic<float> latest { 0.0f };
};

} // namespace mirevault
