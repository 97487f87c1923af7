#pragma once

#include "Lettering.h"
#include "SvgPicture.h"

namespace artwork
{
// The product's logo: an arch mirrored in still water beside the name, with
// "DELAY · REVERB" under it. Light on dark.
SvgPicture drawLogo (const Lettering& lettering);
} // namespace artwork
