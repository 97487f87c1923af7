#pragma once

// Converts a rectangle of fractional pixels to whole pixels by rounding its
// edges, so that neighbouring rectangles share their edges exactly.

#include <juce_graphics/juce_graphics.h>

namespace mirevault
{

inline juce::Rectangle<int> roundedByEdges (float x, float y, float w, float h)
{
    const auto left = juce::roundToInt (x), top = juce::roundToInt (y);
    return { left, top, juce::roundToInt (x + w) - left, juce::roundToInt (y + h) - top };
}

inline juce::Rectangle<int> roundedByEdges (juce::Rectangle<float> r)
{
    return roundedByEdges (r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

} // namespace mirevault
