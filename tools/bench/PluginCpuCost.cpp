/*
 * Measures a plug-in's cost as process CPU seconds per second of audio. It first renders a warm-up
 * stretch, then renders the whole input a set number of times and keeps the fastest time. Each
 * render first copies the input into a reused work buffer, untimed, so every run processes the
 * same samples. The process CPU clock counts time on all of the process's threads, not wall time.
 */
#include "PluginCpuCost.h"

#include "PluginHost.h"

#include <ctime>
#include <limits>

namespace
{
double processCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
}

// Renders the first `numSamples` of the input through the plug-in and returns
// the CPU seconds that took; the copy into `work` is not timed.
double renderStart (juce::AudioProcessor& plugin, const juce::AudioBuffer<float>& input, int numSamples, int blockSize,
                    juce::AudioBuffer<float>& work)
{
    // The final flag avoids reallocating, so after the first call the buffer is only resized in
    // place.
    work.setSize (input.getNumChannels(), numSamples, false, false, true);
    for (int ch = 0; ch < input.getNumChannels(); ++ch)
        work.copyFrom (ch, 0, input, ch, 0, numSamples);

    const double start = processCpuSeconds();
    PluginHost::render (plugin, work, blockSize);
    return processCpuSeconds() - start;
}
} // namespace

double cpuSecondsPerAudioSecond (juce::AudioProcessor& plugin, const juce::AudioBuffer<float>& input,
                                 const CpuCostMeasurement& measurement)
{
    juce::AudioBuffer<float> work (input.getNumChannels(), input.getNumSamples());
    // Warm-up is capped at the input length, so a short input is simply rendered once in full.
    const int warmUpSamples = juce::jmin (input.getNumSamples(),
                                          juce::roundToInt (measurement.warmUpSeconds * measurement.sampleRate));
    renderStart (plugin, input, warmUpSamples, measurement.blockSize, work);

    // Starting at infinity lets the first run always count. With zero runs, the result stays
    // infinite.
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < measurement.runs; ++run)
        best = juce::jmin (best, renderStart (plugin, input, input.getNumSamples(), measurement.blockSize, work));

    // For example, a best of 0.1 s over 240000 samples at 48 kHz gives 0.1 × 48000 / 240000 =
    // 0.02.
    return best * measurement.sampleRate / input.getNumSamples();
}
