// The pedal's face, printed from the same layout rectangles the editor places
// its controls in: seats under every control, the ring of program positions,
// the knob cells, jack nuts, screws and the section legends.

#include "Backgrounds.h"
#include "Materials.h"
#include "PanelPrint.h"
#include "Palette.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace layout = mirevault::layout;
namespace editor = mirevault::assets::editor;
using PedalFace = layout::pedal::Face;

// The ring of program positions: a printed track through the LEDs, broken
// between the delay and the reverb programs, a seat under each LED.
void printProgramRing (juce::Graphics& g, const PedalFace& face)
{
    const auto knob = areaOf (face.programKnob());
    const auto c = knob.getCentre();
    const auto radius = face.ledRadius();
    const auto pi = juce::MathConstants<float>::pi;

    roundSeat (g, c, 0.38f * knob.getWidth());

    // LED i sits at 210° + 30° i, clockwise from twelve o'clock.
    auto angleOf = [&] (float index) { return (210.0f + 30.0f * index) / 180.0f * pi; };
    const auto width = 0.022f * radius;
    const auto lastDelay = (float) (layout::pedal::delayProgramCount - 1);
    g.setColour (palette::accent);
    g.fillPath (bandSector (c, radius - width, radius + width, angleOf (0) - 2 * pi, angleOf (lastDelay) - 2 * pi));
    g.fillPath (bandSector (c, radius - width, radius + width, angleOf (lastDelay + 1) - 2 * pi,
                            angleOf ((float) layout::pedal::programCount - 1) - 2 * pi));

    for (int i = 0; i < layout::pedal::programCount; ++i)
        roundSeat (g, areaOf (face.programLed (i)).getCentre(), 0.37f * face.programLed (i).w);
}
} // namespace

juce::Image drawPedalBackground (const Lettering& lettering)
{
    const PedalFace face { editor::pedalWidth, editor::pedalHeight };
    juce::Image image (juce::Image::RGB, (int) face.W, (int) face.H, true);
    juce::Graphics g (image);
    const Area whole (0, 0, face.W, face.H);

    g.fillAll (palette::recess);
    paintPlate (g, whole.reduced (6), 110, 22);

    // The footswitch deck: a darker band across the bottom, edged in the accent.
    const auto deckTop = 0.683f * face.H;
    {
        const auto deck = Area (22, deckTop, face.W - 44, face.H - 22 - deckTop);
        g.setGradientFill (linear (deck.getTopLeft(), deck.getBottomLeft(),
                                   { { 0.0, juce::Colours::black.withAlpha (0.28f) },
                                     { 1.0, juce::Colours::black.withAlpha (0.12f) } }));
        g.fillRect (deck);
        g.setColour (palette::accent);
        g.fillRect (deck.withHeight (6).reduced (60, 0));
        g.setColour (juce::Colours::white.withAlpha (0.08f));
        g.fillRect (deck.withHeight (3).translated (0, -3).reduced (60, 0));
    }

    // The routing strip: one recessed band holding the switch and its pills.
    {
        const auto left = areaOf (face.pill (0)), right = areaOf (face.pill (1)), badge = areaOf (face.pill (2));
        const auto top = badge.getY() - 26, bottom = badge.getBottom() + 26;
        well (g, Area::leftTopRightBottom (left.getX() - 50, top, right.getRight() + 50, bottom), (bottom - top) / 2, 14);
    }

    printProgramRing (g, face);

    // Knob cells, with a seat at the top of each.
    for (int i = 0; i < 5; ++i)
    {
        const auto group = areaOf (face.knobGroup (i));
        // Inset so the staggered rows' cells do not touch.
        cell (g, group.reduced (0.09f * group.getWidth(), 0.03f * group.getHeight()), 54);
        roundSeat (g, { group.getCentreX(), group.getY() + group.getWidth() / 2 }, 0.335f * group.getWidth());
    }

    // Jacks: outputs on the left edge, inputs on the right, beside their captions.
    for (int pair = 0; pair < 4; ++pair)
    {
        const auto first = areaOf (face.jackLabel (2 * pair)), second = areaOf (face.jackLabel (2 * pair + 1));
        const bool input = pair < 2;
        const auto margin = input ? face.W - first.getRight() : first.getX();
        const auto x = input ? face.W - margin / 2 : margin / 2;
        jackSocket (g, { x, (first.getY() + second.getBottom()) / 2 }, 0.32f * margin);
    }

    // Footswitch seats with their section legends above.
    const char* sections[] { "DELAY", "REVERB" };
    for (int k = 0; k < 2; ++k)
    {
        const auto footswitch = areaOf (face.bypassSwitch (k));
        roundSeat (g, footswitch.getCentre(), 0.42f * footswitch.getWidth());
        print (g, lettering.centred (Face::bold, sections[k], 58, { footswitch.getCentreX(), footswitch.getY() - 62 }, 0.3f),
               palette::ink);

        const auto led = areaOf (face.statusLed (k));
        roundSeat (g, led.getCentre(), 0.38f * led.getWidth());
    }

    // Presets: numbered LED seats over the switch.
    for (int i = 0; i < 4; ++i)
    {
        const auto led = areaOf (face.presetLed (i));
        roundSeat (g, led.getCentre(), 0.37f * led.getWidth());
        print (g, lettering.centred (Face::bold, juce::String (i + 1), 44, { led.getCentreX(), led.getY() - 40 }), palette::ink);
    }
    {
        const auto button = areaOf (face.presetSwitch());
        roundSeat (g, button.getCentre(), 0.5f * button.getWidth());
    }

    // Screws near the corners, clear of the settings button at the top left.
    for (const auto& at : { Point (300, 110), Point (face.W - 300, 110), Point (300, face.H - 110), Point (face.W - 300, face.H - 110) })
        screw (g, at, 46, 0.5f);

    print (g, lettering.centred (Face::book, "VARNOCK PEDALS", 40, { face.W / 2, face.H - 110 }, 0.45f), palette::dimInk);
    return image;
}
} // namespace artwork
