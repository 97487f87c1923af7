/*
 * Tests the frame that AudioEffect models run inside, using the test models PassModel, EchoModel
 * (built with its delay in samples) and LfoProbeModel. The frame supplies the input gate, dry and
 * wet levels, on/off switching with or without trails, a wet-only mode through internalDry,
 * per-channel LFO phase, and splitting of over-long blocks. `run` feeds a buffer in place in
 * 256-sample blocks. `makeWetOnly` prepares at 48 kHz and turns internalDry off, so the buffer
 * holds the wet signal only, as the chain uses it.
 */
#include "TestModels.h"

#include "dsp/EffectParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

// Runs `samples` through the effect in blocks, in place.
void run (AudioEffect& effect, std::vector<double>& samples)
{
    // The last block may be short: 48000 samples are 187 full blocks and one of 128.
    for (size_t start = 0; start < samples.size(); start += block)
        effect.process (samples.data() + start, static_cast<int> (std::min<size_t> (block, samples.size() - start)));
}

double peak (const std::vector<double>& samples, size_t from, size_t to)
{
    double result = 0.0;
    // `to` is clamped to the buffer size, so a range past the end is simply cut off.
    for (size_t i = from; i < to && i < samples.size(); ++i)
        result = std::max (result, std::abs (samples[i]));
    return result;
}

// A prepared frame around `Model` that outputs its wet signal only, as the chain uses it.
template <typename Model, typename... Args>
std::unique_ptr<Model> makeWetOnly (Args... args)
{
    auto effect = std::make_unique<Model> (args...);
    effect->prepare (rate, block);
    effect->setParam (EffectParam::internalDry, 0.0f);
    return effect;
}
} // namespace

TEST (EffectFrame, LeavesTheBlockUntouchedWhenThereIsNothingToDo)
{
    // Each no-op case must leave the buffer untouched: never prepared, a zero or negative count, a
    // null pointer, and after releaseResources.
    PassModel unprepared;
    std::vector<double> samples (64, 0.25);
    unprepared.process (samples.data(), 64);
    EXPECT_EQ (samples, std::vector<double> (64, 0.25));

    auto effect = makeWetOnly<PassModel>();
    effect->process (samples.data(), 0);
    effect->process (samples.data(), -5);
    effect->process (nullptr, 64);
    EXPECT_EQ (samples, std::vector<double> (64, 0.25));

    effect->releaseResources();
    effect->process (samples.data(), 64);
    EXPECT_EQ (samples, std::vector<double> (64, 0.25));
}

TEST (EffectFrame, PassesLoudInputAndScalesQuietInputByItsEnvelope)
{
    struct Case
    {
        double level;
        double expectedGain;
    };

    // The gate's envelope settles at the input magnitude / 0.001; the gain is min(2 x envelope, 1).
    for (const auto& c : { Case { 0.01, 1.0 }, Case { 0.0005, 1.0 }, Case { 0.0001, 0.2 } })
    {
        auto effect = makeWetOnly<PassModel>();
        std::vector<double> samples (static_cast<size_t> (rate), c.level);
        run (*effect, samples);
        EXPECT_NEAR (samples.back() / c.level, c.expectedGain, 1e-6) << "input level " << c.level;
    }
}

TEST (EffectFrame, InternalDryAddsTheUntouchedInputToTheWetSignal)
{
    PassModel effect;
    effect.prepare (rate, block);
    // Dry stays on at unity while wet fades from 1 to 0. The first samples therefore exceed 0.5,
    // and the last is the dry 0.5 alone.
    effect.setParam (EffectParam::level, 0.0f); // wet target 0, smoothed from 1
    std::vector<double> samples (static_cast<size_t> (rate), 0.5);
    run (effect, samples);
    EXPECT_NEAR (samples.back(), 0.5, 1e-9);
    EXPECT_GT (samples.front(), 0.5); // the wet signal fades out from the start
}

TEST (EffectFrame, SwitchedOffWithTrailsKeepsTheTailAndTrailsOffFadesIt)
{
    auto effect = makeWetOnly<EchoModel> (4800);
    effect->setParam (EffectParam::trails, 1.0f);

    std::vector<double> samples (48000, 0.0);
    samples[0] = 1.0;
    run (*effect, samples);
    // The gate's envelope rises from 0 by (1 - e^(-1/2400)) / 0.001 ≈ 0.417 on the first sample.
    // Doubled, that gives a first echo of about 0.833.
    const double firstEcho = samples[4800]; // the click, scaled by the gate's first step
    EXPECT_NEAR (firstEcho, 2.0 * (1.0 - std::exp (-1.0 / 2400.0)) / 0.001, 1e-12);

    effect->setParam (EffectParam::state, 0.0f);
    std::vector<double> tail (4800 * 3, 0.0);
    run (*effect, tail);
    // The tail starts at sample 48000, where the tenth echo falls. Halved on each pass, it is
    // firstEcho × 0.5^9.
    EXPECT_NEAR (peak (tail, 0, tail.size()), firstEcho * std::pow (0.5, 9), 1e-12); // the old echoes still ring

    effect->setParam (EffectParam::trails, 0.0f);
    std::vector<double> faded (48000, 0.0);
    run (*effect, faded);
    // With trails off the tail fades. After 10240 samples, about ten 1000-sample time constants,
    // it is below 1e-5.
    EXPECT_LT (peak (faded, 10 * 1024, faded.size()), 1e-5); // about 21 ms per time constant
}

TEST (EffectFrame, StateOffThenOnWithoutTrailsFadesOutAndBackWithoutClearing)
{
    // A 24000-sample delay and 1000 samples of 0.5 put that block's echo at samples 24000 to
    // 24999.
    auto effect = makeWetOnly<EchoModel> (24000);
    std::vector<double> samples (1000, 0.5);
    run (*effect, samples);

    effect->setParam (EffectParam::state, 0.0f);
    std::vector<double> off (22000, 0.5);
    run (*effect, off);
    // Switched off, both the input and the already recorded echo fade, and the output is below
    // 1e-6 after 20000 samples.
    EXPECT_LT (peak (off, 20000, 22000), 1e-6); // neither input nor output passes

    effect->setParam (EffectParam::state, 1.0f);
    std::vector<double> on (2000, 0.0);
    run (*effect, on);
    // The switch back comes at sample 23000, so the stored echo appears at on[1000..1999].
    // on[1500] lies 1500 samples into a fade of 1000-sample time constant, giving 0.5 × (1 -
    // e^-1.5), so the echo survived the short off period.
    EXPECT_NEAR (on[1500], 0.5 * (1.0 - std::exp (-1.5)), 0.01); // the echo of the first block, faded back in
}

// Once the fades have closed, a switched-off model stands still: the output
// is exactly the dry input. It forgets what it held as it stops, so switching
// on again never replays an echo from seconds ago: it starts silent.
TEST (EffectFrame, SwitchedOffLongerThanItsFadesTheModelStandsStillAndForgets)
{
    // This frame keeps its dry path, so after the fades close the output must equal the input bit
    // for bit.
    auto effect = std::make_unique<EchoModel> (24000);
    effect->prepare (rate, block);
    std::vector<double> first (1000, 0.5);
    run (*effect, first);

    effect->setParam (EffectParam::state, 0.0f);
    std::vector<double> off (96000);
    for (size_t i = 0; i < off.size(); ++i)
        off[i] = std::sin (0.01 * static_cast<double> (i));
    const auto input = off;
    run (*effect, off);
    for (size_t i = 48000; i < off.size(); ++i)
        ASSERT_EQ (off[i], input[i]) << i;

    // Switched on again as wet only, the output must be exactly zero throughout: nothing recorded
    // before or during the off period comes back.
    effect->setParam (EffectParam::internalDry, 0.0f);
    effect->setParam (EffectParam::state, 1.0f);
    std::vector<double> on (48000, 0.0);
    run (*effect, on);
    EXPECT_EQ (peak (on, 0, on.size()), 0.0); // the first block's echo is gone
}

TEST (EffectFrame, MixSetsDryAndWetLevels)
{
    struct Case
    {
        float mix;
        // The output is 0.5 × (dry + wet). Mix 0.75 gives dry 1 and wet 1, mix 1 gives dry 0 and
        // wet 1, and mix 0.375 gives dry 1 and wet 0.25.
        double expected; // output for input 0.5 = 0.5 x dry + 0.5 x wet once settled
    };

    for (const auto& c : { Case { 0.75f, 1.0 }, Case { 1.0f, 0.5 }, Case { 0.375f, 0.5 + 0.5 * 0.25 } })
    {
        PassModel effect ({ true, true, false, 1.0, 1.0 });
        effect.prepare (rate, block);
        effect.setParam (EffectParam::mix, c.mix);
        std::vector<double> samples (static_cast<size_t> (rate), 0.5);
        run (effect, samples);
        EXPECT_NEAR (samples.back(), c.expected, 1e-9) << "mix " << c.mix;
    }
}

TEST (EffectFrame, GainIndicesAreHonouredOnlyWhereTheModelSaysSo)
{
    PassModel ignoring;
    ignoring.prepare (rate, block);
    ignoring.setParam (EffectParam::mix, 0.0f);
    ignoring.setParam (EffectParam::wetGain, -120.0f);
    std::vector<double> samples (static_cast<size_t> (rate), 0.5);
    run (ignoring, samples);
    // Even with mix 0 and a wet gain of -120 dB, the output ends at 1.0: dry and wet both stay at
    // unity, so this model applies neither setting.
    EXPECT_NEAR (samples.back(), 1.0, 1e-9);
}

TEST (EffectFrame, ReportsItsSwitches)
{
    PassModel delayLike;
    PassModel reverbLike ({ false, false, true, 1.0, 1.0 });
    // -1 reports a switch the model does not have: trails on the delay-like model, and feedback on
    // either.
    EXPECT_EQ (delayLike.getParam (EffectParam::state), 1.0f);
    EXPECT_EQ (delayLike.getParam (EffectParam::internalDry), 1.0f);
    EXPECT_EQ (delayLike.getParam (EffectParam::trails), -1.0f);
    EXPECT_EQ (reverbLike.getParam (EffectParam::trails), 0.0f);
    EXPECT_EQ (delayLike.getParam (EffectParam::feedback), -1.0f);

    delayLike.setParam (EffectParam::state, 0.0f);
    delayLike.setParam (EffectParam::internalDry, 0.0f);
    // Setting trails to NaN switches it on, reading back as 1.
    reverbLike.setParam (EffectParam::trails, std::nanf (""));
    EXPECT_EQ (delayLike.getParam (EffectParam::state), 0.0f);
    EXPECT_EQ (delayLike.getParam (EffectParam::internalDry), 0.0f);
    EXPECT_EQ (reverbLike.getParam (EffectParam::trails), 1.0f);
}

TEST (EffectFrame, RightChannelRunsAQuarterCycleAheadAndKeepsItAfterAPhaseReset)
{
    auto left = makeWetOnly<LfoProbeModel>();
    auto right = makeWetOnly<LfoProbeModel>();
    right->setParam (EffectParam::channel, 1.0f);

    for (auto* effect : { left.get(), right.get() })
    {
        // 4.8 Hz at 48 kHz is 0.0001 cycle per sample, so 99 steps advance 0.0099. Starting from
        // phase -0.5, the left output reads 0.5 and the right 0.75, a quarter cycle ahead.
        effect->setParam (EffectParam::modRate, 4.8f); // 0.0001 cycle per sample
        effect->setParam (EffectParam::lfoPhase, -0.5f);
    }

    std::vector<double> l (100, 0.0), r (100, 0.0);
    run (*left, l);
    run (*right, r);
    EXPECT_NEAR (l[0], 0.5, 1e-12);
    EXPECT_NEAR (r[0], 0.75, 1e-12);
    EXPECT_NEAR (l[99] - l[0], 0.0099, 1e-9);
    EXPECT_NEAR (r[99] - r[0], 0.0099, 1e-9);
}

TEST (EffectFrame, BlocksLongerThanPreparedAreProcessedInPieces)
{
    auto whole = makeWetOnly<EchoModel> (300);
    auto pieces = makeWetOnly<EchoModel> (300);
    std::vector<double> a (block * 5 + 17);
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = std::sin (0.01 * static_cast<double> (i));
    auto b = a;

    // One call with 1297 samples, larger than the prepared 256, must give exactly the output of
    // feeding the same samples in 256-sample blocks.
    whole->process (a.data(), static_cast<int> (a.size()));
    run (*pieces, b);
    EXPECT_EQ (a, b);
}
