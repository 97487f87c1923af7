/*
 * Builds two previews 800 wide, one per face. Each draws exported picture files from the folder
 * over that face's background, in the places the editor layout gives, then writes the result into
 * the same folder as a PNG. Composer holds the folder, lettering and graphics context. asset finds
 * a file by its asset number, turned draws one rotated about its own centre, and caption writes
 * fitted text. writePedal and writeRack each scale their layout face to previewWidth, keeping the
 * editor's aspect ratio, and writePreviews runs them in turn.
 */
#include "Preview.h"

#include "ContactSheet.h"
#include "PanelPrint.h"
#include "Palette.h"
#include "Raster.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;
namespace layout = mirevault::layout;

// Both previews are this wide, and each height follows its face's editor aspect ratio.
constexpr float previewWidth = 800.0f;

class Composer
{
public:
    // lettering and g are held by reference, so a Composer must not outlive them.
    Composer (const juce::File& folder_, const Lettering& lettering_, juce::Graphics& g_)
        : folder (folder_), lettering (lettering_), g (g_)
    {
    }

    void asset (int number, Area area)
    {
        drawPicture (g, folder.getChildFile (fileName (number)), area);
    }

    // A picture turned about its centre, as the editor turns a knob's pointer.
    void turned (int number, Area area, float angle)
    {
        // The saved state is restored at scope exit, so the rotation applies to this one picture
        // only.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::rotation (angle, area.getCentreX(), area.getCentreY()));
        asset (number, area);
    }

    void file (const char* name, Area area) { drawPicture (g, folder.getChildFile (name), area); }

    // A stand-in for a caption the editor writes.
    void caption (const juce::String& text, Area area, juce::Colour colour = palette::light)
    {
        g.setColour (colour);
        g.setFont (lettering.font (Face::book, 0.5f * area.getHeight()));
        // The text stays on one line and may be squeezed to 70% of its width to fit.
        g.drawFittedText (text, area.toNearestInt(), juce::Justification::centred, 1, 0.7f);
    }

private:
    static juce::String fileName (int number)
    {
        juce::String name;
        // Every table entry is visited, so if two shared a number the last would give the name.
        // The extension comes from the asset's kind.
        assets::forEachAsset ([&] (const assets::Asset& a) {
            if (a.number == number)
                name = "asset_" + juce::String (number) + "." + assets::extensionOf (a.kind);
        });
        return name;
    }

    juce::File folder;
    const Lettering& lettering;
    juce::Graphics& g;
};

// The top square of a knob's cell or element.
Area knobSquare (Area cell)
{
    // Same top left and width, with the height set to the width.
    return cell.withHeight (cell.getWidth());
}

bool writePedal (const juce::File& folder, const Lettering& lettering)
{
    // The editor face's proportions are kept. For example, a face twice as tall as wide would give
    // 800 by 1600.
    const layout::pedal::Face face { previewWidth, previewWidth * assets::editor::pedalHeight / assets::editor::pedalWidth };
    juce::Image image (juce::Image::RGB, (int) face.W, juce::roundToInt (face.H), true);
    juce::Graphics g (image);
    Composer compose (folder, lettering, g);
    // The background goes first, and every later call paints over it.
    compose.file (assets::editor::pedalBackground, { 0, 0, face.W, face.H });

    const char* knobNames[] { "TIME", "REPEATS", "MIX", "DECAY", "LEVEL" };
    const float angles[] { -2.2f, -0.6f, 0.4f, 1.5f, 2.4f };
    for (int i = 0; i < 5; ++i)
    {
        const auto cell = areaOf (face.knobGroup (i));
        compose.asset (assets::smallKnobNumber, knobSquare (cell));
        compose.turned (assets::smallOverlayNumber, knobSquare (cell), angles[i]);
        compose.caption (knobNames[i], cell.withTrimmedTop (0.73f * cell.getHeight()).withHeight (0.22f * cell.getHeight()));
    }

    constexpr int selected = 3, hovered = 7;
    for (int i = 0; i < layout::pedal::programCount; ++i)
    {
        compose.asset (i == selected ? 137 : i == hovered ? 138 : 135, areaOf (face.programLed (i)));
        compose.caption ("PROG " + juce::String (i + 1), areaOf (face.programLabel (i)));
    }
    compose.asset (assets::largeKnobNumber, areaOf (face.programKnob()));
    // This uses the same angle rule as the printed program ring, 210° plus 30° per position, so
    // position 3 gives 300°, about 5.24 radians.
    compose.turned (assets::largeOverlayNumber, areaOf (face.programKnob()), (210.0f + 30.0f * selected) / 180.0f * juce::MathConstants<float>::pi);

    const char* jackWords[] { "MONO", "IN", "STEREO", "IN", "MONO", "OUT", "STEREO", "OUT" };
    for (int i = 0; i < 8; ++i)
        compose.caption (jackWords[i], areaOf (face.jackLabel (i)));

    compose.asset (29, areaOf (face.bypassSwitch (0)));
    compose.asset (37, areaOf (face.bypassSwitch (1)));
    compose.asset (130, areaOf (face.statusLed (0)));
    compose.asset (135, areaOf (face.statusLed (1)));
    compose.caption ("ON", areaOf (face.stateLabel (0)));
    compose.caption ("OFF", areaOf (face.stateLabel (1)));
    for (int i = 0; i < 4; ++i)
        compose.asset (i == 1 ? 137 : 135, areaOf (face.presetLed (i)));
    compose.asset (94, areaOf (face.presetSwitch()));
    compose.caption ("PRESET / SAVE", areaOf (face.presetLabel()));

    compose.asset (68, areaOf (face.pill (0)));
    compose.asset (65, areaOf (face.pill (1)));
    compose.asset (62, areaOf (face.pill (2)));
    compose.asset (74, areaOf (face.routingSwitch()));
    compose.file (assets::editor::logo, areaOf (face.logo()));
    compose.asset (90, areaOf (face.settings()));

    // Returns whether the PNG was written.
    return writePng (image, folder.getChildFile ("preview_pedal.png"));
}

bool writeRack (const juce::File& folder, const Lettering& lettering)
{
    const layout::rack::Face face { previewWidth, previewWidth * assets::editor::rackHeight / assets::editor::rackWidth };
    juce::Image image (juce::Image::RGB, (int) face.W, juce::roundToInt (face.H), true);
    juce::Graphics g (image);
    Composer compose (folder, lettering, g);
    compose.file (assets::editor::rackBackground, { 0, 0, face.W, face.H });

    // The top row has six knobs and the bottom five, and knob takes the row's count to place each
    // one.
    const int counts[] { 6, 5 };
    for (int row = 0; row < 2; ++row)
    {
        compose.asset (row == 0 ? 150 : 148, areaOf (face.bypassSwitch (row)));
        for (int k = 0; k < counts[row]; ++k)
        {
            const auto element = areaOf (face.knob (row, k, counts[row]));
            const auto square = knobSquare (element);
            compose.asset (assets::smallKnobNumber, square);
            // Multiplying by 7 spreads neighbouring knobs over different steps. For example, row
            // 1, knob 2 gives 17 before wrapping at ring::steps.
            const int step = (k * 7 + row * 3) % assets::ring::steps;
            // Maps step onto −150° to +150° over 20 steps: 0 gives −150°, 10 gives 0°, and 20
            // gives 150°.
            compose.turned (assets::smallOverlayNumber, square, (-150.0f + 300.0f * (float) step / 20.0f) / 180.0f * juce::MathConstants<float>::pi);
            // The ring is scaled to 85% of the knob square's width and placed so its centre point,
            // ringCentre on both axes, lands on the square's centre.
            const auto scale = 0.85f * square.getWidth() / assets::size::ringWidth;
            const auto ring = Area (assets::size::ringWidth * scale, assets::size::ringHeight * scale)
                                  .withPosition (square.getCentre() - juce::Point<float> (assets::size::ringCentre, assets::size::ringCentre) * scale);
            // The ring picture is chosen by the same step as the pointer, so the two agree.
            compose.asset (assets::ring::firstNumber + step, ring);
            compose.caption ("KNOB " + juce::String (k + 1), element.withTrimmedTop (square.getHeight()));
        }
    }
    compose.caption ("DELAY:", areaOf (face.delayHeading()));
    compose.caption ("REVERB:", areaOf (face.reverbHeading()));
    compose.caption ("Tape echo", areaOf (face.programSelector (0)));
    compose.caption ("Plate", areaOf (face.programSelector (1)));
    compose.asset (169, areaOf (face.hostSync()));
    compose.asset (90, areaOf (face.settingsClosed()));
    compose.file (assets::editor::logo, areaOf (face.logo()));

    return writePng (image, folder.getChildFile ("preview_rack.png"));
}
} // namespace

bool writePreviews (const juce::File& folder, const Lettering& lettering)
{
    // The && means the rack preview is only written if the pedal one succeeded, and the result is
    // true only when both succeed.
    return writePedal (folder, lettering) && writeRack (folder, lettering);
}
} // namespace artwork
