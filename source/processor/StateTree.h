#pragma once

// The state tree the plug-in keeps from a read state, in the one form it
// saves: each parameter once, in byte order of its ID, and the editor's
// settings. Whatever else the state held is dropped and never written back.

#include "processor/StateXmlReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace mirevault
{

// Nothing when the root is not rootType (in any case). Otherwise a tree of
// type rootType holding:
// - a PARAM child for every parameter of `parameters`, with its stored value
//   held to what the parameter can take; a parameter stored more than once
//   takes its last value, and one whose value is missing or not a number
//   keeps its current value;
// - the "editor" and "editorSize" children, in the order stored, with those
//   of their properties that are whole numbers; a child stored more than once
//   keeps its last properties.
std::optional<juce::ValueTree> stateTreeFrom (const StoredDocument& document, const juce::Identifier& rootType,
                                              const juce::AudioProcessorValueTreeState& parameters);

} // namespace mirevault
