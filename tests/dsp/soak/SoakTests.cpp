// Long runs of full-scale white noise, then silence, at the extreme values
// the processor sends: five minutes per algorithm at full feedback, shorter
// runs at every other corner, and every delay into, out of and beside every
// reverb. Run in the optimised build only.

#include "EveryAlgorithm.h"
#include "ExtremeRuns.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

namespace
{
constexpr double fiveMinutes = 300.0;

// Feedback, depth, rate and shimmer at their loudest.
std::vector<Extremes> loudCorners (int effect)
{
    std::vector<Extremes> corners;
    for (const float tone : { 0.0f, 1.0f })
        for (const float time : { 10.0f, 2000.0f })
            if (isDelay (effect) || time == 10.0f)
                corners.push_back ({ 1.0f, tone, 1.0f, 10.0f, 1.0f, time });
    return corners;
}

// The corners that make a difference to this algorithm: the time only to a
// delay, the shimmer only to the shimmer.
std::vector<Extremes> cornersOf (int effect)
{
    std::vector<Extremes> corners;
    for (const auto& corner : everyCorner())
        if ((isDelay (effect) || corner.timeMs == 10.0f) && (effect == Processor::shimmer || corner.shimmer == 1.0f))
            corners.push_back (corner);
    return corners;
}

// The peak of one pass through whatever `build` makes, over noise long
// enough for the first echo of the longest time.
template <typename Build>
double singlePassPeak (Build&& build, const Extremes& settings)
{
    return runNoiseThenSilence (build (settings.singlePass()), 2.0 + 2.0 * settings.timeMs / 1000.0, 0.0, 1.0, 11).peak;
}

std::function<void (double*, int)> algorithm (int effect, const Extremes& settings)
{
    std::shared_ptr<AudioEffect> built = createEffect (effect);
    built->prepare (testRate, testBlock);
    sendSettings (*built, settings);
    return [built] (double* block, int count) { built->process (block, count); };
}

std::function<void (double*, int)> chain (int delay, int reverb, int routing, const Extremes& settings)
{
    auto built = std::make_shared<Processor>();
    built->prepare (testRate, testBlock);
    built->setRoutingMode (routing);
    built->setDryOn (true);
    const auto send = [&settings] (AudioEffect& effect) { sendSettings (effect, settings); };
    built->replaceEffect (Processor::delaySlot, [delay] { return createEffect (delay); }, send);
    built->replaceEffect (Processor::reverbSlot, [reverb] { return createEffect (reverb); }, send);
    return [built] (double* block, int count) { built->process (block, count); };
}

class SoakAlgorithm : public ::testing::TestWithParam<int>
{
};

using Pairing = std::tuple<int, int, int>; // delay, reverb, routing
class SoakChain : public ::testing::TestWithParam<Pairing>
{
};

std::string pairingName (const ::testing::TestParamInfo<Pairing>& info)
{
    static const char* const routings[] = { "Parallel", "DelayIntoReverb", "ReverbIntoDelay" };
    const auto [delay, reverb, routing] = info.param;
    return algorithmName ({ delay, 0 }) + "_" + algorithmName ({ reverb, 0 }) + "_" + routings[routing];
}
} // namespace

// At 100 % the Analog and Multihead loops gain more than they lose and the
// Echo-Space loop feeds on its own level: once the noise stops they build up
// to their saturation, which takes a minute or two at 2000 ms per pass.
TEST_P (SoakAlgorithm, FiveMinutesAtFullFeedbackStayWithinHeadroomAndSettle)
{
    const int effect = GetParam();
    for (const auto& settings : loudCorners (effect))
    {
        const double silence = settings.timeMs > 1000.0f ? 120.0 : 60.0;
        const auto run = runNoiseThenSilence (algorithm (effect, settings), fiveMinutes, silence, 10.0, 21);
        const double reference = singlePassPeak ([effect] (const Extremes& s) { return algorithm (effect, s); }, settings);
        EXPECT_TRUE (settlesWithinHeadroom (run, reference)) << settings.describe();
        RecordProperty (settings.describe(), std::to_string (run.peak));
    }
}

// Shorter runs at each of the other corners. At 2000 ms they are only a few
// passes long, too few to settle: there the bound alone is judged, and the
// settling is left to the long runs above.
TEST_P (SoakAlgorithm, EveryOtherCornerStaysWithinHeadroomAndSettles)
{
    const int effect = GetParam();
    const auto loud = loudCorners (effect);
    for (const auto& settings : cornersOf (effect))
    {
        if (std::any_of (loud.begin(), loud.end(), [&] (const Extremes& l) { return l.describe() == settings.describe(); }))
            continue;
        const double stretch = settings.timeMs > 1000.0f ? 18.0 : 6.0;
        const auto run = runNoiseThenSilence (algorithm (effect, settings), 18.0, 6.0, stretch, 22);
        const double reference = singlePassPeak ([effect] (const Extremes& s) { return algorithm (effect, s); }, settings);
        EXPECT_TRUE (settlesWithinHeadroom (run, reference)) << settings.describe();
    }
}

TEST_P (SoakChain, StaysWithinHeadroomAndSettlesAtFullFeedback)
{
    const auto [delay, reverb, routing] = GetParam();
    for (const float tone : { 0.0f, 1.0f })
    {
        const Extremes settings { 1.0f, tone, 1.0f, 10.0f, 1.0f, 10.0f };
        const auto run = runNoiseThenSilence (chain (delay, reverb, routing, settings), 12.0, 12.0, 4.0, 23);
        EXPECT_TRUE (settlesWithinHeadroom (run, 1.0)) << settings.describe(); // the chain's own rail: +12 dBFS
        RecordProperty ("tone " + std::to_string (tone), std::to_string (run.peak));
    }
}

INSTANTIATE_TEST_SUITE_P (Factory, SoakAlgorithm, ::testing::ValuesIn (builtAlgorithms()), algorithmName);
INSTANTIATE_TEST_SUITE_P (Factory, SoakChain,
                          ::testing::Combine (::testing::ValuesIn (builtDelays()), ::testing::ValuesIn (builtReverbs()),
                                              ::testing::Values (Processor::parallel, Processor::delayIntoReverb, Processor::reverbIntoDelay)),
                          pairingName);
