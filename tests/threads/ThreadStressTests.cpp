// An audio thread, an automation thread, a host worker thread restoring and
// saving states and asking for the tail, and the message thread restoring
// saved states, all on one processor at once. Run under ThreadSanitizer.

#include "MessagePump.h"
#include "editor/PluginEditor.h"
#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
std::vector<juce::MemoryBlock> randomStates (int count, juce::Random& random)
{
    std::vector<juce::MemoryBlock> states;
    MirevaultAudioProcessor scratch;
    for (int i = 0; i < count; ++i)
    {
        for (auto* parameter : scratch.getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());
        states.push_back (stateOf (scratch));
    }
    return states;
}
} // namespace

TEST (Threads, AudioAutomationRestoresAndSavesRaceSafely)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    juce::Random random (99);
    const auto states = randomStates (16, random);
    std::atomic<bool> running { true };
    std::atomic<long> blocks { 0 }, nonFinite { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        juce::Random noise (5);
        while (running)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    buffer.setSample (ch, i, noise.nextFloat() - 0.5f);
            processor->processBlock (buffer, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 256; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        ++nonFinite;
            ++blocks;
        }
    });

    std::thread automation ([&]
    {
        juce::Random values (17);
        const auto& parameters = processor->getParameters();
        while (running)
        {
            auto* parameter = parameters[values.nextInt (parameters.size())];
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (values.nextFloat());
            parameter->endChangeGesture();
        }
    });

    std::atomic<long> workerRestores { 0 };
    std::thread worker ([&]
    {
        juce::Random pick (23);
        while (running)
        {
            const auto& state = states[static_cast<size_t> (pick.nextInt (static_cast<int> (states.size())))];
            processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            juce::MemoryBlock saved;
            processor->getStateInformation (saved);
            if (processor->getTailLengthSeconds() < 0.0)
                break;
            ++workerRestores;
        }
    });

    // Run until every thread has done a fair share of work, however slow the
    // machine or the sanitizer makes each step, with a generous cap.
    constexpr long enough = 20;
    const auto start = std::chrono::steady_clock::now();
    const auto cap = start + std::chrono::minutes (3);
    size_t restores = 0;
    const auto allHaveWorked = [&]
    {
        return blocks.load() > enough && workerRestores.load() > enough
               && restores > static_cast<size_t> (enough)
               && std::chrono::steady_clock::now() > start + std::chrono::seconds (2);
    };
    while (! allHaveWorked() && std::chrono::steady_clock::now() < cap)
    {
        const auto& state = states[restores++ % states.size()];
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        pumpMessages (1);
    }

    running = false;
    audio.join();
    automation.join();
    worker.join();

    EXPECT_GT (blocks.load(), enough);
    EXPECT_GT (restores, static_cast<size_t> (enough));
    EXPECT_GT (workerRestores.load(), enough);
    EXPECT_EQ (nonFinite.load(), 0);
}

// A host saving the project on its own thread while the user drags the
// editor's corner and switches themes.
TEST (Threads, SavingWhileTheEditorResizesAndSwitchesThemes)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    std::unique_ptr<MirevaultAudioProcessorEditor> editor (
        dynamic_cast<MirevaultAudioProcessorEditor*> (processor->createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    std::atomic<bool> running { true };
    std::atomic<long> saves { 0 };

    std::thread host ([&] {
        while (running)
        {
            juce::MemoryBlock block;
            processor->getStateInformation (block);
            ++saves;
        }
    });

    for (int step = 0; step < 24; ++step)
    {
        if (step % 8 == 0) // the theme switch of the settings window
            editor->getSettingsWindow().getSwitch (0).triggerClick();
        editor->setSize (600 + 10 * step, 300 + 5 * step);
        pumpMessages (1);
    }

    running = false;
    host.join();
    editor.reset();
    EXPECT_GT (saves.load(), 0);
}

// A host restoring projects on its own thread while the user opens, uses and
// closes the editor: the editor hears of each restore by message, and neither
// side touches the listeners of the editor's settings unguarded.
TEST (Threads, EditorOpensAndClosesWhileAnotherThreadRestores)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    // Each restore replaces the editor's settings with the other theme's.
    std::vector<juce::MemoryBlock> states;
    for (const int theme : { 0, 1 })
    {
        MirevaultAudioProcessor scratch;
        scratch.parameters.state.getOrCreateChildWithName ("editor", nullptr).setProperty (scratch.themeID, theme, nullptr);
        states.push_back (stateOf (scratch));
    }

    std::atomic<bool> running { true };
    std::atomic<long> restores { 0 };
    std::thread host ([&] {
        while (running)
        {
            const auto& state = states[static_cast<size_t> (restores.load() % 2)];
            processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            ++restores;
        }
    });

    // An editor takes seconds to open under the sanitizer; many restores
    // happen while each one is open.
    constexpr long enoughEditors = 4, enoughRestores = 20;
    long opened = 0;
    const auto cap = std::chrono::steady_clock::now() + std::chrono::minutes (3);
    while ((opened < enoughEditors || restores.load() < enoughRestores) && std::chrono::steady_clock::now() < cap)
    {
        std::unique_ptr<MirevaultAudioProcessorEditor> editor (
            dynamic_cast<MirevaultAudioProcessorEditor*> (processor->createEditorIfNeeded()));
        if (editor == nullptr)
        {
            ADD_FAILURE() << "the processor made no editor";
            break;
        }
        pumpMessages (1);
        editor->getSettingsWindow().getSwitch (0).triggerClick();
        pumpMessages (1);
        editor.reset();
        ++opened;
    }

    running = false;
    host.join();
    EXPECT_GE (opened, enoughEditors);
    EXPECT_GE (restores.load(), enoughRestores);
}
