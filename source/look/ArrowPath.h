#pragma once

// The interface's arrow, pointing right: the printed pills and the drawn
// arrows of captions share it, so every arrow looks alike.

#include <juce_graphics/juce_graphics.h>

namespace mirevault
{

// The arrow's shaft runs from x0 to x1 on the line y, thickness thick; its
// head is 2.2 thicknesses long and wide each side.
inline juce::Path rightArrowPath (float x0, float x1, float y, float thickness)
{
    const auto head = 2.2f * thickness;
    juce::Path path;
    path.startNewSubPath (x0, y - thickness / 2);
    path.lineTo (x1 - head, y - thickness / 2);
    path.lineTo (x1 - head, y - head);
    path.lineTo (x1, y);
    path.lineTo (x1 - head, y + head);
    path.lineTo (x1 - head, y + thickness / 2);
    path.lineTo (x0, y + thickness / 2);
    path.closeSubPath();
    return path;
}

} // namespace mirevault
