// The settings gear and the close button: solid light glyphs, bold enough to
// read at thirty pixels. Pointer over turns them to the accent; pressed, they
// shrink a little and dim.

#include "Families.h"
#include "Palette.h"
#include "Shapes.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;

struct Look
{
    juce::Colour colour;
    float scale;
};

const Look normal { palette::light, 1.0f }, over { palette::accentLit, 1.0f }, pressed { palette::grey, 0.9f };

Point iconCentre()
{
    return { assets::size::iconWidth / 2, assets::size::iconHeight / 2 };
}

// Sizes in viewBox units.
constexpr float outerRadius = 2.95f;

juce::Path gear()
{
    constexpr int teeth = 8;
    const auto step = juce::MathConstants<float>::twoPi / teeth;
    const auto c = iconCentre();
    const auto root = 2.25f;

    juce::Path path;
    path.startNewSubPath (polar (c, root, -0.36f * step));
    for (int i = 0; i < teeth; ++i)
    {
        // Up the flank, across the flat tip, down, then along the root.
        const auto a = step * (float) i;
        path.lineTo (polar (c, outerRadius, a - 0.2f * step));
        path.lineTo (polar (c, outerRadius, a + 0.2f * step));
        path.lineTo (polar (c, root, a + 0.36f * step));
        path.lineTo (polar (c, root, a + 0.64f * step));
    }
    path.closeSubPath();
    path.addPath (circle (c, 1.0f));
    path.setUsingNonZeroWinding (false);
    return path;
}

juce::Path closeButton()
{
    // A disc with a cross knocked out of it; the cross is one outline so the
    // even-odd rule leaves its middle open.
    const auto c = iconCentre();
    const auto arm = 1.65f, half = 0.34f;
    const Point corners[] { { -half, -arm }, { half, -arm }, { half, -half }, { arm, -half },
                            { arm, half },   { half, half }, { half, arm },   { -half, arm },
                            { -half, half }, { -arm, half }, { -arm, -half }, { -half, -half } };
    juce::Path cross;
    cross.startNewSubPath (corners[0]);
    for (size_t i = 1; i < std::size (corners); ++i)
        cross.lineTo (corners[i]);
    cross.closeSubPath();
    cross.applyTransform (juce::AffineTransform::rotation (0.25f * juce::MathConstants<float>::pi).translated (c));

    auto path = circle (c, outerRadius);
    path.addPath (cross);
    path.setUsingNonZeroWinding (false);
    return path;
}

SvgPicture drawIcon (const juce::Path& glyph, const Look& look)
{
    SvgPicture picture (assets::size::iconWidth, assets::size::iconHeight);
    auto scaled = glyph;
    scaled.applyTransform (juce::AffineTransform::scale (look.scale, look.scale, iconCentre().x, iconCentre().y));
    picture.fill (scaled, look.colour);
    return picture;
}
} // namespace

void addIcons (Catalogue& catalogue)
{
    const auto gearPath = gear(), closePath = closeButton();
    catalogue.add (90, drawIcon (gearPath, normal));
    catalogue.add (91, drawIcon (gearPath, over));
    catalogue.add (89, drawIcon (gearPath, pressed));
    catalogue.add (98, drawIcon (closePath, normal));
    catalogue.add (99, drawIcon (closePath, over));
    catalogue.add (97, drawIcon (closePath, pressed));
}
} // namespace artwork
