#pragma once

#include "PluginHost.h"

#include <gtest/gtest.h>

#include <memory>

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// The built VST3 bundle, loaded from disk and prepared as a host would.
inline std::unique_ptr<juce::AudioPluginInstance> load()
{
    juce::String error;
    auto plugin = PluginHost::loadVst3 (juce::File (MIREVAULT_BUILT_VST3), sampleRate, blockSize, error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}
