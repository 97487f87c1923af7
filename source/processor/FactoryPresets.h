#pragma once

#include "ParameterTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// A complete setting shipped with the plug-in: every parameter's value.
struct FactoryPreset
{
    juce::String name, category, purpose;
    std::array<float, numParameters> values; // in parameterTable() order
};

// Reads presets from their file: each starts from every parameter's default
// and takes the values it lists, written as hosts show them. What cannot be
// read (an unknown ID, a value no parameter reads) is left out and named in
// `problems`.
std::vector<FactoryPreset> readFactoryPresets (const juce::String& xml, juce::StringArray& problems);

// The preset file built into the plug-in, as written.
juce::String factoryPresetFile();

// The presets built into the plug-in, read once.
const std::vector<FactoryPreset>& factoryPresets();
