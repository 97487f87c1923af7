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
    : rackBackground (decoded (assets::editor::rackBackground)),
      pedalBackground (decoded (assets::editor::pedalBackground)),
      rackAspectRatio (assets::aspectRatioOf (rackBackground.getSource(),
                                              assets::editor::rackWidth / assets::editor::rackHeight)),
      pedalAspectRatio (assets::aspectRatioOf (pedalBackground.getSource(),
                                               assets::editor::pedalWidth / assets::editor::pedalHeight)),
      largeKnob (assets::loadImage (assets::largeKnobNumber)),
      largeOverlay (assets::loadImage (assets::largeOverlayNumber)),
      smallKnob (assets::loadImage (assets::smallKnobNumber)),
      smallOverlay (assets::loadImage (assets::smallOverlayNumber))
{
}

} // namespace mirevault
