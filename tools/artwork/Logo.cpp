/*
 * Builds the logo as vector paths. addMark draws the arch and its rippled reflection into the left
 * of the picture. drawLogo adds the product name as outlined bold lettering to its right, with a
 * dotted subline centred under it. The subline is placed from the name's bounds after the name has
 * been moved and scaled, so it follows any shrinking.
 */
#include "Logo.h"

#include "Palette.h"
#include "Shapes.h"
#include "look/AssetTable.h"

#include <cmath>

namespace artwork
{
namespace
{
namespace editor = mirevault::assets::editor;

// The mark: a round arch standing on a waterline, and below the line its
// reflection broken into three ripples that shorten as they go down.
void addMark (SvgPicture& picture, Area box)
{
    const auto w = box.getWidth();
    // In the 25-unit-wide box drawLogo passes, the arch's outer radius is 12.5 and its inner
    // radius 7.5.
    const auto waterline = box.getY() + 0.56f * box.getHeight();
    const auto outer = 0.5f * w, thickness = 0.2f * w;
    const auto cx = box.getCentreX();
    const auto pi = juce::MathConstants<float>::pi;

    // The arch: a half ring on two short legs.
    const auto legs = 0.1f * box.getHeight();
    const auto springLine = waterline - legs;
    juce::Path arch;
    // JUCE measures arc angles clockwise from twelve o'clock, so this runs from the left over the
    // top to the right. The legs and the inner arc back make it one closed outline with an open
    // middle.
    arch.addCentredArc (cx, springLine, outer, outer, 0, -pi / 2, pi / 2, true);
    arch.lineTo (cx + outer, waterline);
    arch.lineTo (cx + outer - thickness, waterline);
    arch.lineTo (cx + outer - thickness, springLine);
    arch.addCentredArc (cx, springLine, outer - thickness, outer - thickness, 0, pi / 2, -pi / 2, false);
    arch.lineTo (cx - outer + thickness, waterline);
    arch.lineTo (cx - outer, waterline);
    arch.closeSubPath();
    picture.fill (arch, juce::FillType (palette::light));

    // The reflection, squashed as on water and broken into ripples: each
    // ripple is the arch's cross-section at the height it mirrors.
    const auto inner = outer - thickness;
    const auto band = 0.055f * box.getHeight(), spacing = 0.1f * box.getHeight();
    constexpr float squash = 1.3f;
    // Four bands, fading in alpha through 1, 0.8, 0.6 and 0.4.
    for (int i = 0; i < 4; ++i)
    {
        const auto depth = 0.05f * box.getHeight() + spacing * (float) i;
        // While mirrored is not positive, the band mirrors the legs and spans them at full width.
        // Otherwise the half widths are circle chords: at mirrored 6 the outer half is sqrt(12.5²
        // − 6²) ≈ 10.97 and the inner half sqrt(7.5² − 6²) = 4.5, giving two bands about 6.47
        // wide.
        const auto mirrored = depth * squash - legs; // height above the spring line it mirrors
        const auto outerHalf = mirrored <= 0 ? outer : std::sqrt (juce::jmax (0.0f, outer * outer - mirrored * mirrored));
        const auto innerHalf = mirrored <= 0 ? inner : std::sqrt (juce::jmax (0.0f, inner * inner - mirrored * mirrored));
        const auto colour = palette::accentLit.withAlpha (1.0f - 0.2f * (float) i);
        const auto y = waterline + depth;
        // Once mirrored passes the inner radius the arch is solid at that height, so a single band
        // spans it; past the outer radius the band's width drops to zero.
        if (innerHalf > 0)
            for (const auto side : { -1.0f, 1.0f })
            {
                const auto x0 = side < 0 ? cx - outerHalf : cx + innerHalf;
                picture.fill (roundedBox ({ x0, y, outerHalf - innerHalf, band }, band / 2), juce::FillType (colour));
            }
        else
            picture.fill (roundedBox ({ cx - outerHalf, y, 2 * outerHalf, band }, band / 2), juce::FillType (colour));
    }
}
} // namespace

SvgPicture drawLogo (const Lettering& lettering)
{
    const auto width = editor::logoWidth, height = editor::logoHeight;
    SvgPicture picture (width, height);

    const Area markBox (1.5f, 2.5f, 25.0f, height - 5.0f);
    addMark (picture, markBox);

    const auto textLeft = markBox.getRight() + 6.0f;
    auto name = lettering.line (Face::bold, "MIREVAULT", 14.6f, 0.06f);
    const auto nameBounds = name.getBounds();
    const auto nameWidth = width - 1.5f - textLeft;
    // The name is only ever shrunk: a name narrower than the room keeps its size.
    const auto scale = juce::jmin (1.0f, nameWidth / nameBounds.getWidth());
    // Moves the name's top-left bound to the origin before scaling, so the scaled name stays
    // anchored at (textLeft, 5).
    name.applyTransform (juce::AffineTransform::translation (-nameBounds.getX(), -nameBounds.getY())
                             .scaled (scale)
                             .translated (textLeft, 5.0f));
    picture.fill (name, juce::FillType (palette::light));

    const auto nameBox = name.getBounds();
    auto subline = lettering.words (Face::book, { "DELAY", "REVERB" }, 5.6f, 0.5f);
    const auto subBounds = subline.getBounds();
    // Centres the subline under the scaled name, with its top 5.2 units below the name's bottom.
    subline.applyTransform (juce::AffineTransform::translation (nameBox.getCentreX() - subBounds.getCentreX(),
                                                                nameBox.getBottom() + 5.2f - subBounds.getY()));
    picture.fill (subline, juce::FillType (palette::accentLit));
    return picture;
}
} // namespace artwork
