#pragma once

// The editor's large pictures, decoded once per process and shared by every
// open editor: the two panel backgrounds (with their halved copies) and the
// knob pictures.

#include "look/ResizedImage.h"

namespace mirevault
{

struct EditorArtwork
{
    EditorArtwork();

    ResizablePicture rackBackground, pedalBackground;
    float rackAspectRatio, pedalAspectRatio;
    juce::Image largeKnob, largeOverlay, smallKnob, smallOverlay;
};

} // namespace mirevault
