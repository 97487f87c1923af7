/*
 * Tests for Swell and Reverse at 48 kHz. Swell is driven one sample at a time. The tests check
 * that it delays by its 720-sample lookahead, fades a steady tone in once, dips at a sharp onset,
 * and opens at once for a rise time of zero or less. Reverse is driven in 512-sample blocks with a
 * chunk length on every call. It must stay silent while recording the first chunk, then play each
 * chunk backwards with 480-sample linear fades, and stay finite when the length changes every
 * block.
 */
#include "dsp/Reverse.h"
#include "dsp/Swell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
// 720 samples is 15 ms at 48 kHz.
constexpr int lookahead = 720; // 15 ms
} // namespace

TEST (Swell, DelaysByItsLookaheadAndFadesASteadyToneInOnce)
{
    Swell swell;
    swell.prepare (rate);
    std::vector<double> out (48000);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = swell.process (0.5);

    for (int i = 0; i < lookahead; ++i)
        ASSERT_EQ (out[static_cast<size_t> (i)], 0.0);
    EXPECT_LT (out[lookahead + 100], 0.05);             // still faded
    // At 2400 samples, 1 − e^(−0.5) ≈ 0.393; squared that is 0.155, so the expected output is ≈
    // 0.077, within 0.05.
    EXPECT_NEAR (out[lookahead + 2400], 0.5 * std::pow (1.0 - std::exp (-2400.0 / 4800.0), 2.0), 0.05);
    // After one second the fade-in is complete and the gain is exactly 1.
    EXPECT_DOUBLE_EQ (out.back(), 0.5);                  // open after the first fade-in
    EXPECT_DOUBLE_EQ (swell.getLookaheadMs(), 15.0);
}

TEST (Swell, ASharpNewNoteDropsTheGainAndRisesAgain)
{
    Swell swell;
    swell.prepare (rate);
    // One second of a quiet level comes first, so that the jump to 0.8 is a sharp onset.
    for (int i = 0; i < 48000; ++i)
        swell.process (0.01);

    std::vector<double> out (48000);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = swell.process (0.8);

    // The gain falls to zero within a few ms of the onset, then rises over ~100 ms.
    const auto gainAt = [&] (int i) { return out[static_cast<size_t> (i + lookahead)] / 0.8; };
    // 5 ms is 240 samples and 300 ms is 14400, both counted after the lookahead.
    EXPECT_LT (gainAt (5 * 48), 0.05);
    EXPECT_GT (gainAt (300 * 48), 0.5);
    EXPECT_NEAR (gainAt (40000), 1.0, 1e-9); // open again once within 0.1 % of 1
}

TEST (Reverse, PlaysEachChunkBackwardsWithLinearFades)
{
    Reverse reverse;
    reverse.prepare (rate, 2000.0);
    // The chunk is 4800 samples (100 ms) and each fade is 480 samples (10 ms).
    constexpr int L = 4800, F = 480;

    // An opening click, then a quiet tone: no further onsets restart the chunk.
    std::vector<double> input (3 * L);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = i == 0 ? 1.0 : 0.05 * std::sin (0.0647 * static_cast<double> (i));
    auto out = input;
    for (size_t start = 0; start < out.size(); start += 512)
        reverse.process (out.data() + start, static_cast<int> (std::min<size_t> (512, out.size() - start)), L);

    // The first chunk is being recorded, so its whole span is silent.
    for (int i = 0; i < L; ++i)
        ASSERT_EQ (out[static_cast<size_t> (i)], 0.0) << i;

    for (int j = 0; j < L; ++j)
    {
        const int r = L - 1 - j;
        // The fade is taken from the reversed index r. For example, j = 0 gives r = 4799, which is
        // above L − F = 4320, so the fade is (4800 − 4799) / 480 = 1/480.
        const double fade = r < F ? double (r) / F : (r > L - F ? double (L - r) / F : 1.0);
        ASSERT_NEAR (out[static_cast<size_t> (L + j)], input[static_cast<size_t> (r)] * fade, 1e-15) << j;
    }

    // The next pass plays the chunk that was recorded backwards, in recording order reversed.
    for (int j = 0; j < L; ++j)
    {
        // Here the fade follows j directly, since this chunk's recording is read in reverse
        // recording order.
        const double fade = j < F ? double (j) / F : (j > L - F ? double (L - j) / F : 1.0);
        ASSERT_NEAR (out[static_cast<size_t> (2 * L + j)], input[static_cast<size_t> (2 * L - 1 - j)] * fade, 1e-15) << j;
    }
}

TEST (Reverse, StaysInsideItsBufferWhenTheLengthChanges)
{
    Reverse reverse;
    reverse.prepare (rate, 100.0);
    std::vector<double> block (512);
    for (int round = 0; round < 200; ++round)
    {
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = std::sin (0.01 * double (i + 512 * round)) * (round % 7 == 0 ? 1.0 : 0.1);
        // Lengths run from −100 up to 5899 and jump every block; only finiteness of the output is
        // checked.
        reverse.process (block.data(), 512, (round * 997) % 6000 - 100);
        for (const double s : block)
            ASSERT_TRUE (std::isfinite (s));
    }
}

TEST (Swell, ARiseTimeOfZeroOrLessOpensAtOnceInsteadOfRunningAway)
{
    // −0.0 is listed apart from 0.0 so that a sign check cannot treat it as negative.
    for (const double ms : { 0.0, -0.0, -5.0 })
    {
        Swell swell;
        swell.prepare (rate);
        swell.setRiseTime (ms);
        double out = 0.0;
        for (int i = 0; i < 48000; ++i)
            out = swell.process (0.5);
        // Exact equality: the gain must be fully open by the end of the second.
        EXPECT_EQ (out, 0.5) << ms << " ms";
    }
}
