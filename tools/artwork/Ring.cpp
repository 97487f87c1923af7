// The rack knob's value ring: twenty chunky segments on a 300° arc round the
// knob, lit in the accent from seven o'clock clockwise, on a dark track.

#include "Families.h"
#include "Palette.h"
#include "Shapes.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;

constexpr int segments = 20;
constexpr float sweep = 300.0f / 360.0f * juce::MathConstants<float>::twoPi;
constexpr float start = -sweep / 2;
// The ring's outer edge touches the sides of the viewBox; the inner edge
// clears the knob's skirt.
constexpr float outerRadius = assets::size::ringCentre - 0.006f;
constexpr float innerRadius = 17.9f;
constexpr float trackInset = 0.45f;
constexpr float gap = 0.055f; // between segments, radians

SvgPicture drawRing (int lit)
{
    SvgPicture picture (assets::size::ringWidth, assets::size::ringHeight);
    const Point c (assets::size::ringCentre, assets::size::ringCentre);

    picture.fill (bandSector (c, innerRadius - trackInset, outerRadius, start - 0.02f, start + sweep + 0.02f),
                  juce::FillType (palette::recess.withAlpha (0.85f)));

    const auto step = sweep / segments;
    for (int i = 0; i < segments; ++i)
    {
        const auto from = start + step * (float) i + gap / 2, to = from + step - gap;
        const auto segment = bandSector (c, innerRadius, outerRadius - trackInset, from, to);
        if (i < lit)
            picture.fill (segment, radial (c, outerRadius, { { 0.0, palette::accent },
                                                              { innerRadius / outerRadius, palette::accent },
                                                              { 1.0, palette::accentLit } }));
        else
            picture.fill (segment, juce::FillType (palette::bodyEdge));
    }

    // Small end marks under the two ends of the arc.
    for (const auto end : { start, start + sweep })
        picture.fill (circle (polar (c, outerRadius - 1.5f, end + (end < 0 ? -0.16f : 0.16f)), 1.1f),
                      juce::FillType (palette::grey));
    return picture;
}
} // namespace

void addRing (Catalogue& catalogue)
{
    for (int step = 0; step < assets::ring::steps; ++step)
        catalogue.add (assets::ring::firstNumber + step, drawRing (step));
}
} // namespace artwork
