// The rack face: a 19-inch panel with slotted ears, two wells for the knob
// rows, seats for the bypass buttons and a darker strip along the bottom for
// the editor's headings, menus and the logo.

#include "Backgrounds.h"
#include "Materials.h"
#include "PanelPrint.h"
#include "Palette.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace editor = mirevault::assets::editor;
using RackFace = mirevault::layout::rack::Face;

// A mounting slot in an ear, with its screw sitting off-centre.
void earSlot (juce::Graphics& g, Point centre, float length, float height)
{
    const auto slot = Area (length, height).withCentre (centre);
    g.setColour (juce::Colours::black);
    g.fillPath (roundedBox (slot, height / 2));
    g.setGradientFill (linear (slot.getTopLeft(), slot.getBottomLeft(),
                               { { 0.0, juce::Colours::black }, { 1.0, juce::Colours::white.withAlpha (0.18f) } }));
    g.fillPath (roundedFrame (slot, height / 2, 3));
    screw (g, centre.translated (-0.12f * length, 0), 0.5f * height, 1.9f);
}
} // namespace

juce::Image drawRackBackground (const Lettering& lettering)
{
    const RackFace face { editor::rackWidth, editor::rackHeight };
    juce::Image image (juce::Image::RGB, (int) face.W, (int) face.H, true);
    juce::Graphics g (image);
    const Area whole (0, 0, face.W, face.H);

    g.fillAll (palette::recess);
    paintPlate (g, whole.reduced (4), 26, 14);

    // Ears: two slots each, above the bottom strip.
    const auto stripTop = 0.838f * face.H;
    constexpr float earCentre = 95;
    for (const auto x : { earCentre, face.W - earCentre })
        for (const auto y : { 0.13f * face.H, stripTop - 0.13f * face.H })
            earSlot (g, { x, y }, 122, 60);

    // Rows and bypass buttons.
    const char* sections[] { "DELAY", "REVERB" };
    for (int k = 0; k < 2; ++k)
    {
        well (g, areaOf (face.row (k)), 60, 16);
        const auto bypass = areaOf (face.bypassSwitch (k));
        well (g, bypass.reduced (0.05f * bypass.getWidth()), 0.12f * bypass.getWidth(), 10);
        print (g, lettering.centred (Face::bold, sections[k], 40, { bypass.getCentreX(), bypass.getY() - 52 }, 0.3f),
               palette::ink);
    }

    // The bottom strip, ruled off by a line in the accent.
    {
        const auto strip = Area::leftTopRightBottom (4, stripTop, face.W - 4, face.H - 4);
        g.setGradientFill (linear (strip.getTopLeft(), strip.getBottomLeft(),
                                   { { 0.0, juce::Colours::black.withAlpha (0.45f) },
                                     { 1.0, juce::Colours::black.withAlpha (0.3f) } }));
        g.fillRect (strip);
        g.setColour (palette::accent);
        g.fillRect (strip.withHeight (5));
        for (int k = 0; k < 2; ++k)
        {
            const auto menu = areaOf (face.programSelector (k));
            well (g, menu.expanded (10), 24, 8);
        }
    }
    return image;
}
} // namespace artwork
