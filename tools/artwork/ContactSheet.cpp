/*
 * Lays every numbered asset and the three editor pictures out on one RGB PNG in the same folder,
 * reading each picture back from the files already written there. writeContactSheet sorts the
 * table's assets by number and places them row by row in a twelve-column grid of checkered cells
 * with number and role captions. Below the grid it adds the logo on a panel and the two faces.
 * drawPicture fits an SVG or raster file into a rectangle and is also used outside this file;
 * checker and caption are its drawing helpers.
 */
#include "ContactSheet.h"

#include "Palette.h"
#include "Raster.h"
#include "SvgReading.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;

constexpr int columns = 12;
constexpr int cellWidth = 170, cellHeight = 196, pictureSize = 150, margin = 20;

// Fills the area with the darker grey, then paints lighter 10-pixel squares on every other
// position. Each row of squares starts one square further right than the row above it (offsets 0,
// 10, 0, ...), and squares crossing the area's edge are clipped to it.
void checker (juce::Graphics& g, juce::Rectangle<int> area)
{
    constexpr int square = 10;
    g.setColour (juce::Colour (0xff707477));
    g.fillRect (area);
    g.setColour (juce::Colour (0xff7e8285));
    for (int y = area.getY(); y < area.getBottom(); y += square)
        for (int x = area.getX() + ((y - area.getY()) / square % 2) * square; x < area.getRight(); x += 2 * square)
            g.fillRect (juce::Rectangle<int> (x, y, square, square).getIntersection (area));
}

void caption (juce::Graphics& g, const Lettering& lettering, const juce::String& text, juce::Rectangle<int> area,
              float capHeight, juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (lettering.font (Face::book, capHeight));
    // Keeps the text to one line, squeezing glyphs down to 80% of their width before the text is
    // cut short.
    g.drawFittedText (text, area, juce::Justification::centred, 1, 0.8f);
}
} // namespace

void drawPicture (juce::Graphics& g, const juce::File& file, juce::Rectangle<float> area)
{
    if (file.hasFileExtension ("svg"))
    {
        if (const auto drawable = readSvg (file))
            drawable->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
        // An SVG that fails to read draws nothing, and no raster reading is tried for it.
        return;
    }
    const auto image = juce::ImageFileFormat::loadFrom (file);
    if (! image.isValid())
        return;
    const auto fitted = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                            .appliedTo (image.getBounds().toFloat(), area);
    // Shrinks the image to the fitted pixel size first, never below 1x1, and draws it unscaled, so
    // the picture is not resampled at draw time. For example, a 600x300 image in a 142x142 area
    // fits to 142x71 and is drawn 36 pixels down.
    const auto small = downscaled (image, juce::jmax (1, juce::roundToInt (fitted.getWidth())),
                                   juce::jmax (1, juce::roundToInt (fitted.getHeight())));
    g.drawImageAt (small, juce::roundToInt (fitted.getX()), juce::roundToInt (fitted.getY()));
}

bool writeContactSheet (const juce::File& folder, const Lettering& lettering)
{
    std::vector<assets::Asset> all;
    assets::forEachAsset ([&] (const assets::Asset& asset) { all.push_back (asset); });
    // Cells follow asset number order, whatever order the table visits the assets in.
    std::sort (all.begin(), all.end(), [] (const auto& a, const auto& b) { return a.number < b.number; });

    // Ceiling division: 25 assets give (25 + 11) / 12 = 3 rows.
    const int rows = ((int) all.size() + columns - 1) / columns;
    const int gridHeight = rows * cellHeight;
    const int facesHeight = 560;
    const int width = 2 * margin + columns * cellWidth;
    // The extra 60 pixels hold the title line above the grid; facesHeight holds the 500-pixel
    // pedal face, its caption and the gap above it.
    const int height = 2 * margin + 60 + gridHeight + facesHeight;

    juce::Image sheet (juce::Image::RGB, width, height, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff5a5e61));
    caption (g, lettering, "MIREVAULT  -  interface pictures", { margin, margin, width - 2 * margin, 40 }, 22, palette::light);

    for (size_t i = 0; i < all.size(); ++i)
    {
        const auto& asset = all[i];
        // Index 13 lands in column 1 of row 1: x = 20 + 170, y = 80 + 196.
        const int x = margin + (int) (i % columns) * cellWidth, y = margin + 60 + (int) (i / columns) * cellHeight;
        const juce::Rectangle<int> frame (x + (cellWidth - pictureSize) / 2, y, pictureSize, pictureSize);
        checker (g, frame);
        const auto name = "asset_" + juce::String (asset.number) + "." + assets::extensionOf (asset.kind);
        // The 4-pixel inset leaves the checker visible round the picture, so transparent edges
        // stay visible.
        drawPicture (g, folder.getChildFile (name), frame.toFloat().reduced (4));
        caption (g, lettering, juce::String (asset.number), { x, y + pictureSize + 2, cellWidth, 18 }, 11, palette::light);
        caption (g, lettering, asset.role, { x, y + pictureSize + 20, cellWidth, 16 }, 8, palette::light.withAlpha (0.7f));
    }

    // The logo on the dark panel, then the two faces.
    const int top = margin + 60 + gridHeight + 10;
    const juce::Rectangle<int> logoArea (margin, top, 500, 160);
    g.setColour (palette::panel);
    g.fillRect (logoArea);
    drawPicture (g, folder.getChildFile (assets::editor::logo), logoArea.toFloat().reduced (20));
    caption (g, lettering, assets::editor::logo, logoArea.translated (0, 165).withHeight (20), 11, palette::light);

    // The face areas end at x = 2040, inside the 2060 that the margin leaves on the 2080-wide
    // sheet.
    drawPicture (g, folder.getChildFile (assets::editor::pedalBackground), juce::Rectangle<float> ((float) margin + 530, (float) top, 600, 500));
    caption (g, lettering, assets::editor::pedalBackground, { margin + 530, top + 505, 600, 20 }, 11, palette::light);
    drawPicture (g, folder.getChildFile (assets::editor::rackBackground), juce::Rectangle<float> ((float) margin + 1160, (float) top, 860, 300));
    caption (g, lettering, assets::editor::rackBackground, { margin + 1160, top + 305, 860, 20 }, 11, palette::light);

    return writePng (sheet, folder.getChildFile ("contact_sheet.png"));
}
} // namespace artwork
