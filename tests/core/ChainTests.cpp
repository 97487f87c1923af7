#include "processor/Processor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
// y = gain x x + offset: two different ones tell the routings apart.
class AffineEffect : public AudioEffect
{
public:
    AffineEffect (double g, double o) : gain (g), offset (o) {}
    void prepare (double, int) override { prepared = true; }
    void process (double* samples, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = gain * samples[i] + offset;
    }

private:
    double gain, offset;
};

// Sits inside setParam until told to leave, and records its destruction.
class SlowToForwardEffect : public AudioEffect
{
public:
    explicit SlowToForwardEffect (std::atomic<bool>& destroyedFlag) : destroyed (destroyedFlag) {}
    ~SlowToForwardEffect() override { destroyed = true; }
    void setParam (int, float) override
    {
        inside = true;
        while (! leave)
            std::this_thread::yield();
    }

    std::atomic<bool> inside { false }, leave { false };

private:
    std::atomic<bool>& destroyed;
};

// Calls back from inside its destructor.
class CallsBackWhenDestroyed : public AudioEffect
{
public:
    explicit CallsBackWhenDestroyed (std::function<void()> onDestroyed) : callback (std::move (onDestroyed)) {}
    ~CallsBackWhenDestroyed() override { callback(); }
    void process (double* samples, int numSamples) override { std::fill (samples, samples + numSamples, 0.0); }

private:
    std::function<void()> callback;
};

// Writes down how it is brought up.
class StepRecorder : public AudioEffect
{
public:
    explicit StepRecorder (std::vector<std::string>& log) : steps (log) {}
    void prepare (double rate, int size) override
    {
        steps.push_back ("prepare " + std::to_string (static_cast<int> (rate)) + " " + std::to_string (size));
    }
    void setParam (int, float) override { steps.push_back ("setParam"); }
    void snapToTargets() override { steps.push_back ("snapToTargets"); }
    void process (double* samples, int numSamples) override { std::fill (samples, samples + numSamples, 0.0); }

private:
    std::vector<std::string>& steps;
};

// Plays its input back `length` samples later and reports that as its tail,
// or an endless tail: a delay with an echo in flight.
class PureDelay : public AudioEffect
{
public:
    explicit PureDelay (int samples, bool sustains = false, bool* freed = nullptr, int* processCalls = nullptr)
        : line (static_cast<size_t> (samples), 0.0), endless (sustains), destroyed (freed), calls (processCalls)
    {
    }
    ~PureDelay() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    void process (double* samples, int numSamples) override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const double x = samples[i];
            samples[i] = line[position];
            line[position] = endless ? x + samples[i] : x;
            position = (position + 1) % line.size();
        }
        if (calls != nullptr)
            ++*calls;
    }
    double getTailSeconds() const override
    {
        return endless ? std::numeric_limits<double>::infinity() : static_cast<double> (line.size()) / 48000.0;
    }

private:
    std::vector<double> line;
    size_t position = 0;
    bool endless;
    bool* destroyed;
    int* calls;
};

template <typename Effect, typename... Args>
auto make (Args&&... args)
{
    return [&] { return std::unique_ptr<AudioEffect> (new Effect (args...)); };
}

constexpr int blockSize = 64;

struct Chain : public ::testing::Test
{
    Chain() { chain.prepare (48000.0, blockSize); }

    // Delay: x + 0.1, reverb: 3x.
    void fillBothSlots()
    {
        chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (1.0, 0.1));
        chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (3.0, 0.0));
    }

    double processOne (double x)
    {
        std::vector<double> block (8, x);
        chain.process (block.data(), 8);
        return block[0];
    }

    // Plays `samples` of the input through the chain, a block at a time.
    std::vector<double> play (std::vector<double> input)
    {
        for (size_t start = 0; start < input.size(); start += blockSize)
            chain.process (input.data() + start, static_cast<int> (std::min<size_t> (blockSize, input.size() - start)));
        return input;
    }

    // Long enough for any hand-over between memoryless algorithms to end.
    void settle() { play (std::vector<double> (4800, 0.0)); }

    Processor chain;
};
} // namespace

TEST_F (Chain, RoutesAndMixesByRoutingModeAndDrySwitch)
{
    struct Case
    {
        int routing;
        bool dry;
        double expected; // for x = 0.2, delay D(x) = x + 0.1, reverb R(x) = 3x
    };

    fillBothSlots();
    const Case cases[] = {
        { Processor::parallel, true, 0.2 + 0.3 + 0.6 },                  // dry + D(x) + R(x)
        { Processor::delayIntoReverb, true, 0.2 + 0.3 + 3 * (0.2 + 0.3) }, // dry + D(x) + R(x + D(x))
        { Processor::reverbIntoDelay, true, 0.2 + (0.2 + 0.6 + 0.1) + 0.6 }, // dry + D(x + R(x)) + R(x)
        { Processor::parallel, false, 0.3 + 0.6 },
        { Processor::delayIntoReverb, false, 0.3 + 1.5 },
        { Processor::reverbIntoDelay, false, 0.9 + 0.6 },
    };

    for (const auto& c : cases)
    {
        chain.setRoutingMode (c.routing);
        chain.setDryOn (c.dry);
        EXPECT_DOUBLE_EQ (processOne (0.2), c.expected) << "routing " << c.routing << " dry " << c.dry;
    }
}

TEST_F (Chain, EmptySlotsAreSkippedAndTheirScratchKeepsTheInput)
{
    chain.setRoutingMode (Processor::parallel);
    EXPECT_DOUBLE_EQ (processOne (0.2), 0.6);

    chain.setRoutingMode (Processor::delayIntoReverb);
    chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (3.0, 0.0));
    EXPECT_DOUBLE_EQ (processOne (0.2), 0.2 + 0.2 + 3.0 * 0.4);

    chain.replaceEffect (Processor::reverbSlot, [] { return std::unique_ptr<AudioEffect>(); });
    settle();
    EXPECT_DOUBLE_EQ (processOne (0.2), 0.8);
}

// Building and preparing a new algorithm takes time; the chain keeps playing
// the old one meanwhile, and takes the new one over at its next block.
TEST_F (Chain, ANewAlgorithmIsBuiltPreparedAndSetUpBeforeTheSwap)
{
    fillBothSlots();
    chain.setRoutingMode (Processor::parallel);
    std::vector<double> block (blockSize, 0.2);
    std::vector<std::string> steps;

    chain.replaceEffect (
        Processor::delaySlot,
        [&]
        {
            chain.process (block.data(), blockSize); // while building: processed as usual
            return std::unique_ptr<AudioEffect> (new StepRecorder (steps));
        },
        [&] (AudioEffect& fresh)
        {
            steps.push_back ("configure");
            fresh.setParam (8, 0.5f);
        });

    EXPECT_EQ (block, std::vector<double> (blockSize, 0.2 + 0.3 + 0.6));
    EXPECT_EQ (steps, (std::vector<std::string> { "prepare 48000 64", "configure", "setParam", "snapToTargets" }));
}

// Between memoryless algorithms a hand-over is a raised-cosine crossfade,
// with trails or without: the old one's input (trails) or output (no trails)
// fades out as the new one's input fades in.
TEST_F (Chain, AReplacedAlgorithmCrossfadesIntoItsSuccessor)
{
    for (const bool trails : { true, false })
    {
        Processor fresh;
        fresh.prepare (48000.0, blockSize);
        fresh.setTrails (trails);
        fresh.setRoutingMode (Processor::parallel);
        fresh.setDryOn (false);
        fresh.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.0));
        fresh.replaceEffect (Processor::delaySlot, make<AffineEffect> (1.0, 0.0));
        std::vector<double> one (blockSize, 1.0);
        fresh.process (one.data(), blockSize);

        fresh.replaceEffect (Processor::delaySlot, make<AffineEffect> (-1.0, 0.0));
        const int length = static_cast<int> (Processor::crossfadeSeconds * 48000.0);
        std::vector<double> output (static_cast<size_t> (2 * length), 1.0);
        for (size_t start = 0; start < output.size(); start += blockSize)
            fresh.process (output.data() + start, blockSize);

        constexpr double pi = 3.141592653589793;
        for (int i = 0; i < static_cast<int> (output.size()); ++i)
        {
            const double t = std::min (1.0, static_cast<double> (i) / length);
            ASSERT_NEAR (output[static_cast<size_t> (i)], std::cos (pi * t), 1e-12) << i << (trails ? " with trails" : "");
        }
    }
}

// An echo in flight when the program changes: with trails it sounds as if
// nothing had changed; without, it is faded out with its algorithm.
TEST_F (Chain, WithTrailsAReplacedAlgorithmRingsOut)
{
    constexpr int echoAfter = 2400, changeAt = 1200;
    for (const bool trails : { true, false })
    {
        Processor fresh;
        fresh.prepare (48000.0, blockSize);
        fresh.setTrails (trails);
        fresh.setDryOn (false);
        fresh.setRoutingMode (Processor::parallel);
        fresh.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.0));
        fresh.replaceEffect (Processor::delaySlot, make<PureDelay> (echoAfter));

        std::vector<double> output (static_cast<size_t> (2 * echoAfter), 0.0);
        output[0] = 1.0;
        for (int start = 0; start < static_cast<int> (output.size()); start += blockSize)
        {
            if (start == changeAt / blockSize * blockSize)
                fresh.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, 0.0));
            fresh.process (output.data() + start, blockSize);
        }

        EXPECT_DOUBLE_EQ (output[echoAfter], trails ? 1.0 : 0.0) << (trails ? "with trails" : "without");
    }
}

// A loop that would sustain for ever fades out over a few seconds instead,
// and is then given up for freeing.
TEST_F (Chain, AReplacedSustainingLoopFadesOutOverSeconds)
{
    chain.setDryOn (false);
    chain.setRoutingMode (Processor::parallel);
    chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.0));
    bool loopFreed = false;
    chain.replaceEffect (Processor::delaySlot, make<PureDelay> (480, true, &loopFreed));
    auto impulse = std::vector<double> (blockSize, 0.0);
    impulse[0] = 1.0;
    play (impulse);

    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, 0.0));
    const auto fading = play (std::vector<double> (static_cast<size_t> (48000 * (Processor::sustainFadeSeconds + 0.1)), 0.0));
    double early = 0.0, late = 0.0;
    for (size_t i = 0; i < 4800; ++i)
        early = std::max (early, std::abs (fading[i]));
    for (size_t i = fading.size() - 4800; i < fading.size(); ++i)
        late = std::max (late, std::abs (fading[i]));
    EXPECT_GT (early, 0.99);
    EXPECT_LT (late, 0.001);

    EXPECT_FALSE (loopFreed);
    chain.freeFinished();
    EXPECT_TRUE (loopFreed);
}

// Changes in quick succession: the one still ringing fades out quickly before
// the next takes over, so no more than two algorithms ever run in a slot, and
// the last program asked for is the one that plays.
TEST_F (Chain, QuickChangesRunAtMostTwoAlgorithmsAndEndOnTheLast)
{
    chain.setDryOn (false);
    chain.setRoutingMode (Processor::parallel);
    chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.0));
    int running = 0;
    const auto makeDelay = [&] { return std::unique_ptr<AudioEffect> (new PureDelay (48000, false, nullptr, &running)); };

    chain.replaceEffect (Processor::delaySlot, makeDelay);
    std::vector<double> block (blockSize, 0.3);
    for (int change = 0; change < 6; ++change)
    {
        chain.replaceEffect (Processor::delaySlot, makeDelay);
        for (int n = 0; n < 3; ++n)
        {
            running = 0;
            chain.process (block.data(), blockSize);
            ASSERT_LE (running, 2) << "change " << change << ", block " << n;
        }
        chain.freeFinished();
    }
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, 0.25));
    play (std::vector<double> (60000, 0.0)); // the last delay's echoes ring out
    EXPECT_DOUBLE_EQ (processOne (0.0), 0.25);
}

// However loud the algorithms get, the chain's output stays within +12 dBFS;
// up to +6 dBFS it is untouched.
TEST_F (Chain, TheOutputNeverExceedsTwelveDecibelsAboveFullScale)
{
    chain.setRoutingMode (Processor::parallel);
    chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.0));
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (1e6, 0.0));
    const double ceiling = std::pow (10.0, 12.0 / 20.0);

    double previous = 0.0;
    for (const double x : { 1e-7, 1e-6, 1.99e-6, 2.5e-6, 1e-5, 1.0, 1e300 })
    {
        const double y = processOne (x);
        EXPECT_LE (y, ceiling) << x;
        EXPECT_GE (y, previous) << x; // louder never comes out quieter
        if (x * 1e6 + x <= 2.0)
        {
            EXPECT_DOUBLE_EQ (y, x * 1e6 + x) << x;
        }
        EXPECT_DOUBLE_EQ (processOne (-x), -y) << x;
        previous = y;
    }
}

// The audio thread never frees an algorithm: it passes a finished one on,
// and another thread frees it.
TEST_F (Chain, AReplacedAlgorithmIsFreedAwayFromTheAudio)
{
    chain.setTrails (false);
    bool destroyed = false;
    chain.replaceEffect (Processor::delaySlot, [&]
    {
        return std::unique_ptr<AudioEffect> (new CallsBackWhenDestroyed ([&] { destroyed = true; }));
    });
    settle();
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, 0.0));
    settle();
    EXPECT_FALSE (destroyed);

    chain.freeFinished();
    EXPECT_TRUE (destroyed);
}

// What a host sends that is not a number is silence, on every path to the
// output, the dry one included.
TEST_F (Chain, SamplesThatAreNotNumbersAreHeardAsSilence)
{
    chain.setRoutingMode (Processor::parallel);
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (1.0, 0.0));
    chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.0));
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> block { 0.1, std::nan (""), inf, -inf, 0.2 };
    chain.process (block.data(), static_cast<int> (block.size()));
    EXPECT_EQ (block, (std::vector<double> { 0.2, 0.0, 0.0, 0.0, 0.4 }));
}

TEST_F (Chain, NothingHappensWithoutSamplesOrScratchBlocks)
{
    fillBothSlots();
    std::vector<double> block (blockSize, 0.5);
    chain.process (block.data(), 0);
    EXPECT_EQ (block, std::vector<double> (blockSize, 0.5));

    std::vector<double> tooLong (blockSize + 1, 0.5); // longer than the scratch blocks
    chain.process (tooLong.data(), blockSize + 1);
    EXPECT_EQ (tooLong, std::vector<double> (blockSize + 1, 0.5));

    chain.releaseResources();
    chain.process (block.data(), blockSize);
    EXPECT_EQ (block, std::vector<double> (blockSize, 0.5));

    chain.prepare (44100.0, blockSize);
    EXPECT_DOUBLE_EQ (processOne (0.2), 0.2 + 0.3 + 3 * (0.2 + 0.3));
}

TEST_F (Chain, AReplacedAlgorithmOutlivesAForwardingCallAlreadyInsideIt)
{
    std::atomic<bool> destroyed { false };
    auto* slow = new SlowToForwardEffect (destroyed);
    chain.setTrails (false);
    chain.replaceEffect (Processor::delaySlot, [slow] { return std::unique_ptr<AudioEffect> (slow); });
    settle();

    std::thread forwarding ([this] { chain.forward (Processor::delaySlot, 8, 0.5f); });
    while (! slow->inside)
        std::this_thread::yield();

    // Replacing must neither wait for the forwarding call nor free what it is in.
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (1.0, 0.0));
    settle();
    chain.freeFinished();
    EXPECT_FALSE (destroyed);

    slow->leave = true;
    forwarding.join();
    chain.prepare (48000.0, blockSize); // a later safe point reclaims it
    EXPECT_TRUE (destroyed);
}
