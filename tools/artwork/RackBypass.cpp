// The rack's bypass buttons: a square cap in a metal bezel, with a light bar
// across its top that is lit while the effect is on.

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

// The three flags of one bypass-button picture: on lights the bar, over brightens the cap and
// rings it, and pressed shrinks, lowers and darkens the cap.
struct Look
{
    bool on = false;
    bool over = false;
    bool pressed = false;
};

// Every size is a share of the side s, so the drawing follows assets::size::rackBypass. Fills are
// layered from back to front, each covering the ones before it: shadow, bezel, well, cap, edge
// frame, hover ring, bar socket, bar.
juce::Image drawBypass (const Look& look)
{
    const auto size = (int) assets::size::rackBypass;
    auto image = canvas (size, size);
    juce::Graphics g (image);
    const auto s = (float) size;
    const Point c (s / 2, s / 2);
    // Squares are centred on the picture: with s = 100, square (0.88) spans 6 to 94.
    auto square = [&] (float share) { return Area (share * s, share * s).withCentre (c); };

    // Bezel and the well the cap moves in.
    const auto bezel = square (0.88f), well = square (0.74f);
    castShadow (g, roundedBox (bezel, 0.11f * s), 0.02f * s, 0.035f * s, 0.8f);
    metalFace (g, roundedBox (bezel, 0.11f * s), bezel, -0.08f);
    g.setGradientFill (linear (well.getTopLeft(), well.getBottomLeft(),
                               { { 0.0, juce::Colours::black }, { 1.0, palette::recess } }));
    g.fillPath (roundedBox (well, 0.07f * s));

    // Cap: pushed in, it shrinks a little, drops and darkens.
    auto cap = square (look.pressed ? 0.655f : 0.68f).translated (0, look.pressed ? 0.012f * s : 0.0f);
    const auto capPath = roundedBox (cap, 0.06f * s);
    castShadow (g, capPath, (look.pressed ? 0.006f : 0.018f) * s, 0.025f * s, 0.9f);
    // Pressed takes precedence over over when choosing the cap's shade.
    const auto body = shade (palette::panelLight, look.pressed ? -0.35f : (look.over ? 0.12f : 0.0f));
    g.setGradientFill (linear (cap.getTopLeft(), cap.getBottomRight(),
                               { { 0.0, shade (body, 0.18f) }, { 0.5, body }, { 1.0, shade (body, -0.45f) } }));
    g.fillPath (capPath);
    g.setGradientFill (linear (cap.getTopLeft(), cap.getBottomLeft(),
                               { { 0.0, juce::Colours::white.withAlpha (0.35f) },
                                 { 0.06, juce::Colours::white.withAlpha (0.0f) },
                                 { 0.94, juce::Colours::black.withAlpha (0.0f) },
                                 { 1.0, juce::Colours::black.withAlpha (0.5f) } }));
    // The frame's gradient shows only in the top and bottom 6% of the cap, lighting the upper edge
    // and darkening the lower one.
    g.fillPath (roundedFrame (cap, 0.06f * s, 0.018f * s));
    if (look.over)
    {
        g.setColour (palette::light.withAlpha (0.85f));
        g.fillPath (roundedFrame (cap.expanded (0.012f * s), 0.07f * s, 0.014f * s));
    }

    // Light bar.
    const auto bar = Area (0.36f * s, 0.075f * s).withCentre ({ c.x, cap.getY() + 0.16f * s });
    g.setColour (palette::recess);
    // The socket is 0.012 s larger than the bar, leaving a dark rim round it in both states.
    g.fillPath (roundedBox (bar.expanded (0.012f * s), 0.05f * s));
    if (look.on)
    {
        // The glow is drawn before the solid bar so that its halo shows around the bar.
        softFill (g, roundedBox (bar, 0.04f * s), 0.06f * s, palette::accentLit.withAlpha (0.8f));
        g.setGradientFill (linear (bar.getTopLeft(), bar.getBottomLeft(),
                                   { { 0.0, shade (palette::accentLit, 0.6f) },
                                     { 0.5, palette::accentLit },
                                     { 1.0, shade (palette::accentLit, -0.2f) } }));
    }
    else
    {
        g.setColour (palette::panelDeep);
    }
    // One fill serves both states, using the gradient or the flat colour set above.
    g.fillPath (roundedBox (bar, 0.04f * s));
    return image;
}
} // namespace

void addRackBypass (Catalogue& catalogue)
{
    struct Entry
    {
        int number;
        Look look;
    };
    // There is no entry with both on and pressed, so five pictures are drawn.
    const Entry entries[] {
        { 148, { false, false, false } }, { 149, { false, true, false } }, { 147, { false, false, true } },
        { 150, { true, false, false } },  { 151, { true, true, false } },
    };
    for (const auto& entry : entries)
        catalogue.add (entry.number, drawBypass (entry.look));
}
} // namespace artwork
