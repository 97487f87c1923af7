#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A few seconds of plucked notes and a drum hit followed by silence, so that
// echoes and reverb tails can be heard. Stereo, deterministic.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate);
