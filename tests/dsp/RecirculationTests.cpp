// A few seconds at full feedback and full-scale noise: every loop saturates
// instead of running away. (The long version is the soak suite.)

#include "EveryAlgorithm.h"
#include "ExtremeRuns.h"

namespace
{
// Parameterised by an algorithm number from builtAlgorithms(); the class adds nothing.
class Recirculation : public ::testing::TestWithParam<int>
{
};

// Long enough for the first echo of the longest delay time.
double singlePassPeak (int effect, const Extremes& settings)
{
    // The run stretches with the delay time. For example, a timeMs of 1000 gives 2 + 2 = 4
    // seconds.
    const double seconds = 2.0 + 2.0 * settings.timeMs / 1000.0;
    auto algorithm = createEffect (effect);
    algorithm->prepare (testRate, testBlock);
    // The same extremes through singlePass(). The peak of this run is the yardstick that the long
    // run is held to.
    sendSettings (*algorithm, settings.singlePass());
    const auto run = runNoiseThenSilence ([&] (double* block, int count) { algorithm->process (block, count); }, seconds, 0.0, 1.0, 1);
    return run.peak;
}
} // namespace

TEST_P (Recirculation, SaturatesWithin12DecibelsOfOnePassAndSettles)
{
    // Both extremes of tone are run, since each changes what recirculates in the loop.
    for (const float tone : { 0.0f, 1.0f })
        {
            const Extremes settings { 1.0f, tone, 1.0f, 10.0f, 1.0f, 10.0f };
            auto algorithm = createEffect (GetParam());
            algorithm->prepare (testRate, testBlock);
            sendSettings (*algorithm, settings);

            // The long run at the full settings; its levels are passed to settlesWithinHeadroom.
            const auto run = runNoiseThenSilence ([&] (double* block, int count) { algorithm->process (block, count); }, 12.0, 12.0, 2.0, 2);
            EXPECT_TRUE (settlesWithinHeadroom (run, singlePassPeak (GetParam(), settings))) << settings.describe();
        }
}

// One instance of the suite per built algorithm, named by algorithmName.
INSTANTIATE_TEST_SUITE_P (Factory, Recirculation, ::testing::ValuesIn (builtAlgorithms()), algorithmName);

TEST (Recirculation, AnAnalogDelayIntoAShimmerSettles)
{
    const auto chainPeak = [] (const Extremes& settings, double seconds, RunLevels* levels)
    {
        Processor chain;
        chain.prepare (testRate, testBlock);
        chain.setRoutingMode (Processor::delayIntoReverb);
        // The analog delay goes in the delay slot and the shimmer in the reverb slot. Each
        // receives the same settings through its setup callback.
        chain.replaceEffect (Processor::delaySlot, [] { return createEffect (Processor::analog); }, [&] (AudioEffect& e) { sendSettings (e, settings); });
        chain.replaceEffect (Processor::reverbSlot, [] { return createEffect (Processor::shimmer); }, [&] (AudioEffect& e) { sendSettings (e, settings); });
        // A non-null `levels` selects the long measured run; a null one selects the single-pass
        // reference run, which only needs its peak.
        const auto run = runNoiseThenSilence ([&] (double* block, int count) { chain.process (block, count); }, seconds, levels != nullptr ? 12.0 : 0.0, 2.0, 3);
        if (levels != nullptr)
            *levels = run;
        return run.peak;
    };

    const Extremes settings { 1.0f, 0.5f, 1.0f, 10.0f, 1.0f, 10.0f };
    RunLevels run;
    chainPeak (settings, 12.0, &run);
    // The chain's long-run levels are judged against the chain's own single-pass peak, not against
    // either effect alone.
    EXPECT_TRUE (settlesWithinHeadroom (run, chainPeak (settings.singlePass(), 2.0, nullptr)));
}
