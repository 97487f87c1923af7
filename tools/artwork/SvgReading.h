#pragma once

// Reading the written vector pictures back through JUCE's own SVG parser, as
// the editor will.

#include <juce_gui_basics/juce_gui_basics.h>

namespace artwork
{
std::unique_ptr<juce::Drawable> readSvg (const juce::File& file);

// Empty if the file parses and its bounds are exactly its viewBox, else what is wrong.
juce::String checkSvgBounds (const juce::File& file, juce::Rectangle<float> viewBox);
} // namespace artwork
