// The pedal's stomp switches: a round metal cap on a collar and hex nut. When
// an effect is on, the collar lights up and throws a halo round the nut. Also
// the small preset push button, built from the same parts.

#include "Families.h"
#include "Materials.h"
#include "Palette.h"
#include "Raster.h"
#include "look/AssetTable.h"

#include <optional>

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;

struct Look
{
    std::optional<juce::Colour> lit; // colour of the lit collar, if on
    bool over = false;
    bool pressed = false;
};

// Radii as shares of the picture.
constexpr float nutShare = 0.36f;
constexpr float collarShare = 0.29f;
constexpr float capShare = 0.235f;

juce::Image drawFootswitch (const Look& look)
{
    const auto size = (int) assets::size::footswitch;
    auto image = canvas (size, size);
    juce::Graphics g (image);
    const auto s = (float) size;
    const Point c (s / 2, s / 2);

    if (look.lit)
        halo (g, c, 0.3f * s, 0.5f * s, *look.lit, look.pressed ? 0.75f : 1.0f);

    hexNut (g, c, nutShare * s, look.over ? 0.1f : 0.0f);

    // Collar: a dark well round the cap, or a ring of light.
    const auto collar = collarShare * s;
    g.setColour (palette::recess);
    g.fillPath (circle (c, collar));
    if (look.lit)
    {
        g.setGradientFill (radial (c, collar,
                                   { { 0.0, shade (*look.lit, 0.6f) },
                                     { 0.78, shade (*look.lit, 0.35f) },
                                     { 0.9, *look.lit },
                                     { 1.0, shade (*look.lit, -0.35f) } }));
        g.fillPath (ring (c, 0.74f * collar, collar));
    }
    rimLight (g, c, 0.95f * collar, collar, 0.6f);

    // Cap: pushed in, it sits a little lower and smaller and in its own shadow.
    const auto cap = capShare * s * (look.pressed ? 0.95f : 1.0f);
    const auto capCentre = c.translated (0, look.pressed ? 0.012f * s : 0.0f);
    castShadow (g, circle (capCentre, cap), (look.pressed ? 0.006f : 0.02f) * s, 0.03f * s, 0.85f);
    metalDome (g, capCentre, cap, look.pressed ? -0.28f : (look.over ? 0.12f : 0.0f));
    g.setColour (palette::steelDark.withAlpha (0.6f));
    g.fillPath (ring (capCentre, 0.62f * cap, 0.64f * cap));
    if (look.over)
    {
        g.setColour (palette::light.withAlpha (0.85f));
        g.fillPath (ring (capCentre, cap, cap + 0.012f * s));
    }
    return image;
}

juce::Image drawPresetSwitch()
{
    const auto size = (int) assets::size::footswitch;
    auto image = canvas (size, size);
    juce::Graphics g (image);
    const auto s = (float) size;
    const Point c (s / 2, s / 2);

    // A round metal bezel holding a black push button.
    const auto bezel = 0.42f * s, button = 0.3f * s;
    castShadow (g, circle (c, bezel), 0.025f * s, 0.04f * s, 0.8f);
    metalDome (g, c, bezel, -0.05f);
    g.setColour (palette::recess);
    g.fillPath (circle (c, button + 0.03f * s));
    castShadow (g, circle (c, button), 0.012f * s, 0.02f * s, 0.9f);
    satinDome (g, c, button, palette::panelLight);
    rimLight (g, c, 0.94f * button, button, 1.0f);
    return image;
}
} // namespace

void addFootswitches (Catalogue& catalogue)
{
    struct Entry
    {
        int number;
        Look look;
    };
    const auto delay = palette::delaySwitchGlow, reverb = palette::reverbSwitchGlow;
    const Entry entries[] {
        { 37, { std::nullopt, false, false } }, { 39, { std::nullopt, true, false } }, { 38, { std::nullopt, false, true } },
        { 29, { delay, false, false } },        { 30, { delay, true, false } },        { 28, { delay, false, true } },
        { 41, { reverb, false, false } },       { 42, { reverb, true, false } },       { 40, { reverb, false, true } },
    };
    for (const auto& entry : entries)
        catalogue.add (entry.number, drawFootswitch (entry.look));

    catalogue.add (94, drawPresetSwitch());
}
} // namespace artwork
