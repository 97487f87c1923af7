#pragma once

#include "Lettering.h"

namespace artwork
{
// The two faces the editor draws its controls on, full size.
juce::Image drawPedalBackground (const Lettering& lettering);
juce::Image drawRackBackground (const Lettering& lettering);
} // namespace artwork
