// The LEDs: a domed lens in a metal bezel. One dark lens serves every off
// state; lit lenses glow past the bezel.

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

struct Look
{
    juce::Colour colour;
    float light = 0.0f; // 0 off, 1 fully lit
    bool over = false;  // pointer over the LED: a bright rim, and a hint of colour when unlit
};

// Radii as shares of the picture.
constexpr float bezelShare = 0.31f;
constexpr float lensShare = 0.235f;

juce::Image drawLed (const Look& look)
{
    const auto size = (int) assets::size::footswitch;
    auto image = canvas (size, size);
    juce::Graphics g (image);
    const auto s = (float) size;
    const Point c (s / 2, s / 2);
    const auto bezel = bezelShare * s, lens = lensShare * s;

    if (look.light > 0)
        halo (g, c, 0.9f * bezel, 0.5f * s, look.colour, look.light);

    castShadow (g, circle (c, bezel), 0.02f * s, 0.03f * s, 0.7f);
    metalDome (g, c, bezel, -0.1f);
    g.setColour (palette::recess);
    g.fillPath (circle (c, lens + 0.018f * s));

    // The lens: smoked glass, or a hot centre fading to the colour.
    const auto lit = look.light;
    const auto unlit = look.over ? palette::panel.interpolatedWith (look.colour, 0.28f) : palette::panel;
    const auto centre = unlit.interpolatedWith (shade (look.colour, 0.7f), lit);
    const auto middle = unlit.interpolatedWith (shade (look.colour, 0.15f), lit);
    const auto edge = palette::recess.interpolatedWith (shade (look.colour, -0.35f), lit);
    g.setGradientFill (radial (c, lens, { { 0.0, centre }, { 0.55, middle }, { 1.0, edge } }));
    g.fillPath (circle (c, lens));

    if (look.over)
    {
        g.setColour (palette::light.withAlpha (0.9f));
        g.fillPath (ring (c, bezel - 0.018f * s, bezel));
        g.fillPath (ring (c, lens, lens + 0.014f * s));
    }

    // A window reflection high on the dome.
    juce::Path reflection;
    reflection.addEllipse (-0.55f * lens, -0.3f * lens, 1.1f * lens, 0.6f * lens);
    reflection.applyTransform (juce::AffineTransform::rotation (-0.6f).translated (c.translated (-0.32f * lens, -0.42f * lens)));
    g.setGradientFill (linear (c.translated (0, -lens), c, { { 0.0, juce::Colours::white.withAlpha (0.55f) },
                                                               { 1.0, juce::Colours::white.withAlpha (0.0f) } }));
    g.fillPath (reflection);
    return image;
}
} // namespace

void addLeds (Catalogue& catalogue)
{
    struct Entry
    {
        int number;
        Look look;
    };
    const auto program = palette::accentLit, delay = palette::delayLit, reverb = palette::reverbLit;
    constexpr float full = 1.0f, pressed = 0.6f;
    const Entry entries[] {
        { 135, { program, 0, false } },
        { 137, { program, full, false } }, { 138, { program, 0, true } }, { 132, { program, full, true } },
        { 136, { program, pressed, false } },
        { 130, { delay, full, false } },   { 131, { delay, 0, true } },   { 133, { delay, full, true } },
        { 129, { delay, pressed, false } },
        { 140, { reverb, full, false } },  { 141, { reverb, 0, true } },  { 134, { reverb, full, true } },
        { 139, { reverb, pressed, false } },
    };
    for (const auto& entry : entries)
        catalogue.add (entry.number, drawLed (entry.look));
}
} // namespace artwork
