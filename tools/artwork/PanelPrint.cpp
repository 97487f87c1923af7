/*
 * Paints the pieces both faces share: the plate, recessed seats, wells, raised cells, screws, jack
 * sockets and printed lettering. Each piece is drawn straight into a juce::Graphics, layer on
 * layer. Each function lays a base fill first and then light and shadow overlays over the same
 * path, so later layers only tint earlier ones. screw and jackSocket combine roundSeat with the
 * metal pieces from Materials. areaOf turns the editor's layout rectangles into the Area these
 * functions take, so the printed parts line up with the controls.
 */
#include "PanelPrint.h"

#include "Materials.h"
#include "Palette.h"

namespace artwork
{
Area areaOf (const mirevault::layout::Rect& rect)
{
    // The fields are copied one for one, so the area is in the same coordinates as the layout.
    return { rect.x, rect.y, rect.w, rect.h };
}

void paintPlate (juce::Graphics& g, Area face, float cornerRadius, float bevel)
{
    const auto plate = roundedBox (face, cornerRadius);
    // The base fill runs from panel 6% lighter at the top to 30% darker at the bottom.
    g.setGradientFill (linear (face.getTopLeft(), face.getBottomLeft(),
                               { { 0.0, shade (palette::panel, 0.06f) }, { 1.0, shade (palette::panel, -0.3f) } }));
    g.fillPath (plate);

    // A wide, soft sheen from the top left and darker corners far from it.
    const auto reach = face.getWidth() * 0.75f;
    // The sheen is centred 18% across and 10% down from the top left and reaches three quarters of
    // the width. At only 7% white it tints rather than lights.
    g.setGradientFill (radial (face.getTopLeft().translated (face.getWidth() * 0.18f, face.getHeight() * 0.1f), reach,
                               { { 0.0, juce::Colours::white.withAlpha (0.07f) },
                                 { 1.0, juce::Colours::white.withAlpha (0.0f) } }));
    g.fillPath (plate);
    // The vignette is clear out to 60% of a radius of 0.8 widths, then darkens to 35% black, so
    // the corners fall off.
    g.setGradientFill (radial (face.getCentre(), face.getWidth() * 0.8f,
                               { { 0.0, juce::Colours::black.withAlpha (0.0f) },
                                 { 0.6, juce::Colours::black.withAlpha (0.0f) },
                                 { 1.0, juce::Colours::black.withAlpha (0.35f) } }));
    g.fillPath (plate);

    // The rounded edge: lit along the top, shaded along the bottom.
    g.setGradientFill (linear (face.getTopLeft(), face.getBottomLeft(),
                               { { 0.0, juce::Colours::white.withAlpha (0.22f) },
                                 { 0.03, juce::Colours::white.withAlpha (0.05f) },
                                 { 0.97, juce::Colours::black.withAlpha (0.2f) },
                                 { 1.0, juce::Colours::black.withAlpha (0.55f) } }));
    // The edge gradient spans the whole face height, so only the frame's top band meets the bright
    // 0–3% stops and only its bottom band the dark 97–100% stops.
    g.fillPath (roundedFrame (face, cornerRadius, bevel));
}

void roundSeat (juce::Graphics& g, Point centre, float radius)
{
    // The seat is flat recess black out to 80% of the radius, then lightens toward panelDeep at
    // the rim.
    g.setGradientFill (radial (centre, radius, { { 0.0, palette::recess }, { 0.8, palette::recess }, { 1.0, palette::panelDeep } }));
    g.fillPath (circle (centre, radius));
    // A recess is shaded on the near (lit) rim and lit on the far one.
    g.setGradientFill (linear (polar (centre, radius, lightAngle), polar (centre, radius, lightAngle + juce::MathConstants<float>::pi),
                               { { 0.0, juce::Colours::black.withAlpha (0.6f) },
                                 { 0.5, juce::Colours::black.withAlpha (0.0f) },
                                 { 1.0, juce::Colours::white.withAlpha (0.2f) } }));
    // Only the outer 7% ring takes this gradient: black on the rim toward the light, white on the
    // far rim, which is the opposite of rimLight because the seat is sunk.
    g.fillPath (ring (centre, radius * 0.93f, radius));
}

void well (juce::Graphics& g, Area area, float cornerRadius, float depth)
{
    const auto box = roundedBox (area, cornerRadius);
    g.setColour (shade (palette::panelDeep, -0.2f));
    g.fillPath (box);
    // The upper lip throws a shadow into the well.
    const auto shadowDepth = juce::jmin (area.getHeight() * 0.5f, depth * 4);
    // The shadow reaches four times depth, capped at half the height. For example, an area 40 high
    // with depth 14 gives min(20, 56) = 20.
    g.setGradientFill (linear (area.getTopLeft(), area.getTopLeft().translated (0, shadowDepth),
                               { { 0.0, juce::Colours::black.withAlpha (0.75f) }, { 1.0, juce::Colours::black.withAlpha (0.0f) } }));
    g.fillPath (box);
    // The frame darkens from the top to halfway, and only the bottom 4% picks up a light lip.
    g.setGradientFill (linear (area.getTopLeft(), area.getBottomLeft(),
                               { { 0.0, juce::Colours::black.withAlpha (0.5f) },
                                 { 0.5, juce::Colours::black.withAlpha (0.0f) },
                                 { 0.96, juce::Colours::white.withAlpha (0.0f) },
                                 { 1.0, juce::Colours::white.withAlpha (0.16f) } }));
    // The frame is 0.3 of depth wide, so depth 14 gives 4.2.
    g.fillPath (roundedFrame (area, cornerRadius, depth * 0.3f));
}

void cell (juce::Graphics& g, Area area, float cornerRadius)
{
    const auto box = roundedBox (area, cornerRadius);
    // The shadow comes before the box so the box covers its inner part. Corner radius 54 gives a
    // 5.4 drop and 18.9 blur.
    castShadow (g, box, cornerRadius * 0.1f, cornerRadius * 0.35f, 0.35f);
    g.setGradientFill (linear (area.getTopLeft(), area.getBottomLeft(),
                               { { 0.0, shade (palette::panel, 0.1f) }, { 1.0, shade (palette::panel, -0.05f) } }));
    g.fillPath (box);
    g.setGradientFill (linear (area.getTopLeft(), area.getBottomLeft(),
                               { { 0.0, juce::Colours::white.withAlpha (0.16f) },
                                 { 0.1, juce::Colours::white.withAlpha (0.04f) },
                                 { 1.0, juce::Colours::black.withAlpha (0.25f) } }));
    // The edge band is a fixed 4 units wide whatever the cell's size.
    g.fillPath (roundedFrame (area, cornerRadius, 4.0f));
}

void screw (juce::Graphics& g, Point centre, float radius, float slotAngle)
{
    // The seat is 15% wider than the head, so a dark ring shows round it.
    roundSeat (g, centre, radius * 1.15f);
    castShadow (g, circle (centre, radius), radius * 0.06f, radius * 0.12f, 0.6f);
    metalDome (g, centre, radius, -0.15f);
    juce::Path slot;
    // The slot is built centred on the origin, so the rotation turns it about its own middle
    // before translated moves it onto the screw.
    slot.addRoundedRectangle (-radius * 0.72f, -radius * 0.11f, radius * 1.44f, radius * 0.22f, radius * 0.05f);
    slot.applyTransform (juce::AffineTransform::rotation (slotAngle).translated (centre));
    g.setColour (palette::recess);
    g.fillPath (slot);
}

void jackSocket (juce::Graphics& g, Point centre, float radius)
{
    // The seat reaches 8% beyond the nut's corners.
    roundSeat (g, centre, radius * 1.08f);
    hexNut (g, centre, radius, -0.12f);
    g.setColour (palette::recess);
    // The opening is layered inward: a recess disc at half the radius, a rim light just outside it
    // over the nut top, then a black core at 0.3 of the radius.
    g.fillPath (circle (centre, radius * 0.5f));
    rimLight (g, centre, radius * 0.5f, radius * 0.58f, 0.9f);
    g.setColour (juce::Colours::black);
    g.fillPath (circle (centre, radius * 0.3f));
}

void print (juce::Graphics& g, const juce::Path& lettering, juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (lettering);
}
} // namespace artwork
