#pragma once

#include "Lettering.h"

namespace artwork
{
// One picture of everything written to the folder: every numbered asset in a
// labelled cell on a checker, then the logo and the two faces, small.
bool writeContactSheet (const juce::File& folder, const Lettering& lettering);

// Draws a written picture (PNG, JPEG or SVG) fitted and centred in the area.
void drawPicture (juce::Graphics& g, const juce::File& file, juce::Rectangle<float> area);
} // namespace artwork
