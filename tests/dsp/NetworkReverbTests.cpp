/*
 * Exercises the delay-network reverbs Hall1, Room1 and ShimmerHall1, and the octave shifter that
 * ShimmerHall1 exposes through getShifter. NetworkProbe subclasses a model to read the diffuser
 * and network delay lengths chosen in prepare. The other tests render signals through wet-prepared
 * models and measure them with powerAt (a single-bin Goertzel power), energy windows and
 * mostNegative. Together they cover delay lengths per sample rate, impulse arrival, decay against
 * feedback, the tone shelf, left–right difference, the shimmer octave and freeing resources.
 */
#include "SignalHelpers.h"
#include "reverbs/Hall1.h"
#include "reverbs/OctaveShifter.h"
#include "reverbs/Room1.h"
#include "reverbs/ShimmerHall1.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;

template <typename Model>
struct NetworkProbe : public Model
{
    // The member network is reached through this-> because Model is a dependent base, whose
    // members unqualified lookup does not see.
    std::array<int, 4> diffusers() const { return this->network.getDiffuserDelays(); }
    std::array<int, 4> lines() const { return this->network.getNetworkDelays(); }
};

// Power of one frequency in a window (Goertzel).
double powerAt (const std::vector<double>& samples, double hz, size_t from, size_t to)
{
    // The recurrence s0 = x + 2cos(ω)s1 - s2 runs over the window, then s1² + s2² - 2cos(ω)s1s2
    // gives the unnormalised squared magnitude at hz. Results therefore compare only between
    // windows of equal length.
    const double coefficient = 2.0 * std::cos (twoPi * hz / testRate);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = from; i < to; ++i)
    {
        const double s0 = samples[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

size_t mostNegative (const std::vector<double>& samples, size_t from, size_t to)
{
    size_t at = from;
    // The strict < keeps the earliest index when several samples share the minimum.
    for (size_t i = from; i < to; ++i)
        if (samples[i] < samples[at])
            at = i;
    return at;
}
} // namespace

TEST (NetworkReverbs, DelaysArePrimesFromTheirMillisecondLengths)
{
    struct Case
    {
        double rate;
        std::array<int, 4> diffusers, lines;
    };

    // Expected diffuser and network delay lengths per sample rate, all primes. The shimmer table
    // adds 192000 Hz.
    const Case hall[] = { { 44100, { 37, 67, 127, 233 }, { 1447, 1949, 2617, 3517 } },
                          { 48000, { 37, 73, 137, 257 }, { 1571, 2113, 2843, 3823 } },
                          { 96000, { 79, 149, 271, 509 }, { 3137, 4231, 5693, 7649 } } };
    const Case room[] = { { 44100, { 61, 101, 167, 271 }, { 929, 1217, 1597, 2099 } },
                          { 48000, { 67, 109, 179, 293 }, { 1009, 1327, 1741, 2287 } },
                          { 96000, { 137, 223, 359, 587 }, { 2017, 2647, 3469, 4567 } } };
    const Case shimmer[] = { { 44100, { 37, 59, 97, 151 }, { 2273, 3469, 5323, 8147 } },
                             { 48000, { 37, 61, 103, 167 }, { 2477, 3793, 5791, 8861 } },
                             { 96000, { 79, 127, 199, 331 }, { 4951, 7577, 11587, 17713 } },
                             { 192000, { 151, 251, 409, 661 }, { 9907, 15149, 23167, 35423 } } };

    const auto check = [] (auto& probe, const Case& c, const char* name)
    {
        // Calling prepare alone sets the delays; no audio is processed before they are read.
        probe.prepare (c.rate, testBlock);
        EXPECT_EQ (probe.diffusers(), c.diffusers) << name << " at " << c.rate;
        EXPECT_EQ (probe.lines(), c.lines) << name << " at " << c.rate;
    };

    for (const auto& c : hall)
    {
        NetworkProbe<Hall1> probe;
        check (probe, c, "Hall");
    }
    for (const auto& c : room)
    {
        NetworkProbe<Room1> probe;
        check (probe, c, "Room");
    }
    for (const auto& c : shimmer)
    {
        NetworkProbe<ShimmerHall1> probe;
        check (probe, c, "Shimmer");
    }
}

TEST (NetworkReverbs, AnImpulseComesOutAtOnceAndReturnsFromTheNetworkOnTime)
{
    struct Case
    {
        std::unique_ptr<AudioEffect> reverb;
        bool directPath;
        size_t firstArrival;
    };

    // firstArrival matches the first network line in each model's 48000 row above. directPath
    // marks models whose output already carries the impulse at sample 0.
    Case cases[] = { { std::make_unique<Hall1>(), true, 1571 }, { std::make_unique<Room1>(), true, 1009 },
                     { std::make_unique<ShimmerHall1>(), false, 2477 } };

    for (auto& c : cases)
    {
        prepareWet (*c.reverb);
        const auto out = render (*c.reverb, impulse (6000));
        EXPECT_EQ (out[0] != 0.0, c.directPath) << c.firstArrival;
        if (! c.directPath)
        {
            // Without a direct path, output must stay silent until 20 samples before the first
            // line returns.
            EXPECT_EQ (energy (out, 0, c.firstArrival - 20), 0.0);
        }

        // Line 0 returns through the mixing matrix with weight -0.5.
        const size_t dip = mostNegative (out, c.firstArrival - 30, c.firstArrival + 30);
        // The most negative sample within ±30 of the expected arrival must lie within 3 samples of
        // it and be below zero.
        EXPECT_NEAR (static_cast<double> (dip), static_cast<double> (c.firstArrival), 3.0);
        EXPECT_LT (out[dip], 0.0);
    }
}

TEST (NetworkReverbs, DecayFollowsTheFeedback)
{
    // Energy of the tail of a 200 Hz burst, two to three against five to six seconds in.
    const auto decay = [] (AudioEffect& reverb, float feedback)
    {
        // The input is a 200 Hz tone for 24000 samples, then silence. The returned ratio is the
        // tail energy from 5–6 s over that from 2–3 s, where 1 would mean no decay at all.
        prepareWet (reverb);
        reverb.setParam (EffectParam::feedback, feedback);
        auto input = sine (48000 * 6, 200.0);
        std::fill (input.begin() + 24000, input.end(), 0.0);
        const auto out = render (reverb, input);
        return energy (out, 5 * 48000, 6 * 48000) / energy (out, 2 * 48000, 3 * 48000);
    };

    Hall1 hallFull, hallNone;
    Room1 roomFull;
    EXPECT_GT (decay (hallFull, 1.0f), 0.5);  // low frequencies ring on
    EXPECT_LT (decay (roomFull, 1.0f), 0.01); // the room always dies away

    // With no feedback, a 4800-sample burst must die out: the second half-second keeps under 1e-4
    // of the first half's energy.
    prepareWet (hallNone);
    hallNone.setParam (EffectParam::feedback, 0.0f);
    auto burst = sine (48000, 200.0);
    std::fill (burst.begin() + 4800, burst.end(), 0.0);
    const auto out = render (hallNone, burst);
    EXPECT_LT (energy (out, 24000, 48000), 1e-4 * energy (out, 0, 24000));
}

TEST (NetworkReverbs, ToneShelvesTheHighs)
{
    // Steady-state level of a sine against the flat setting.
    const auto relativeLevel = [] (float tone, double hz)
    {
        const auto level = [hz] (float t)
        {
            Room1 room;
            prepareWet (room);
            room.setParam (EffectParam::tone, t);
            const auto out = render (room, sine (48000, hz, 0.1));
            // Power is taken from sample 24000 on, past the onset. 10·log10 of the power ratio
            // against tone 0.5, the flat setting, gives the change in dB.
            return powerAt (out, hz, 24000, 48000);
        };
        return 10.0 * std::log10 (level (tone) / level (0.5f));
    };

    // Tone 0 cuts 8 kHz by about 12 dB and tone 1 lifts 10 kHz by about 12 dB. 200 Hz stays put,
    // and 0.49 sits just under flat.
    EXPECT_NEAR (relativeLevel (0.0f, 8000.0), -12.0, 1.0);
    EXPECT_NEAR (relativeLevel (1.0f, 10000.0), 12.0, 1.0);
    EXPECT_NEAR (relativeLevel (0.0f, 200.0), 0.0, 0.5);
    EXPECT_NEAR (relativeLevel (0.49f, 8000.0), -0.24, 0.1);
}

TEST (NetworkReverbs, LeftAndRightTailsDifferButAreEquallyLoud)
{
    Hall1 left, right;
    prepareWet (left);
    prepareWet (right);
    // Only the channel setting differs between the two. From one second on, the tails must differ
    // by more than 1 % of the left tail's energy yet match in level within 1.5 dB.
    right.setParam (EffectParam::channel, 1.0f);
    left.setParam (EffectParam::modDepth, 1.0f);
    right.setParam (EffectParam::modDepth, 1.0f);

    auto burst = sine (48000 * 3, 300.0);
    std::fill (burst.begin() + 4800, burst.end(), 0.0);
    const auto l = render (left, burst);
    const auto r = render (right, burst);

    double difference = 0.0;
    for (size_t i = 48000; i < l.size(); ++i)
        difference += (l[i] - r[i]) * (l[i] - r[i]);
    EXPECT_GT (difference, 0.01 * energy (l, 48000, l.size()));
    EXPECT_NEAR (10.0 * std::log10 (energy (l, 48000, l.size()) / energy (r, 48000, r.size())), 0.0, 1.5);
}

TEST (ShimmerHall1, BuildsTheOctaveAboveOnlyWithShimmer)
{
    const auto octavePower = [] (float shimmer)
    {
        ShimmerHall1 reverb;
        prepareWet (reverb);
        reverb.setParam (EffectParam::feedback, 0.8f);
        reverb.setParam (EffectParam::shimmer, shimmer);
        reverb.setParam (EffectParam::tone, 0.3f); // band centre 707 Hz
        const auto out = render (reverb, sine (48000 * 3, 440.0, 0.2));
        // 880 Hz is the octave above the 440 Hz input, measured from 1 s to 3 s so the feedback
        // has time to build. Shimmer 1 must give over 100 times the power of shimmer 0.
        return powerAt (out, 880.0, 48000, 3 * 48000);
    };

    EXPECT_GT (octavePower (1.0f), 100.0 * octavePower (0.0f));
}

TEST (ShimmerHall1, ReleaseFreesTheOctaveShifterAndPrepareBringsItBack)
{
    ShimmerHall1 reverb;
    prepareWet (reverb);
    reverb.setParam (EffectParam::shimmer, 1.0f);
    EXPECT_TRUE (reverb.getShifter().holdsBuffer());

    reverb.releaseResources();
    EXPECT_FALSE (reverb.getShifter().holdsBuffer());
    const auto input = sine (4800, 440.0);
    EXPECT_EQ (render (reverb, input), input); // unprepared: untouched

    // prepare must allocate the shifter's buffer again. The second half of a one-second sine then
    // has to carry energy above 1.
    reverb.prepare (testRate, testBlock);
    EXPECT_TRUE (reverb.getShifter().holdsBuffer());
    const auto out = render (reverb, sine (48000, 440.0));
    EXPECT_GT (energy (out, 24000, 48000), 1.0);
}

TEST (OctaveShifter, DoublesTheFrequencyWithoutJumps)
{
    OctaveShifter shifter;
    shifter.prepare (testRate);
    const auto input = sine (48000, 150.0);
    std::vector<double> out (input.size());
    for (size_t i = 0; i < input.size(); ++i)
        out[i] = shifter.process (input[i]);

    // From sample 9600 on, past the start-up, power at 300 Hz must exceed power at the 150 Hz
    // input by a factor of 100.
    EXPECT_GT (powerAt (out, 300.0, 9600, 48000), 100.0 * powerAt (out, 150.0, 9600, 48000));

    // A 300 Hz sine of amplitude 0.5 moves by at most 0.5 x 2 pi x 300 / 48000 per
    // sample; the crossfade between the heads may add a little, never a click.
    double largestStep = 0.0;
    for (size_t i = 9600; i < out.size(); ++i)
        largestStep = std::max (largestStep, std::abs (out[i] - out[i - 1]));
    EXPECT_LT (largestStep, 1.5 * 0.5 * twoPi * 300.0 / testRate);
}
