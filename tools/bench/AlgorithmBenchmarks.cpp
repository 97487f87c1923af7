// Every algorithm the factory builds: real-time factor for one channel at
// 48 kHz in 512-sample blocks, the same switched off, memory after prepare,
// and the cost of building one (construct + prepare), which an automated
// program change pays on the audio thread.

#include "MemoryCounter.h"
#include "dsp/EffectParam.h"
#include "processor/EffectFactory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// An algorithm set up as the processor sets up a new one.
std::unique_ptr<AudioEffect> makeRunning (int effect)
{
    auto algorithm = createEffect (effect);
    algorithm->prepare (sampleRate, blockSize);
    algorithm->setParam (EffectParam::internalDry, 0.0f);
    algorithm->setParam (EffectParam::timeImmediate, 400.0f);
    algorithm->setParam (EffectParam::feedback, 0.5f);
    algorithm->setParam (EffectParam::modDepth, 0.5f);
    return algorithm;
}

// Switched off: once its fades have closed, an algorithm should cost next to
// nothing.
void runAlgorithm (benchmark::State& state, int effect, bool switchedOff)
{
    const auto before = liveHeapBytes();
    auto algorithm = makeRunning (effect);
    const auto bytes = liveHeapBytes() - before;
    if (switchedOff)
    {
        algorithm->setParam (EffectParam::state, 0.0f);
        algorithm->snapToTargets();
    }

    // The input is made before timing starts: a second of a 440 Hz tone,
    // copied in block by block.
    std::vector<double> input (static_cast<size_t> (sampleRate));
    for (size_t n = 0; n < input.size(); ++n)
        input[n] = 0.3 * std::sin (0.0576 * static_cast<double> (n));
    const size_t blocksOfInput = input.size() / blockSize;

    std::vector<double> block (blockSize);
    size_t next = 0;
    for (auto _ : state)
    {
        std::copy_n (input.begin() + static_cast<std::ptrdiff_t> (next * blockSize), blockSize, block.begin());
        next = (next + 1) % blocksOfInput;
        algorithm->process (block.data(), blockSize);
        benchmark::DoNotOptimize (block.data());
    }

    const double audioSeconds = static_cast<double> (state.iterations()) * blockSize / sampleRate;
    state.counters["realtime_x"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = static_cast<double> (bytes);
}

void buildAlgorithm (benchmark::State& state, int effect)
{
    for (auto _ : state)
    {
        auto algorithm = createEffect (effect);
        algorithm->prepare (sampleRate, blockSize);
        benchmark::DoNotOptimize (algorithm.get());
    }
}

const bool registered = []
{
    for (int effect = 1; effect <= 11; ++effect)
    {
        if (createEffect (effect) == nullptr)
            continue;
        benchmark::RegisterBenchmark ((std::string ("Algorithm/") + effectName (effect)).c_str(),
                                      [effect] (benchmark::State& s) { runAlgorithm (s, effect, false); });
        benchmark::RegisterBenchmark ((std::string ("SwitchedOff/") + effectName (effect)).c_str(),
                                      [effect] (benchmark::State& s) { runAlgorithm (s, effect, true); });
        benchmark::RegisterBenchmark ((std::string ("Build/") + effectName (effect)).c_str(),
                                      [effect] (benchmark::State& s) { buildAlgorithm (s, effect); })
            ->Unit (benchmark::kMicrosecond);
    }
    return true;
}();
} // namespace
