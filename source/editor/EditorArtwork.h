#pragma once

// The editor's large pictures, decoded once per process and shared by every
// open editor: the two panel backgrounds (with their halved copies) and the
// knob pictures.

#include "look/ResizedImage.h"

#include <optional>

namespace mirevault
{

class EditorArtwork
{
public:
    EditorArtwork();

    // A theme's background, decoded the first time that theme is shown.
    ResizablePicture& background (bool pedal);

    // Width over height of a theme's background; the artwork's own ratio
    // should the picture not decode.
    float aspectRatio (bool pedal);

    juce::Image largeKnob, largeOverlay, smallKnob, smallOverlay;

private:
    std::optional<ResizablePicture> rackBackground, pedalBackground;
};

} // namespace mirevault
