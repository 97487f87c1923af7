#pragma once

// Each family of numbered pictures adds its members to the catalogue.

#include "Catalogue.h"
#include "Lettering.h"

namespace artwork
{
void addKnobs (Catalogue& catalogue);
void addFootswitches (Catalogue& catalogue);
void addLeds (Catalogue& catalogue);
void addRackBypass (Catalogue& catalogue);
void addSlideSwitches (Catalogue& catalogue);
void addIcons (Catalogue& catalogue);
void addPills (Catalogue& catalogue, const Lettering& lettering);
void addNotes (Catalogue& catalogue, const Lettering& lettering);
void addRing (Catalogue& catalogue);
} // namespace artwork
