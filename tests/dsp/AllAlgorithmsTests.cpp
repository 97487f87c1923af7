// Every algorithm the factory builds, through the same checks.

#include "EveryAlgorithm.h"
#include "SignalHelpers.h"

#include <cmath>
#include <limits>
#include <random>

namespace
{
// The parameter is an algorithm index, passed to createEffect.
class EveryAlgorithm : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST_P (EveryAlgorithm, StaysFiniteAndBoundedAtExtremeSettings)
{
    auto effect = createEffect (GetParam());
    effect->prepare (testRate, testBlock);
    // Worst case: the output is wet only, with full feedback, full modulation depth at rate 10,
    // and full tone and level.
    effect->setParam (EffectParam::internalDry, 0.0f);
    effect->setParam (EffectParam::feedback, 1.0f);
    effect->setParam (EffectParam::modDepth, 1.0f);
    effect->setParam (EffectParam::modRate, 10.0f);
    effect->setParam (EffectParam::tone, 1.0f);
    effect->setParam (EffectParam::level, 1.0f);
    effect->setParam (EffectParam::timeImmediate, 37.0f);

    std::mt19937 random (GetParam());
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    std::vector<double> block (testBlock);
    double peak = 0.0;

    // The loop length assumes 48000 Hz whatever testRate is. Only the first 200 blocks are noise;
    // the rest test whether the tail decays or grows.
    for (int n = 0; n < 60 * 48000 / testBlock; ++n) // a minute of audio
    {
        const bool loud = n < 200;
        for (auto& s : block)
            s = loud ? noise (random) : 0.0;
        if (n % 300 == 0)
            effect->setParam (EffectParam::time, static_cast<float> (10 + (n * 37) % 1990));
        effect->process (block.data(), testBlock);
        for (const double s : block)
        {
            ASSERT_TRUE (std::isfinite (s)) << "block " << n;
            peak = std::max (peak, std::abs (s));
        }
    }
    EXPECT_LT (peak, 100.0);
}

TEST_P (EveryAlgorithm, StartsFromSilenceAndEndsInSilenceWhenSwitchedOffWithoutTrails)
{
    auto effect = createEffect (GetParam());
    effect->prepare (testRate, testBlock);
    effect->setParam (EffectParam::internalDry, 0.0f);
    // Silence in must give exactly zero energy, not merely a small amount.
    EXPECT_EQ (energy (render (*effect, std::vector<double> (4800, 0.0)), 0, 4800), 0.0);

    std::vector<double> tone (48000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5 * std::sin (0.05 * static_cast<double> (i));
    EXPECT_GT (energy (render (*effect, tone), 0, tone.size()), 1.0);

    // With the effect switched off and trails off, the output may fade over the first half but
    // must be near silent by samples 24000–48000.
    effect->setParam (EffectParam::trails, 0.0f);
    effect->setParam (EffectParam::state, 0.0f);
    const auto after = render (*effect, tone);
    EXPECT_LT (energy (after, 24000, 48000), 1e-12);
}

TEST_P (EveryAlgorithm, ReportsItsSwitchesAndIgnoresUnknownIndices)
{
    auto effect = createEffect (GetParam());
    // After these writes, the checks below expect state and internalDry to read 1 and feedback to
    // read -1.
    for (const int index : { 4, 14, 19, 22, 40, 54, 1000, -3 })
        effect->setParam (index, 123.0f);
    EXPECT_EQ (effect->getParam (EffectParam::state), 1.0f);
    EXPECT_EQ (effect->getParam (EffectParam::internalDry), 1.0f);
    EXPECT_EQ (effect->getParam (EffectParam::feedback), -1.0f);
}

TEST_P (EveryAlgorithm, HearsNonFiniteInputSamplesAsSilence)
{
    // The same noise twice: once with a few samples NaN or infinite, once with
    // those samples 0. Through the dry path and through ducking (which listens
    // to the dry input), the two must come out identical, and finite.
    struct Setup
    {
        const char* what;
        std::vector<std::pair<int, float>> settings;
    };
    const Setup setups[] = { { "dry added inside", { { EffectParam::feedback, 0.8f } } },
                             { "wet with ducking", { { EffectParam::internalDry, 0.0f }, { EffectParam::feedback, 0.8f },
                                                     { EffectParam::ducking, 1.0f } } } };

    for (const auto& setup : setups)
        for (const double bad : { std::nan (""), HUGE_VAL, -HUGE_VAL })
        {
            // The two effects are built and set identically, so any difference in output comes
            // only from the bad samples.
            auto poisoned = createEffect (GetParam());
            auto clean = createEffect (GetParam());
            for (auto* effect : { poisoned.get(), clean.get() })
            {
                effect->prepare (testRate, testBlock);
                for (const auto& [index, value] : setup.settings)
                    effect->setParam (index, value);
                effect->setParam (EffectParam::timeImmediate, 20.0f);
            }

            // One seed makes both inputs identical except at the poisoned positions, which include
            // two adjacent samples.
            std::mt19937 random (4);
            std::uniform_real_distribution<double> noise (-0.5, 0.5);
            std::vector<double> input (48000);
            for (auto& s : input)
                s = noise (random);
            auto silenced = input;
            for (const size_t at : { 100, 101, 5000, 30000 })
            {
                input[at] = bad;
                silenced[at] = 0.0;
            }

            const auto a = render (*poisoned, input);
            const auto b = render (*clean, silenced);
            // Exact equality: a non-finite sample must act as 0, not as something close to it.
            ASSERT_EQ (a, b) << setup.what << ", input " << bad;
            for (const double s : a)
                ASSERT_TRUE (std::isfinite (s)) << setup.what << ", input " << bad;
        }
}

namespace
{
// Every optional stage on, so that every parameter has a path to act on.
void switchEveryStageOn (AudioEffect& effect)
{
    for (const int index : { EffectParam::swell, EffectParam::reverse, EffectParam::ducking, EffectParam::stereoOffset,
                             EffectParam::lowCutEnable, EffectParam::channel })
        effect.setParam (index, 1.0f);
    // heads 15 and a time of 30 ms set for every run.
    effect.setParam (EffectParam::heads, 15.0f);
    effect.setParam (EffectParam::timeImmediate, 30.0f);
}

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST_P (EveryAlgorithm, NoValueOfAnyIndexMakesTheOutputNonFinite)
{
    // Under the address and undefined-behaviour sanitizers this also proves
    // that no value makes a read position or a cast leave its buffer.
    for (const bool stagesOn : { false, true })
        for (int index = 0; index <= 53; ++index)
            for (const float value : { notANumber, infinity, -infinity, 1e30f, -1e30f })
            {
                auto effect = createEffect (GetParam());
                effect->prepare (testRate, testBlock);
                if (stagesOn)
                    switchEveryStageOn (*effect);
                effect->setParam (index, value);

                const auto out = render (*effect, whiteNoise (6 * testBlock, 9));
                for (const double s : out)
                    ASSERT_TRUE (std::isfinite (s)) << "index " << index << " = " << value << (stagesOn ? ", stages on" : "");
            }
}

TEST_P (EveryAlgorithm, IgnoresNonFiniteValuesWhereOnlyAFiniteOneMeansSomething)
{
    for (int index = 0; index <= 53; ++index)
    {
        // Indices for which a non-finite value has a meaning are skipped.
        if (EffectParam::acceptsNonFinite (index))
            continue;

        for (const float value : { notANumber, infinity, -infinity })
        {
            // Both effects set the index to 0.3. The second then gets the non-finite value, which
            // must leave that 0.3 in place, so the two renders must be equal.
            auto reference = createEffect (GetParam());
            auto effect = createEffect (GetParam());
            for (auto* e : { reference.get(), effect.get() })
            {
                e->prepare (testRate, testBlock);
                switchEveryStageOn (*e);
                e->setParam (index, 0.3f);
            }
            effect->setParam (index, value);

            const auto input = whiteNoise (8 * testBlock, 10);
            ASSERT_EQ (render (*effect, input), render (*reference, input)) << "index " << index << " = " << value;
        }
    }
}

// Runs every TEST_P in this suite once for each algorithm from builtAlgorithms, naming each
// instance with algorithmName.
INSTANTIATE_TEST_SUITE_P (Factory, EveryAlgorithm, ::testing::ValuesIn (builtAlgorithms()), algorithmName);

TEST_P (EveryAlgorithm, StaysFiniteAtEverySampleRateAHostMayUse)
{
    for (const double rate : { 22050.0, 32000.0, 44100.0, 88200.0, 192000.0 })
    {
        auto effect = createEffect (GetParam());
        effect->prepare (rate, testBlock);
        effect->setParam (EffectParam::internalDry, 0.0f);
        effect->setParam (EffectParam::feedback, 0.7f);
        effect->setParam (EffectParam::tone, 1.0f);

        std::mt19937 random (3);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        std::vector<double> block (testBlock);
        double peak = 0.0;
        // Five seconds at each rate, with noise only in the first 40 blocks.
        for (int n = 0; n < static_cast<int> (rate) * 5 / testBlock; ++n)
        {
            for (auto& s : block)
                s = n < 40 ? noise (random) : 0.0;
            effect->process (block.data(), testBlock);
            for (const double s : block)
                peak = std::isfinite (s) ? std::max (peak, std::abs (s)) : HUGE_VAL;
        }
        EXPECT_LT (peak, 100.0) << rate << " Hz";
    }
}
