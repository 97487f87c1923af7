#pragma once

// What the two faces have in common: the powder-coated plate, screws, the
// recessed seats controls stand in, wells, jack nuts and printed legends.

#include "Lettering.h"
#include "Shapes.h"
#include "editor/PanelLayout.h"

namespace artwork
{
// A layout rectangle as an area.
Area areaOf (const mirevault::layout::Rect& rect);

// The face: broad, soft light from the top left over a dark plate, with a
// bevelled edge all round.
void paintPlate (juce::Graphics& g, Area face, float cornerRadius, float bevel);

// A recessed round seat a control stands in: dark, its far rim catching light.
void roundSeat (juce::Graphics& g, Point centre, float radius);

// A recessed rounded box: a well for a row of controls or a button.
void well (juce::Graphics& g, Area area, float cornerRadius, float depth);

// A raised, slightly lighter printed cell with a soft edge.
void cell (juce::Graphics& g, Area area, float cornerRadius);

// A panel screw with its slot at the given angle.
void screw (juce::Graphics& g, Point centre, float radius, float slotAngle);

// A jack socket's nut and opening, seen from the front.
void jackSocket (juce::Graphics& g, Point centre, float radius);

// Printed lettering in a colour.
void print (juce::Graphics& g, const juce::Path& lettering, juce::Colour colour);
} // namespace artwork
