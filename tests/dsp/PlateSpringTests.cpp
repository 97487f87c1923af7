/*
 * Tests for Plate2, Spring2 and DispersionChain. The size tests call prepare() at 44.1, 48 and 96
 * kHz and compare the reported delay tables, taps, line sizes and gains against fixed tables. The
 * remaining tests render signals with the SignalHelpers functions (render, energy, impulse, sine,
 * prepareWet) and measure energy ratios. Those renders check the right channel's 30 ms offset, the
 * effect of feedback and low cut, the dispersion chain's unit gain, and that freeze acts as full
 * feedback without overwriting the stored feedback. decayRate turns the energy ratio of two 0.1 s
 * windows into decibels per second.
 */
#include "SignalHelpers.h"
#include "reverbs/DispersionChain.h"
#include "reverbs/Plate2.h"
#include "reverbs/Spring2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
// Used only by the single-bin DFT in the dispersion test.
constexpr double twoPi = 6.283185307179586;

// Decibels per second at which the output energy falls between two windows.
double decayRate (const std::vector<double>& out, double fromSeconds, double toSeconds)
{
    // Energy of 0.1 s of output starting at `at` seconds, converted to sample indices at testRate.
    const auto window = [&] (double at) { return energy (out, static_cast<size_t> (at * testRate), static_cast<size_t> ((at + 0.1) * testRate)); };
    // Example: if the window at 0.5 s holds 1000 times the energy of the one at 1.5 s, this gives
    // 10·log10(1000) / 1 = 30 dB/s. A silent late window makes the ratio, and the result,
    // infinite.
    return 10.0 * std::log10 (window (fromSeconds) / window (toSeconds)) / (toSeconds - fromSeconds);
}
} // namespace

TEST (Plate2, DelayTablesAndTapsFollowTheSampleRate)
{
    struct Case
    {
        double rate;
        std::array<int, 4> diffusers;
        std::array<double, 4> allpasses;
        std::array<int, 4> delays;
    };

    // The 96 kHz entries are not exact doubles of the 48 kHz ones (173 becomes 347), so these
    // tables pin down the exact per-rate choice that prepare() makes, not just a scale factor.
    const Case cases[] = {
        { 44100, { 157, 241, 367, 563 }, { 983, 1381, 1949, 2741 }, { 2267, 3089, 4229, 5779 } },
        { 48000, { 173, 263, 401, 613 }, { 1069, 1511, 2113, 2971 }, { 2459, 3361, 4597, 6287 } },
        { 96000, { 347, 523, 797, 1223 }, { 2141, 3011, 4241, 5953 }, { 4919, 6733, 9199, 12569 } },
    };

    for (const auto& c : cases)
    {
        // A fresh instance for each rate, unlike the Spring2 size test below.
        Plate2 plate;
        plate.prepare (c.rate, testBlock);
        EXPECT_EQ (plate.getDiffuserDelays(), c.diffusers) << c.rate;
        EXPECT_EQ (plate.getTankAllpassDelays(), c.allpasses) << c.rate;
        EXPECT_EQ (plate.getTankDelays(), c.delays) << c.rate;
    }

    Plate2 plate;
    plate.prepare (48000.0, testBlock);
    const auto& t = plate.getTaps();
    // The seven taps are packed into one array so that a single failure shows every value.
    EXPECT_EQ ((std::array<int, 7> { t.a, t.b, t.c, t.d, t.e, t.tf, t.te }), (std::array<int, 7> { 289, 3241, 1551, 2809, 963, 2139, 219 }));
}

TEST (Plate2, TheRightChannelHearsItsInput30MsLate)
{
    Plate2 left, right;
    prepareWet (left);
    prepareWet (right);
    // Channel 1 is the right channel, the one expected to hear its input late.
    right.setParam (EffectParam::channel, 1.0f);

    const auto l = render (left, impulse (4000));
    const auto r = render (right, impulse (4000));
    // 1440 samples is 30 ms at 48 kHz; nothing at all may come out before then.
    EXPECT_EQ (energy (r, 0, 1440), 0.0);
    // The left channel answers on the very first sample, so the offset belongs to the right
    // channel alone.
    EXPECT_NE (l[0], 0.0);
    // Until the modulated tank reads (which differ by their phase) reach the output.
    for (size_t k = 0; k < 1000; ++k)
        ASSERT_EQ (r[1440 + k], l[k]) << k;
}

TEST (Plate2, FeedbackSetsHowLongTheTankRecirculates)
{
    const auto tail = [] (float feedback)
    {
        Plate2 plate;
        prepareWet (plate);
        plate.setParam (EffectParam::feedback, feedback);
        // Half a second of silence lets the smoothed decay gain reach its target before the burst
        // arrives.
        render (plate, std::vector<double> (24000, 0.0)); // let the decay gain settle
        auto burst = sine (48000 * 4, 300.0, 0.3);
        // Keeps only the first 2400 samples (50 ms) of the 4 s, 300 Hz tone, then silence.
        std::fill (burst.begin() + 2400, burst.end(), 0.0);
        return render (plate, burst);
    };

    const auto none = tail (0.0f), full = tail (1.0f);
    // At feedback 0 the second second must hold less than a millionth of the first second's
    // energy.
    EXPECT_LT (energy (none, 48000, 96000), 1e-6 * energy (none, 0, 48000)); // one pass, then silence
    // At full feedback the fourth second keeps more than half of the third second's energy.
    EXPECT_GT (energy (full, 3 * 48000, 4 * 48000), 0.5 * energy (full, 2 * 48000, 3 * 48000)); // rings on
}

TEST (Plate2, LowCutMovesAllThreeSectionsTogether)
{
    const auto level = [] (float lowCut)
    {
        Plate2 plate;
        prepareWet (plate);
        // With no feedback the measured level reflects one pass through the high-pass sections,
        // not build-up in the tank.
        plate.setParam (EffectParam::feedback, 0.0f);
        plate.setParam (EffectParam::lowCut, lowCut);
        const auto out = render (plate, sine (48000, 200.0, 0.3));
        // Only the second half-second is measured, which skips the onset transient.
        return energy (out, 24000, 48000);
    };

    // A sixth-order high-pass moved from 80 to 500 Hz takes a 200 Hz tone down by over 40 dB.
    EXPECT_LT (10.0 * std::log10 (level (1.0f) / level (0.0f)), -40.0);
}

TEST (Spring2, SizesDelaysAndGainsFollowTheSampleRateAndDecay)
{
    struct Case
    {
        double rate;
        int springLine;
        double springDelay;
        std::array<int, 2> early;
        std::array<int, 4> combs;
    };

    const Case cases[] = {
        { 44100, 8865, 2029.5261, { 149, 211 }, { 643, 743, 853, 983 } },
        { 48000, 9651, 2209.008, { 157, 229 }, { 701, 809, 929, 1069 } },
        { 96000, 19303, 4418.016, { 313, 457 }, { 1399, 1613, 1861, 2137 } },
    };

    Spring2 spring; // one instance, prepared again at each rate
    for (const auto& c : cases)
    {
        spring.prepare (c.rate, testBlock);
        EXPECT_EQ (spring.getSpringLineSize(), c.springLine) << c.rate;
        // The spring delay is fractional, so it is compared within 1e-6 rather than exactly.
        EXPECT_NEAR (spring.getSpringDelaySamples(), c.springDelay, 1e-6) << c.rate;
        EXPECT_EQ (spring.getEarlyAllpassSizes(), c.early) << c.rate;
        EXPECT_EQ (spring.getCombDelays(), c.combs) << c.rate;
    }

    spring.prepare (48000.0, testBlock);
    // The gains are checked only at 48 kHz with the default feedback.
    EXPECT_NEAR (spring.getSpringFeedbackGain(), 0.702420, 1e-6);
    const std::array<double, 4> combGains { 0.945496, 0.937367, 0.928417, 0.918083 };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (spring.getCombGains()[i], combGains[i], 1e-6);
}

TEST (Spring2, TheDispersionChainPassesEveryFrequencyAtUnitGain)
{
    DispersionChain chain;
    chain.clear();
    // One second of the chain's impulse response; an all-pass chain should have rung out within
    // it.
    std::vector<double> response (48000, 0.0);
    response[0] = 1.0;
    chain.process (response.data(), static_cast<int> (response.size()));

    for (const double hz : { 50.0, 440.0, 1000.0, 3000.0, 5999.0, 12000.0, 20000.0 })
    {
        std::complex<double> sum = 0.0;
        for (size_t n = 0; n < response.size(); ++n)
            sum += response[n] * std::polar (1.0, -twoPi * hz * static_cast<double> (n) / testRate);
        EXPECT_NEAR (std::abs (sum), 1.0, 1e-6) << hz;
    }
}

TEST (Spring2, DecaysFasterAtLowFeedbackAndFreezeActsAsFullFeedback)
{
    const auto decayOf = [] (float feedback)
    {
        Spring2 spring;
        prepareWet (spring);
        spring.setParam (EffectParam::feedback, feedback);
        // Decay is measured between the windows at 0.5 s and 1.5 s of a 3 s impulse response.
        return decayRate (render (spring, impulse (48000 * 3)), 0.5, 1.5);
    };

    // The combs (2 T) outlast the spring line: 60 dB in 0.8 s at 0, in 4.8 s at 1.
    EXPECT_NEAR (decayOf (0.0f), 60.0 / 0.8, 20.0);
    // The target is 60 / 4.8 = 12.5 dB/s within 5 dB/s; the feedback-0 case above expects 75
    // within 20.
    EXPECT_NEAR (decayOf (1.0f), 60.0 / 4.8, 5.0);

    Spring2 spring, reference;
    prepareWet (spring);
    prepareWet (reference);
    reference.setParam (EffectParam::feedback, 1.0f);
    // The frozen spring stores feedback 0.3, while the reference sits at 1, so equal gains can
    // only come from freeze.
    spring.setParam (EffectParam::feedback, 0.3f);
    spring.setParam (EffectParam::freeze, 1.0f);
    // 64 samples are rendered so that any smoothed gains move before they are read.
    render (spring, std::vector<double> (64, 0.0));
    render (reference, std::vector<double> (64, 0.0));
    EXPECT_EQ (spring.getSpringFeedbackGain(), reference.getSpringFeedbackGain());

    // Once freeze is released, the spring must match a reference at 0.3. This shows that freeze
    // left the stored feedback untouched.
    spring.setParam (EffectParam::freeze, 0.0f);
    reference.setParam (EffectParam::feedback, 0.3f);
    render (spring, std::vector<double> (64, 0.0));
    render (reference, std::vector<double> (64, 0.0));
    EXPECT_EQ (spring.getSpringFeedbackGain(), reference.getSpringFeedbackGain());
    // The comb gains must also come back, not only the spring feedback gain.
    EXPECT_EQ (spring.getCombGains(), reference.getCombGains());
}
