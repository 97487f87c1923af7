/*
 * Drives the processor through host call sequences and checks what comes out. Calls arrive out of
 * order and in blocks of any length, with layout changes, automation, precision changes and
 * bypass. Every test feeds it seeded noise from one helper, so each run is repeatable. Where
 * results must match, samples are compared exactly, and elsewhere outputs are held to finiteness,
 * levels or allocation counts.
 */
#include "AllocationCounter.h"
#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

namespace
{
// Each sample is nextFloat in [0, 1) times 0.5 minus 0.25, which gives [-0.25, 0.25). The same
// seed gives the same buffer, so two calls with equal arguments can be compared sample for sample.
juce::AudioBuffer<float> noise (int channels, int samples, int seed = 7)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    juce::Random random (seed);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
    return buffer;
}

// Exact float equality, with channel count and length checked first; used where the output must be
// bit-identical.
bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (ch, i) != b.getSample (ch, i))
                return false;
    return true;
}

// False as soon as any sample is NaN or infinite.
bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

// ASSERT inside a void helper returns only from the helper, so a refused layout marks the test
// failed but the caller carries on.
void setLayout (MirevaultAudioProcessor& processor, const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    ASSERT_TRUE (processor.setBusesLayout (layout));
}
} // namespace

TEST (Lifecycle, SurvivesHostCallsInOddOrders)
{
    MirevaultAudioProcessor processor;
    juce::MidiBuffer midi;

    auto early = noise (2, 256);
    const auto input = early;
    processor.processBlock (early, midi); // before prepareToPlay: passes through
    EXPECT_TRUE (sameSamples (early, input));

    // Releasing twice, and before any prepare at all, must be harmless.
    processor.releaseResources();
    processor.releaseResources();
    processor.prepareToPlay (44100.0, 64);

    // The lengths cover empty, a single sample, exactly and just over the prepared 64, and far
    // longer than it.
    for (const int length : { 0, 1, 64, 65, 1000, 4096 })
    {
        auto block = noise (2, length);
        processor.processBlock (block, midi);
        EXPECT_TRUE (allFinite (block)) << length << " samples";
    }

    // Re-preparing at a new rate and block size must take effect without a release in between.
    processor.prepareToPlay (96000.0, 2048);
    auto block = noise (2, 2048);
    processor.processBlock (block, midi);
    EXPECT_TRUE (allFinite (block));

    // Processing after release must still give finite output.
    processor.releaseResources();
    auto released = noise (2, 512);
    processor.processBlock (released, midi);
    EXPECT_TRUE (allFinite (released));
}

TEST (Lifecycle, BlocksLongerThanPreparedSoundTheSameAsPreparedOnes)
{
    auto whole = makePreparedProcessor (48000.0, 128);
    auto pieces = makePreparedProcessor (48000.0, 128);
    juce::MidiBuffer midi;

    // Seven full pieces plus a remainder make 899 samples. The last piece gets min(128, 899 - 896)
    // = 3 samples.
    auto a = noise (2, 128 * 7 + 3);
    auto b = a;
    whole->processBlock (a, midi);
    for (int start = 0; start < b.getNumSamples(); start += 128)
    {
        const int length = juce::jmin (128, b.getNumSamples() - start);
        // This buffer refers to b's memory at offset start, so processing it writes the result
        // straight into b.
        juce::AudioBuffer<float> piece (b.getArrayOfWritePointers(), 2, start, length);
        pieces->processBlock (piece, midi);
    }

    // Exact equality means the output depends only on the samples, not on how the host cuts them
    // into blocks.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            ASSERT_EQ (a.getSample (ch, i), b.getSample (ch, i)) << ch << ":" << i;
}

TEST (Lifecycle, MonoInputReachesBothOutputs)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, float>> settings;
        bool identicalChannels; // the right chain differs only in its modulation phase and stereo details
    };

    // Program 6 with no modulation, no reverb and no trails is the one setting where both outputs
    // must carry the same samples.
    const Case cases[] = {
        { "defaults", {}, false },
        { "unmodulated echo alone",
          { { "delayProgram", 6 }, { "delayModDepth", 0 }, { "reverbState", 0 }, { "trails", 0 } },
          true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MirevaultAudioProcessor processor;
        setLayout (processor, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());
        for (const auto& [id, value] : c.settings)
            setValue (processor, id, value);
        processor.prepareToPlay (48000.0, 256);
        juce::MidiBuffer midi;

        // A second of noise: the echoes and the tail arrive in both outputs.
        float wetLeft = 0.0f, wetRight = 0.0f;
        // 190 blocks of 256 samples is 48640 samples, just over a second at 48 kHz.
        for (int n = 0; n < 190; ++n)
        {
            auto block = noise (2, 256, n);
            // Channel 1 is cleared so that only channel 0 carries the mono input, and both outputs
            // are measured against channel 0's input.
            block.clear (1, 0, 256);
            const auto input = block;
            processor.processBlock (block, midi);
            for (int i = 0; i < 256; ++i)
            {
                wetLeft = std::max (wetLeft, std::abs (block.getSample (0, i) - input.getSample (0, i)));
                wetRight = std::max (wetRight, std::abs (block.getSample (1, i) - input.getSample (0, i)));
                if (c.identicalChannels)
                {
                    ASSERT_EQ (block.getSample (0, i), block.getSample (1, i)) << n << ":" << i;
                }
            }
        }
        // 0.05 is a fifth of the noise's 0.25 peak, and each output must differ from the input by
        // at least that somewhere.
        EXPECT_GT (wetLeft, 0.05f);
        EXPECT_GT (wetRight, 0.05f);
    }

    MirevaultAudioProcessor processor;
    setLayout (processor, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());
    processor.prepareToPlay (48000.0, 256);
    juce::MidiBuffer midi;
    auto bypassed = noise (2, 256);
    const auto input = bypassed;
    // Bypassed, the mono input is copied into both outputs, replacing the noise the right channel
    // held.
    processor.processBlockBypassed (bypassed, midi);
    for (int i = 0; i < 256; ++i)
    {
        EXPECT_EQ (bypassed.getSample (0, i), input.getSample (0, i));
        EXPECT_EQ (bypassed.getSample (1, i), input.getSample (0, i));
    }
}

// Hosts stop calling a plug-in whose input fell silent once its tail has
// passed: the tail must cover what the settings really ring.
TEST (Lifecycle, ReportsTheTailTheSettingsRing)
{
    auto processor = makePreparedProcessor();
    const double atDefaults = processor->getTailLengthSeconds();
    EXPECT_GT (atDefaults, 0.4); // at least the 400 ms echo
    EXPECT_TRUE (std::isfinite (atDefaults));

    setValue (*processor, "delayTime", 2000.0f);
    const double longEcho = processor->getTailLengthSeconds();
    // Moving the echo from 400 to 2000 ms must lengthen the tail by at least 1.5 s.
    EXPECT_GT (longEcho, atDefaults + 1.5);

    // In series the reverb rings on after the last echo; in parallel they ring together.
    setValue (*processor, "routingMode", 0.0f);
    EXPECT_LT (processor->getTailLengthSeconds(), longEcho);

    setValue (*processor, "delayProgram", 6.0f);
    setValue (*processor, "delayFeedback", 100.0f); // a lossless loop repeats for ever
    EXPECT_EQ (processor->getTailLengthSeconds(), std::numeric_limits<double>::infinity());

    // Everything off without trails: only the fades are left.
    setValue (*processor, "delayFeedback", 50.0f);
    setValue (*processor, "trails", 0.0f);
    setValue (*processor, "delayState", 0.0f);
    setValue (*processor, "reverbState", 0.0f);
    EXPECT_LT (processor->getTailLengthSeconds(), 0.5);

    // The reported tail is long enough: after it, the output has died away.
    auto ringing = makePreparedProcessor (48000.0, 480);
    // Dry is switched off so that only the effects' output is measured.
    setValue (*ringing, "dryState", 0.0f);
    const double tail = ringing->getTailLengthSeconds();
    // Bounds the loop below and rules out an infinite tail, which would give no block count.
    ASSERT_LT (tail, 60.0);
    juce::MidiBuffer midi;
    auto burst = noise (2, 480);
    ringing->processBlock (burst, midi);
    // Each 480-sample block is 10 ms at 48 kHz, so tail * 100 blocks cover the tail. For example,
    // a 3.2 s tail gives 320 blocks, plus one more because the loop uses <=.
    const int blocks = static_cast<int> (std::ceil (tail * 100.0));
    float lastPeak = 0.0f;
    for (int n = 0; n <= blocks; ++n)
    {
        juce::AudioBuffer<float> silence (2, 480);
        silence.clear();
        ringing->processBlock (silence, midi);
        lastPeak = silence.getMagnitude (0, 480);
    }
    EXPECT_LT (lastPeak, 0.25f * 1e-4f); // 90 dB below the burst
}

TEST (Lifecycle, BypassLeavesAStereoBlockAsItCame)
{
    auto processor = makePreparedProcessor();
    juce::MidiBuffer midi;
    auto block = noise (2, 512);
    const auto input = block;
    processor->processBlockBypassed (block, midi);
    EXPECT_TRUE (sameSamples (block, input));
}

TEST (Lifecycle, ProcessingDoesNotAllocate)
{
    auto processor = makePreparedProcessor (48000.0, 512);
    juce::MidiBuffer midi;
    auto block = noise (2, 512);
    processor->processBlock (block, midi); // warm up
    auto* feedback = processor->parameters.getParameter ("delayFeedback");

    for (const int length : { 512, 100, 1500 })
    {
        auto audio = noise (2, length);
        // Counts allocations only while this object lives. The block lengths tested fall below, at
        // and above the prepared 512.
        const ScopedAllocationCount allocations;
        processor->processBlock (audio, midi);
        EXPECT_EQ (allocations.count(), 0) << length << " samples";
        // The count still spans the automation call, so setting a parameter must not allocate
        // either. The value is length % 50 / 100: 0.12 for 512, then 0 for both 100 and 1500.
        feedback->setValueNotifyingHost (static_cast<float> (length % 50) / 100.0f);
        EXPECT_EQ (allocations.count(), 0) << "automation after " << length << " samples";
    }
}

// Program automation arrives on the audio thread, as most hosts send it: the
// new algorithms are built elsewhere, so neither the automation call nor the
// block that takes a new algorithm over allocates, and the change is heard
// within a few blocks. The worst block time is printed for the record.
TEST (Lifecycle, ProgramAutomationNeverAllocatesOnTheAudioThread)
{
    auto processor = makePreparedProcessor (48000.0, 256);
    juce::MidiBuffer midi;
    auto* delayProgram = processor->parameters.getParameter ("delayProgram");
    auto* reverbProgram = processor->parameters.getParameter ("reverbProgram");
    double worstMilliseconds = 0.0;

    for (int n = 0; n < 200; ++n)
    {
        auto audio = noise (2, 256, n);
        const auto started = juce::Time::getHighResolutionTicks();
        {
            const ScopedAllocationCount allocations;
            // Every tenth block changes both programs. The delay cycles 1 to 6 through 1 + (n /
            // 10) % 6, and the reverb cycles 7 to 11 through 7 + (n / 10) % 5, so across 20
            // changes each program comes up more than once.
            if (n % 10 == 0)
            {
                delayProgram->setValueNotifyingHost (delayProgram->convertTo0to1 (static_cast<float> (1 + (n / 10) % 6)));
                reverbProgram->setValueNotifyingHost (reverbProgram->convertTo0to1 (static_cast<float> (7 + (n / 10) % 5)));
            }
            processor->processBlock (audio, midi);
            ASSERT_EQ (allocations.count(), 0) << "block " << n;
        }
        // The time covers the automation calls and the block together, counter scope included.
        worstMilliseconds = std::max (worstMilliseconds, juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - started) * 1000.0);
        ASSERT_TRUE (allFinite (audio)) << "block " << n;
        juce::Thread::sleep (2); // the audio device's pace, roughly, for the builder to keep up
    }
    std::cout << "worst block: " << worstMilliseconds << " ms for 256 samples" << std::endl;
}

TEST (Lifecycle, DoublePrecisionBlocksSoundLikeSinglePrecisionOnes)
{
    auto single = makePreparedProcessor (48000.0, 256);
    auto precise = makePreparedProcessor (48000.0, 256);
    juce::MidiBuffer midi;

    for (int n = 0; n < 40; ++n)
    {
        auto block = noise (2, 256, n);
        // Copies the same noise into a double buffer so that both processors see equal input.
        juce::AudioBuffer<double> wide (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                wide.setSample (ch, i, block.getSample (ch, i));

        single->processBlock (block, midi);
        // The double overload of processBlock must stay within 1e-6 of the float path on every
        // sample of all 40 blocks.
        precise->processBlock (wide, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_NEAR (wide.getSample (ch, i), block.getSample (ch, i), 1e-6) << n;
    }
}

TEST (Lifecycle, PreparingAgainStartsEveryEffectFromSilence)
{
    auto processor = makePreparedProcessor (48000.0, 512);
    // Dry is switched off so that the silent blocks measure only what the effects ring.
    setValue (*processor, "dryState", 0.0f);
    juce::MidiBuffer midi;
    for (int n = 0; n < 20; ++n)
    {
        auto loud = noise (2, 512, n);
        processor->processBlock (loud, midi);
    }

    juce::AudioBuffer<float> ringing (2, 512);
    ringing.clear();
    processor->processBlock (ringing, midi);
    EXPECT_GT (ringing.getMagnitude (0, 512), 0.0f); // the tails are still there

    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    processor->processBlock (silence, midi);
    // After preparing again, silent input must give exactly zero, so no effect keeps state from
    // before.
    EXPECT_EQ (silence.getMagnitude (0, 512), 0.0f);
}
