#pragma once

#include "Lettering.h"

namespace artwork
{
// The two faces composed from the written pictures as a user will see them at
// 800 pixels wide, with stand-in captions where the editor writes its own:
// preview_pedal.png and preview_rack.png.
bool writePreviews (const juce::File& folder, const Lettering& lettering);
} // namespace artwork
