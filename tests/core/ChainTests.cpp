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

// Calls back from inside its prepare().
class CallsBackWhenPrepared : public AudioEffect
{
public:
    explicit CallsBackWhenPrepared (std::function<void()> onPrepare) : callback (std::move (onPrepare)) {}
    void prepare (double, int) override
    {
        if (prepares++ > 0)
            callback();
    }

private:
    std::function<void()> callback;
    int prepares = 0;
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
    EXPECT_DOUBLE_EQ (processOne (0.2), 0.8);
}

TEST_F (Chain, ABlockThatFindsTheChainLockedPassesUnchanged)
{
    fillBothSlots();
    chain.setDryOn (false);
    std::vector<double> block (blockSize, 0.25);

    // Preparing the chain prepares its algorithms with the chain locked.
    chain.replaceEffect (Processor::delaySlot, [&] { return std::unique_ptr<AudioEffect> (new CallsBackWhenPrepared ([&]
    {
        chain.process (block.data(), blockSize);
    })); });
    block.assign (blockSize, 0.25);
    chain.prepare (48000.0, blockSize);

    EXPECT_EQ (block, std::vector<double> (blockSize, 0.25));
}

// Building and preparing a new algorithm takes time; the chain keeps playing
// meanwhile and is locked only to swap it in.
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

// The replaced algorithm hands over to its successor along a raised cosine.
TEST_F (Chain, AReplacedAlgorithmCrossfadesIntoItsSuccessor)
{
    chain.setRoutingMode (Processor::parallel);
    chain.setDryOn (false);
    chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.0));
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, 1.0)); // outputs 1
    EXPECT_DOUBLE_EQ (processOne (0.0), 1.0);

    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, -1.0)); // outputs -1
    const int length = static_cast<int> (Processor::crossfadeSeconds * 48000.0);
    std::vector<double> output;
    for (int n = 0; n < 2 * length / blockSize; ++n)
    {
        std::vector<double> block (blockSize, 0.0);
        chain.process (block.data(), blockSize);
        output.insert (output.end(), block.begin(), block.end());
    }

    constexpr double pi = 3.141592653589793;
    for (int i = 0; i < static_cast<int> (output.size()); ++i)
    {
        const double t = std::min (1.0, static_cast<double> (i) / length);
        ASSERT_NEAR (output[static_cast<size_t> (i)], std::cos (pi * t), 1e-12) << i;
    }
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

// Freeing an algorithm's buffers takes a while; the audio meanwhile goes on.
TEST_F (Chain, AReplacedAlgorithmIsFreedWithTheChainUnlocked)
{
    chain.setRoutingMode (Processor::parallel);
    chain.setDryOn (false);
    chain.replaceEffect (Processor::reverbSlot, make<AffineEffect> (0.0, 0.5)); // outputs 0.5
    bool destroyed = false;
    std::vector<double> block (blockSize, 0.0);
    chain.replaceEffect (Processor::delaySlot, [&]
    {
        return std::unique_ptr<AudioEffect> (new CallsBackWhenDestroyed ([&]
        {
            destroyed = true;
            chain.process (block.data(), blockSize);
        }));
    });

    // Its successor fades in; a third program change drops it.
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, 0.0));
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (0.0, 0.0));
    ASSERT_TRUE (destroyed);
    EXPECT_EQ (block, std::vector<double> (blockSize, 0.5));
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
    chain.replaceEffect (Processor::delaySlot, [slow] { return std::unique_ptr<AudioEffect> (slow); });

    std::thread forwarding ([this] { chain.forward (Processor::delaySlot, 8, 0.5f); });
    while (! slow->inside)
        std::this_thread::yield();

    // Replacing must neither wait for the forwarding call nor free what it is in.
    chain.replaceEffect (Processor::delaySlot, make<AffineEffect> (1.0, 0.0));
    EXPECT_FALSE (destroyed);

    slow->leave = true;
    forwarding.join();
    chain.prepare (48000.0, blockSize); // a later safe point reclaims it
    EXPECT_TRUE (destroyed);
}
