// The printed legend pills round the routing switch: dark enamel with a fine
// light border, bold light lettering. Arrows are drawn, not typed, so they look
// the same whatever the typeface holds.

#include "Families.h"
#include "Palette.h"
#include "Shapes.h"
#include "look/ArrowPath.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
SvgPicture blankPill (float width, float height)
{
    SvgPicture picture (width, height);
    const Area box (0, 0, width, height);
    const auto radius = juce::jmin (height / 2, 0.3f * height);
    picture.fill (roundedBox (box, radius), linear (box.getTopLeft(), box.getBottomLeft(),
                                                    { { 0.0, palette::panelDeep }, { 1.0, palette::recess } }));
    constexpr float border = 3.0f;
    picture.fill (roundedFrame (box, radius, border),
                  juce::FillType (palette::grey.withAlpha (0.8f)));
    return picture;
}

// "A → B" centred in the pill on one line, letters capHeight tall.
juce::Path flow (const Lettering& lettering, const juce::String& from, const juce::String& to, float capHeight,
                 Point centre)
{
    const auto gap = 0.35f * capHeight, arrowLength = 1.25f * capHeight;
    auto left = lettering.line (Face::bold, from, capHeight);
    auto right = lettering.line (Face::bold, to, capHeight);
    const auto leftWidth = left.getBounds().getRight();
    const auto arrowX = leftWidth + gap;
    right.applyTransform (juce::AffineTransform::translation (arrowX + arrowLength + gap - right.getBounds().getX(), 0));

    juce::Path line = left;
    line.addPath (mirevault::rightArrowPath (arrowX, arrowX + arrowLength, -capHeight / 2, 0.2f * capHeight));
    line.addPath (right);
    return centredOn (line, centre);
}

SvgPicture flowPill (const Lettering& lettering, float width, float height, const juce::String& from,
                     const juce::String& to, float capHeight)
{
    auto picture = blankPill (width, height);
    picture.fill (flow (lettering, from, to, capHeight, { width / 2, height / 2 }), juce::FillType (palette::light));
    return picture;
}
} // namespace

void addPills (Catalogue& catalogue, const Lettering& lettering)
{
    // Pill 1, left of the routing switch: what the switch does.
    {
        const float width = 498.9f, height = 71.9f;
        auto picture = blankPill (width, height);
        picture.fill (lettering.centred (Face::bold, "ROUTING", 0.4f * height, { width / 2, height / 2 }, 0.28f),
                      juce::FillType (palette::light));
        for (const auto x : { 0.14f * width, 0.86f * width })
            picture.fill (circle ({ x, height / 2 }, 0.075f * height), juce::FillType (palette::accentLit));
        catalogue.add (68, std::move (picture));
    }
    // Pill 3, the taller badge right of the switch, and pill 2 beyond it: the
    // two series orders.
    catalogue.add (62, flowPill (lettering, 209.8f, 113.8f, "D", "R", 0.42f * 113.8f));
    catalogue.add (65, flowPill (lettering, 170.1f, 65.2f, "R", "D", 0.46f * 65.2f));
}
} // namespace artwork
