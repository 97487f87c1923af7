/*
 * Paints the lit surfaces other artwork builds on: steel domes and faces, hex nuts, satin plastic
 * domes, rim lights and halos, each as a gradient filled into a path on a juce::Graphics. All of
 * them take their highlight direction from lightAngle. litSide turns that angle into a gradient
 * centre, and facing turns it into a 0..1 level. metal maps such a level onto the three steel
 * palette colours, and shade then lifts or darkens the result. hexNut builds on castShadow and
 * metalFace, and metalDome ends with rimLight, so changing one of these changes the others' look.
 */
#include "Materials.h"

#include "Palette.h"
#include "Raster.h"

#include <cmath>

namespace artwork
{
juce::Colour shade (juce::Colour colour, float amount)
{
    // Positive amounts blend toward white and negative ones toward black, with the target given
    // the colour's own alpha so the result keeps it. For example, 0.2 moves a fifth of the way to
    // white, -0.55 moves 55% of the way to black, and 0 leaves the colour as it is.
    return amount >= 0 ? colour.interpolatedWith (juce::Colours::white.withAlpha (colour.getFloatAlpha()), amount)
                       : colour.interpolatedWith (juce::Colours::black.withAlpha (colour.getFloatAlpha()), -amount);
}

namespace
{
// How much a surface facing the given direction catches the light, 0..1.
float facing (float normalAngle)
{
    // A face pointing straight at the light gives 1, one pointing away gives 0, and one side-on
    // gives 0.5.
    return 0.5f + 0.5f * std::cos (normalAngle - lightAngle);
}

// The point on a circle nearest to the light.
Point litSide (Point centre, float radius)
{
    // Callers pass a fraction of the real radius, so the gradient centre sits part way toward the
    // lit rim rather than on it.
    return polar (centre, radius, lightAngle);
}

juce::Colour metal (float level, float brightness)
{
    // Levels 0..0.5 blend steelDark to steel, and 0.5..1 blend steel to steelBright. For example,
    // 0.72 lands 44% of the way from steel to steelBright, and 0.35 lands 70% of the way from
    // steelDark to steel.
    const auto base = level < 0.5f ? palette::steelDark.interpolatedWith (palette::steel, level * 2)
                                   : palette::steel.interpolatedWith (palette::steelBright, level * 2 - 1);
    // brightness is a shade amount, so negative values such as the screw's -0.15 darken the whole
    // range.
    return shade (base, brightness);
}
} // namespace

void castShadow (juce::Graphics& g, const juce::Path& shape, float distance, float blur, float strength)
{
    auto moved = shape;
    // The sideways offset is 0.45 of the drop, so a distance of 10 moves the shadow 4.5 right and
    // 10 down.
    moved.applyTransform (juce::AffineTransform::translation (0.45f * distance, distance));
    softFill (g, moved, blur, juce::Colours::black.withAlpha (strength));
}

void metalDome (juce::Graphics& g, Point centre, float radius, float brightness)
{
    const auto dome = circle (centre, radius);
    // The gradient spreads from a point 0.45 radius toward the light out to 1.5 radius, stepping
    // the steel level down from 1 to 0.1 so the far rim is darkest.
    g.setGradientFill (radial (litSide (centre, 0.45f * radius), 1.5f * radius,
                               { { 0.0, metal (1.0f, brightness) },
                                 { 0.35, metal (0.72f, brightness) },
                                 { 0.75, metal (0.35f, brightness) },
                                 { 1.0, metal (0.1f, brightness) } }));
    g.fillPath (dome);
    // The far rim darkens, the near one catches a line of light.
    rimLight (g, centre, radius * 0.94f, radius, 0.8f);
}

void metalFace (juce::Graphics& g, const juce::Path& face, Area bounds, float brightness)
{
    // The dip to 0.55 and rise to 0.62 between the 0.45 and 0.55 stops make the narrow diagonal
    // sheen band.
    g.setGradientFill (linear (bounds.getTopLeft(), bounds.getBottomRight(),
                               { { 0.0, metal (0.85f, brightness) },
                                 { 0.45, metal (0.55f, brightness) },
                                 { 0.55, metal (0.62f, brightness) },
                                 { 1.0, metal (0.25f, brightness) } }));
    g.fillPath (face);
}

void hexNut (juce::Graphics& g, Point centre, float cornerRadius, float brightness)
{
    constexpr int sides = 6;
    constexpr float firstCorner = juce::MathConstants<float>::pi / 6;
    const auto step = juce::MathConstants<float>::twoPi / sides;
    // The top face is 0.86 of the corner radius, and the ring between it and the outline is split
    // into one bevel per side.
    const auto topRadius = cornerRadius * 0.86f;

    const auto outline = polygon (centre, cornerRadius, sides, firstCorner);
    // The shadow goes down first so the bevels and top paint over it.
    castShadow (g, outline, cornerRadius * 0.08f, cornerRadius * 0.12f, 0.7f);

    for (int i = 0; i < sides; ++i)
    {
        // Each bevel spans one side, from corner a0 to a1 at step = π/3. It is shaded by facing at
        // the side's mid angle, so the side turned toward lightAngle is brightest.
        const auto a0 = firstCorner + step * (float) i, a1 = a0 + step;
        juce::Path bevel;
        bevel.startNewSubPath (polar (centre, cornerRadius, a0));
        bevel.lineTo (polar (centre, cornerRadius, a1));
        bevel.lineTo (polar (centre, topRadius, a1));
        bevel.lineTo (polar (centre, topRadius, a0));
        bevel.closeSubPath();
        g.setColour (metal (facing ((a0 + a1) / 2), brightness));
        g.fillPath (bevel);
    }

    const auto top = polygon (centre, topRadius, sides, firstCorner);
    // The top face is filled last, 0.08 darker, and covers the bevels' inner edges.
    metalFace (g, top, top.getBounds(), brightness - 0.08f);
}

void satinDome (juce::Graphics& g, Point centre, float radius, juce::Colour body)
{
    // The body colour sits at the middle stop. The centre, offset toward the light, is 16%
    // lighter, and the outer edge is 55% darker.
    g.setGradientFill (radial (litSide (centre, 0.5f * radius), 1.55f * radius,
                               { { 0.0, shade (body, 0.16f) },
                                 { 0.5, body },
                                 { 1.0, shade (body, -0.55f) } }));
    g.fillPath (circle (centre, radius));
}

void rimLight (juce::Graphics& g, Point centre, float innerRadius, float outerRadius, float strength)
{
    // The gradient runs from the outer rim on the light's side to the opposite rim. White fades
    // out by 0.4 and black begins at 0.6, leaving the middle fifth untouched, and strength scales
    // both alphas.
    const auto lit = litSide (centre, outerRadius), dark = polar (centre, outerRadius, lightAngle + juce::MathConstants<float>::pi);
    g.setGradientFill (linear (lit, dark,
                               { { 0.0, juce::Colours::white.withAlpha (0.55f * strength) },
                                 { 0.4, juce::Colours::white.withAlpha (0.0f) },
                                 { 0.6, juce::Colours::black.withAlpha (0.0f) },
                                 { 1.0, juce::Colours::black.withAlpha (0.6f * strength) } }));
    g.fillPath (ring (centre, innerRadius, outerRadius));
}

void halo (juce::Graphics& g, Point centre, float innerRadius, float outerRadius, juce::Colour colour, float strength)
{
    // start is the inner radius as a fraction of the outer. With inner 30 and outer 60 the stops
    // fall at 0.49, 0.5, 0.675 and 1, so the band peaks at its inner edge and fades outward.
    const auto start = (double) (innerRadius / outerRadius);
    g.setGradientFill (radial (centre, outerRadius,
                               { { 0.0, colour.withAlpha (0.0f) },
                                 { start * 0.98, colour.withAlpha (0.0f) },
                                 { start, colour.withAlpha (0.75f * strength) },
                                 { start + (1 - start) * 0.35, colour.withAlpha (0.28f * strength) },
                                 { 1.0, colour.withAlpha (0.0f) } }));
    g.fillPath (circle (centre, outerRadius));
}
} // namespace artwork
