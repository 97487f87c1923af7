// Controls and the threads automation runs on: notifications reach them
// without allocating, and controls can go while automation keeps running.

#include "AllocationCounter.h"
#include "ControlFixture.h"

#include "controls/DrawableSwitch.h"
#include "controls/ImageSwitch.h"
#include "controls/LabelSwitch.h"
#include "controls/RackRotarySlider.h"
#include "controls/RackSlideSwitch.h"

#include <atomic>

using namespace mirevault;

namespace
{
// One control of every kind bound to each automated parameter.
struct EveryControl
{
    // Six controls bound to the five automated parameters, two of them to delayState. Each switch
    // gets its picture sets before any test drives it.
    EveryControl (juce::AudioProcessorValueTreeState& tree, juce::Component& editor)
        : time (editor, tree, "delayTime", "DELAY TIME", " ms", 0),
          label (&tree, "delayState", 1, LabelSwitch::toggle, "BYPASS", juce::Justification::centred),
          led (&tree, "delayState", 1, ImageSwitch::toggle, "StatusLed1"),
          note (&tree, "subdivision", 3, DrawableSwitch::select, {}),
          routing (&tree, "routingMode", 3, "RoutingMode"),
          sync (&tree, "tempoSync", "HOST SYNC")
    {
        led.setImages (solidImageSet (juce::Colours::grey), solidImageSet (juce::Colours::red));
        note.setDrawables (rectangleSet (juce::Colours::grey), rectangleSet (juce::Colours::teal));
        routing.setDrawables (rectangleSet (juce::Colours::red), rectangleSet (juce::Colours::green),
                              rectangleSet (juce::Colours::blue));
    }

    RackRotarySlider time;
    LabelSwitch label;
    ImageSwitch led;
    DrawableSwitch note;
    SlideSwitch routing;
    RackSlideSwitchImage sync;
};

// delayTime must stay first: the notifying test sets index 0 in milliseconds and every other
// parameter to step % 3.
const char* const automatedIDs[] { "delayTime", "delayState", "subdivision", "routingMode", "tempoSync" };
} // namespace

using ControlThreadTest = ControlFixture;

TEST_F (ControlThreadTest, NotifyingControlsFromAnotherThreadAllocatesNothing)
{
    EveryControl controls (tree(), editor);

    std::vector<juce::RangedAudioParameter*> automated;
    for (auto* id : automatedIDs)
        automated.push_back (&parameter (id));

    // Each step notifies every control from the automation thread, then the
    // message loop delivers the updates, so every step posts them afresh.
    juce::WaitableEvent stepAllowed, stepDone;
    // Written on the automation thread and read on the main thread after join.
    std::atomic<long> allocations { 0 };
    // The first five steps are left out of the count, so allocations made while the notification
    // path warms up do not fail the test.
    constexpr int steps = 40, warmUpSteps = 5;
    std::thread automation ([&] {
        for (int step = 0; step < steps; ++step)
        {
            // The two events make the threads alternate: one step of notifications, then the main
            // thread pumps messages, so no step overlaps message delivery.
            stepAllowed.wait();
            const ScopedAllocationCount count;
            automated[0]->setValueNotifyingHost (automated[0]->convertTo0to1 ((float) (100 + step)));
            for (size_t i = 1; i < automated.size(); ++i)
                automated[i]->setValueNotifyingHost (automated[i]->convertTo0to1 ((float) (step % 3)));
            if (step >= warmUpSteps)
                allocations += count.count();
            stepDone.signal();
        }
    });
    for (int step = 0; step < steps; ++step)
    {
        stepAllowed.signal();
        stepDone.wait();
        pumpMessages (3);
    }
    automation.join();
    EXPECT_EQ (allocations, 0);

    pumpMessages (20);
    // The last step is 39, so delayTime ends at 100 + 39 = 139 ms and the other parameters end at
    // 0.
    EXPECT_EQ (controls.time.getValueLabel().getText(), "139 ms");
    EXPECT_FALSE (controls.label.isOn()); // the last step sets 39 % 3 = 0
    EXPECT_EQ (controls.routing.getShownSet(), 0);
}

TEST_F (ControlThreadTest, ControlsCanGoWhileAutomationRuns)
{
    std::atomic<bool> running { true };
    std::thread automation ([&] {
        // Keeps setting every parameter until running is cleared, so controls are built and
        // destroyed while notifications keep arriving.
        for (int step = 0; running; ++step)
            for (auto* id : automatedIDs)
                set (id, (float) (step % 3));
    });

    for (int round = 0; round < 40; ++round)
    {
        auto controls = std::make_unique<EveryControl> (tree(), editor);
        pumpMessages (2);
        // Each set of controls lives through two message pumps and is destroyed between pumps
        // while the automation thread keeps writing.
        controls.reset();
        pumpMessages (1);
    }

    running = false;
    automation.join();
    // After join, pumping delivers whatever the last notifications queued, now with no controls
    // alive.
    pumpMessages (10);
}
