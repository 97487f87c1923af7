/*
 * Loads the knob pictures on construction and each theme's background on first request. The
 * background is kept in an optional member, so the returned reference lasts as long as the object.
 */
#include "editor/EditorArtwork.h"

#include "look/AssetCatalogue.h"
#include "look/AssetTable.h"

namespace mirevault
{
namespace
{
juce::Image decoded (const char* file)
{
    return assets::loadImage (assets::findFile (file));
}
} // namespace

EditorArtwork::EditorArtwork()
    : largeKnob (assets::loadImage (assets::largeKnobNumber)),
      largeOverlay (assets::loadImage (assets::largeOverlayNumber)),
      smallKnob (assets::loadImage (assets::smallKnobNumber)),
      smallOverlay (assets::loadImage (assets::smallOverlayNumber))
{
}

ResizablePicture& EditorArtwork::background (bool pedal)
{
    auto& picture = pedal ? pedalBackground : rackBackground;
    if (! picture.has_value())
        picture.emplace (decoded (pedal ? assets::editor::pedalBackground : assets::editor::rackBackground));
    return *picture;
}

float EditorArtwork::aspectRatio (bool pedal)
{
    const auto designed = pedal ? assets::editor::pedalWidth / assets::editor::pedalHeight
                                : assets::editor::rackWidth / assets::editor::rackHeight;
    // Asking for the ratio decodes the theme's background if it has not been decoded yet; the
    // designed width over height is passed along with the picture.
    return assets::aspectRatioOf (background (pedal).getSource(), designed);
}

} // namespace mirevault
