#pragma once

// Small geometric building blocks shared by the bitmap and vector pictures.
// Angles run clockwise from twelve o'clock, in radians, as juce::Path does.

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
using Point = juce::Point<float>;
using Area = juce::Rectangle<float>;

Point polar (Point centre, float radius, float angle);
juce::Path circle (Point centre, float radius);
// A band between two radii; filled with the even-odd rule.
juce::Path ring (Point centre, float innerRadius, float outerRadius);
// A piece of a band between two angles.
juce::Path bandSector (Point centre, float innerRadius, float outerRadius, float fromAngle, float toAngle);
juce::Path roundedBox (Area area, float cornerRadius);
// The band between a rounded box and the same box shrunk by width; even-odd.
juce::Path roundedFrame (Area area, float cornerRadius, float width);
// A regular polygon with a corner at the given angle.
juce::Path polygon (Point centre, float radius, int corners, float firstCornerAngle);
// The path moved so that its bounds are centred on the point.
juce::Path centredOn (juce::Path path, Point centre);

// A gradient between two points; stops are (position, colour) pairs.
juce::ColourGradient linear (Point from, Point to, std::initializer_list<std::pair<double, juce::Colour>> stops);
juce::ColourGradient radial (Point centre, float radius, std::initializer_list<std::pair<double, juce::Colour>> stops);
// Top-left light falling across an area: from lit to shaded along the diagonal.
juce::ColourGradient diagonal (Area area, juce::Colour lit, juce::Colour shaded);
} // namespace artwork
