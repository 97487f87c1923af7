#pragma once

// Bitmap helpers: canvases, soft shadows and glows of any shape, clean
// downscaling for previews, and the two file formats.

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
// A transparent ARGB canvas.
juce::Image canvas (int width, int height);

// Fills the path's silhouette blurred by about blurRadius pixels. Any shape,
// at a cost independent of the blur radius.
void softFill (juce::Graphics& g, const juce::Path& path, float blurRadius, juce::Colour colour);

// The image scaled to the size, averaging the pixels it drops.
juce::Image downscaled (const juce::Image& image, int width, int height);

bool writePng (const juce::Image& image, const juce::File& file);
bool writeJpeg (const juce::Image& image, const juce::File& file);
} // namespace artwork
