#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// How a plug-in's processing is timed.
struct CpuCostMeasurement
{
    double sampleRate;
    int blockSize;
    double warmUpSeconds; // processed before timing starts, untimed
    int runs;             // the cheapest run counts
};

// CPU seconds the plug-in spends per second of audio, from rendering `input`
// through it (in blocks, as a host does) after a warm-up; the best of a few
// runs. The whole process's CPU time is counted, so work a plug-in hands to
// threads of its own is included.
double cpuSecondsPerAudioSecond (juce::AudioProcessor& plugin, const juce::AudioBuffer<float>& input,
                                 const CpuCostMeasurement& measurement);
