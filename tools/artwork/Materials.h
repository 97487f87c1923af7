#pragma once

// Surfaces of the bitmap controls, all lit the same way: one soft light from
// the top left, so every control on a face agrees with its neighbours.

#include "Shapes.h"

namespace artwork
{
// Where the light comes from, as an angle clockwise from twelve o'clock.
constexpr float lightAngle = -0.8f;

// A shadow cast down and to the right of the shape.
void castShadow (juce::Graphics& g, const juce::Path& shape, float distance, float blur, float strength);

// A domed metal cap: bright where it faces the light, dark at the far rim.
void metalDome (juce::Graphics& g, Point centre, float radius, float brightness);

// A flat metal face with a brushed sheen running across it.
void metalFace (juce::Graphics& g, const juce::Path& face, Area bounds, float brightness);

// A hexagonal nut: bevels shaded by the way they face, flat top.
void hexNut (juce::Graphics& g, Point centre, float cornerRadius, float brightness);

// A dark, satin plastic dome (knob caps, push buttons).
void satinDome (juce::Graphics& g, Point centre, float radius, juce::Colour body);

// A thin bright rim where a round edge catches the light, dark on the far side.
void rimLight (juce::Graphics& g, Point centre, float innerRadius, float outerRadius, float strength);

// Light spilling out from a band, fading to nothing at outerRadius.
void halo (juce::Graphics& g, Point centre, float innerRadius, float outerRadius, juce::Colour colour, float strength);

// A colour made brighter (amount > 0) or darker (amount < 0), keeping its alpha.
juce::Colour shade (juce::Colour colour, float amount);
} // namespace artwork
