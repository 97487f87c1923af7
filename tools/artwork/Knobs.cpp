// The two knobs: a static body lit from the top left, rotationally plain so
// it looks right at any angle, and a separate pointer the editor turns.

#include "Families.h"
#include "Materials.h"
#include "Palette.h"
#include "Raster.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;

// Radii as shares of the skirt's radius.
constexpr float capShare = 0.8f;
constexpr float faceShare = 0.72f;

juce::Image drawBody (int size, float skirtRadius)
{
    auto image = canvas (size, size);
    juce::Graphics g (image);
    const Point c ((float) size / 2, (float) size / 2);
    const auto r = skirtRadius;

    // Skirt: a dark flared base with a bevelled upper edge and one groove.
    castShadow (g, circle (c, r), 0.07f * r, 0.12f * r, 0.8f);
    g.setGradientFill (diagonal (Area (c.x - r, c.y - r, 2 * r, 2 * r), palette::bodyEdge, palette::recess));
    g.fillPath (circle (c, r));
    rimLight (g, c, 0.9f * r, r, 0.7f);
    g.setColour (palette::recess.withAlpha (0.9f));
    g.fillPath (ring (c, 0.875f * r, 0.89f * r));

    // Cap: a satin cylinder standing on the skirt, with a shallow dished top.
    const auto cap = capShare * r, face = faceShare * r;
    castShadow (g, circle (c, cap), 0.035f * r, 0.06f * r, 0.75f);
    satinDome (g, c, cap, palette::panelLight);
    rimLight (g, c, 0.965f * cap, cap, 1.0f);
    g.setGradientFill (radial (polar (c, 0.3f * face, lightAngle + juce::MathConstants<float>::pi), 1.4f * face,
                               { { 0.0, shade (palette::panel, 0.06f) }, { 1.0, palette::panelDeep } }));
    g.fillPath (circle (c, face));
    // A dish is lit on its far edge and shaded on the near one.
    g.setGradientFill (linear (polar (c, face, lightAngle), polar (c, face, lightAngle + juce::MathConstants<float>::pi),
                               { { 0.0, juce::Colours::black.withAlpha (0.45f) },
                                 { 0.5, juce::Colours::black.withAlpha (0.0f) },
                                 { 1.0, juce::Colours::white.withAlpha (0.22f) } }));
    g.fillPath (ring (c, 0.975f * face, face));
    return image;
}

juce::Image drawPointer (int size, float skirtRadius)
{
    auto image = canvas (size, size);
    juce::Graphics g (image);
    const Point c ((float) size / 2, (float) size / 2);
    const auto r = skirtRadius, width = 0.085f * r;

    juce::Path line;
    line.addRoundedRectangle (c.x - width / 2, c.y - 0.68f * r, width, 0.5f * r, width / 2);
    // A dark outline that does not depend on the angle keeps the line crisp.
    softFill (g, line, 0.05f * r, juce::Colours::black.withAlpha (0.8f));
    g.setColour (palette::light.brighter (0.15f));
    g.fillPath (line);
    return image;
}
} // namespace

void addKnobs (Catalogue& catalogue)
{
    struct Knob
    {
        int body, pointer;
        float size;
        float skirtShare; // skirt diameter as a share of the picture
    };
    // The program knob sits inside its LED circle, the small knob inside the
    // rack's value ring: their skirts stay inside 0.72 and 0.62 of the picture.
    for (const auto& knob : { Knob { assets::largeKnobNumber, assets::largeOverlayNumber, assets::size::largeKnob, 0.70f },
                              Knob { assets::smallKnobNumber, assets::smallOverlayNumber, assets::size::smallKnob, 0.60f } })
    {
        const auto size = (int) knob.size;
        const auto radius = knob.skirtShare * knob.size / 2;
        catalogue.add (knob.body, drawBody (size, radius));
        catalogue.add (knob.pointer, drawPointer (size, radius));
    }
}
} // namespace artwork
