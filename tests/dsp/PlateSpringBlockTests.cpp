#include "SignalHelpers.h"
#include "reverbs/DispersionChain.h"
#include "reverbs/Plate2.h"
#include "reverbs/Spring2.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
// The chain as its recurrence reads: one sample at a time through fifty
// circular eight-sample memories.
std::vector<double> dispersedOneByOne (const std::vector<double>& input)
{
    std::array<std::array<double, 8>, 50> memory {};
    std::vector<double> out (input.size());
    for (size_t n = 0; n < input.size(); ++n)
    {
        double f = input[n];
        for (auto& stage : memory)
        {
            const double oldest = stage[n % 8];
            const double t = f - 0.6 * oldest;
            stage[n % 8] = t;
            f = 0.6 * t + oldest;
        }
        out[n] = f;
    }
    return out;
}

// Runs the samples through `process` in blocks whose lengths cycle through `cuts`.
template <typename Process>
void inBlocks (std::vector<double>& samples, const std::vector<int>& cuts, Process&& process)
{
    size_t start = 0;
    for (size_t k = 0; start < samples.size(); ++k)
    {
        const auto n = std::min (static_cast<size_t> (cuts[k % cuts.size()]), samples.size() - start);
        process (samples.data() + start, static_cast<int> (n));
        start += n;
    }
}

const std::vector<int> blockCuts[] = { { 1 }, { 8 }, { 13 }, { 512 }, { 97, 3, 256, 1, 160, 7 } };

// The largest difference between a model's output in 512-sample blocks and in
// each other way of cutting the same input, with the modulation depth and the
// decay gliding all the while and the tone shelf away from flat.
template <typename Model>
double worstDifferenceAcrossCuts()
{
    const auto input = whiteNoise (3 * 48000, 5, 0.5);
    const auto run = [&input] (const std::vector<int>& cuts)
    {
        Model model;
        prepareWet (model);
        model.setParam (EffectParam::modDepth, 1.0f);
        model.setParam (EffectParam::feedback, 0.9f);
        model.setParam (EffectParam::tone, 0.8f);
        auto samples = input;
        inBlocks (samples, cuts, [&model] (double* block, int n) { model.process (block, n); });
        return samples;
    };

    const auto reference = run ({ 512 });
    double worst = 0.0;
    for (const auto& cuts : blockCuts)
    {
        const auto out = run (cuts);
        for (size_t i = 0; i < out.size(); ++i)
            worst = std::max (worst, std::abs (out[i] - reference[i]));
    }
    return worst;
}
} // namespace

// The chain runs a block stage by stage, eight lanes at a time, and leaves each
// stage's memory in the order the next block starts in: however the input is
// cut, it gives the recurrence's samples exactly.
TEST (Spring2, TheDispersionChainGivesItsRecurrenceExactlyHoweverTheBlocksAreCut)
{
    const auto input = whiteNoise (4000, 3);
    const auto expected = dispersedOneByOne (input);

    for (const auto& cuts : blockCuts)
    {
        DispersionChain chain;
        chain.clear();
        auto samples = input;
        inBlocks (samples, cuts, [&chain] (double* block, int n) { chain.process (block, n); });
        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ (samples[i], expected[i]) << "blocks of " << cuts.front() << "..., sample " << i;
    }
}

// Both models work a block in passes through buffers of their own and carry
// modulation, glides and filter memories from one block to the next, so where
// the host cuts the blocks must not be heard. The modulation restarts its
// rotation at every block, so the outputs agree to rounding, not bit for bit.
TEST (PlateAndSpring, SoundTheSameHoweverTheHostCutsTheBlocks)
{
    EXPECT_LT (worstDifferenceAcrossCuts<Plate2>(), 1e-9);
    EXPECT_LT (worstDifferenceAcrossCuts<Spring2>(), 1e-9);
}
