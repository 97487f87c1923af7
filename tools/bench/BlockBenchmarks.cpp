// Per-sample cost of each building block.

#include "dsp/Biquad.h"
#include "dsp/Envelope.h"
#include "dsp/Lfo.h"
#include "dsp/Line.h"
#include "dsp/Reverse.h"
#include "dsp/Swell.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int blockSize = 512;

// Two fixed sines give every benchmark the same non-trivial input on every run.
std::vector<double> testSignal()
{
    std::vector<double> signal (blockSize);
    for (int i = 0; i < blockSize; ++i)
        signal[static_cast<size_t> (i)] = 0.5 * std::sin (0.05 * i) + 0.1 * std::sin (0.71 * i);
    return signal;
}

// Runs `perSample` over a block per iteration and reports ns per sample.
template <typename PerSample>
void perSampleLoop (benchmark::State& state, PerSample&& perSample)
{
    const auto signal = testSignal();
    // Adding every output into sink and passing it to DoNotOptimize stops the compiler from
    // dropping the per-sample work.
    double sink = 0.0;
    for (auto _ : state)
    {
        for (const double x : signal)
            sink += perSample (x);
        benchmark::DoNotOptimize (sink);
    }
    // A rate of samples, inverted, reports time per processed sample rather than per iteration.
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BiquadPeak (benchmark::State& state)
{
    auto filter = makeBiquad (Biquad::peak, 1000.0, 0.7, 6.0);
    // Coefficients are computed once here, so the loop times only the per-sample filtering.
    filter.calculateCoefficients();
    perSampleLoop (state, [&] (double x) { return filter.processSample (x); });
}

void LineReadInterpolatedAndWrite (benchmark::State& state)
{
    Line line;
    line.setSize (96001);
    // The read position moves 0.37 samples each step, so every read interpolates. It jumps back to
    // 1000 once past 90000, keeping it well inside the 96001-sample line.
    double t = 1000.0;
    perSampleLoop (state, [&] (double x)
    {
        const double y = line.readInterpolated (t);
        t = t > 90000.0 ? 1000.0 : t + 0.37;
        // Writing back half the read value makes the line a feedback delay, as in use.
        line.write (x + 0.5 * y);
        return y;
    });
}

void Waveform (benchmark::State& state, int shape)
{
    double phase = 0.0;
    perSampleLoop (state, [&] (double x)
    {
        const double y = waveform (shape, 0.5, phase) * x;
        phase = wrap (phase + 1.0 / 48000.0);
        return y;
    });
}

// Started once per block, as the algorithms do.
void QuadratureSine (benchmark::State& state)
{
    QuadratureOscillator oscillator;
    int sample = 0;
    perSampleLoop (state, [&] (double x)
    {
        // The oscillator restarts every 512 samples, so the per-block setup cost is spread over
        // the block as in the algorithms.
        if (sample++ % blockSize == 0)
            oscillator.start (0.25, 1.0 / 48000.0);
        return oscillator.next().sine * x;
    });
}

void TapeModulation (benchmark::State& state)
{
    Tape tape;
    tape.prepare (48000.0);
    int sample = 0;
    perSampleLoop (state, [&] (double x)
    {
        // startBlock runs once per 512 samples, matching how block-based callers drive the tape
        // modulation.
        if (sample++ % blockSize == 0)
            tape.startBlock (0.25);
        return tape.next() * x;
    });
}

void EnvelopeRmsDecibels (benchmark::State& state)
{
    Envelope envelope (10.0, 100.0, Envelope::rms, true, Envelope::reachOneOverE);
    envelope.prepare (48000.0);
    perSampleLoop (state, [&] (double x) { return envelope.process (x); });
}

void DynamicsCompressor (benchmark::State& state)
{
    Dynamics dynamics (Envelope (10.0, 100.0, Envelope::rms, true, Envelope::reachOneOverE), Dynamics::compressor, 4.0, -24.0, 6.0);
    dynamics.envelope.prepare (48000.0);
    // The envelope output feeds the gain computer, so this measures detection and gain together
    // for each sample.
    perSampleLoop (state, [&] (double x) { return dynamics.calculateGain (dynamics.envelope.process (x)); });
}

void SwellStage (benchmark::State& state)
{
    Swell swell;
    swell.prepare (48000.0);
    perSampleLoop (state, [&] (double x) { return swell.process (x); });
}

void ReverseStage (benchmark::State& state)
{
    Reverse reverse;
    reverse.prepare (48000.0, 2000.0);
    auto block = testSignal();
    for (auto _ : state)
    {
        // The stage works in place on whole blocks. The counter below still divides by samples, so
        // its result compares with the per-sample benchmarks.
        reverse.process (block.data(), blockSize, 19200);
        benchmark::DoNotOptimize (block.data());
    }
    state.counters["ns_per_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BiquadPeak);
BENCHMARK (LineReadInterpolatedAndWrite);
// BENCHMARK_CAPTURE registers Waveform once per shape, each entry passing its own shape argument.
BENCHMARK_CAPTURE (Waveform, triangle, LfoShape::triangle);
BENCHMARK_CAPTURE (Waveform, sine, LfoShape::sine);
BENCHMARK (QuadratureSine);
BENCHMARK (TapeModulation);
BENCHMARK (EnvelopeRmsDecibels);
BENCHMARK (DynamicsCompressor);
BENCHMARK (SwellStage);
BENCHMARK (ReverseStage);
