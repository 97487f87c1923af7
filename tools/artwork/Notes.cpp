// The subdivision buttons: a rounded square key with a note drawn on it —
// head, stem and flags; a dot for dotted values, a small 3 for triplets.

#include "Families.h"
#include "Materials.h"
#include "Palette.h"
#include "Shapes.h"
#include "look/AssetTable.h"

#include <vector>

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;

enum class Value
{
    whole,
    half,
    quarter,
    eighth,
    sixteenth
};

enum class Modifier
{
    plain,
    dotted,
    triplet
};

// Drawing units: a note head about 26 wide, the stem about 62 tall.
constexpr float headRx = 13.0f, headRy = 9.2f, headTilt = -0.38f;
constexpr float stemWidth = 4.6f, stemHeight = 62.0f;
constexpr float wholeScale = 1.55f;

juce::Path tiltedEllipse (float rx, float ry, float tilt)
{
    juce::Path path;
    path.addEllipse (-rx, -ry, 2 * rx, 2 * ry);
    path.applyTransform (juce::AffineTransform::rotation (tilt));
    return path;
}

// The head centred on the origin; open heads keep a hole (even-odd).
juce::Path head (Value value)
{
    if (value == Value::whole)
    {
        // Drawn larger than in print: alone it must still fill the key.
        auto path = tiltedEllipse (wholeScale * headRx, wholeScale * headRy, 0);
        path.addPath (tiltedEllipse (0.55f * wholeScale * headRx, 0.38f * wholeScale * headRy, 0.95f));
        path.setUsingNonZeroWinding (false);
        return path;
    }
    auto path = tiltedEllipse (headRx, headRy, headTilt);
    if (value == Value::half)
    {
        path.addPath (tiltedEllipse (0.82f * headRx, 0.38f * headRy, headTilt - 0.12f));
        path.setUsingNonZeroWinding (false);
    }
    return path;
}

// The right edge of the tilted head at its middle height, where the stem joins.
float stemX()
{
    return headRx * 0.96f - stemWidth;
}

juce::Path flag (float x, float top)
{
    // A curved banner hanging off the stem's top, swinging right and down.
    juce::Path path;
    path.startNewSubPath (x, top);
    path.cubicTo (x + 2.0f, top + 12.0f, x + 19.0f, top + 15.0f, x + 15.0f, top + 34.0f);
    path.cubicTo (x + 14.5f, top + 22.0f, x + 6.0f, top + 19.0f, x, top + 17.0f);
    path.closeSubPath();
    return path;
}

int flagCount (Value value)
{
    return value == Value::eighth ? 1 : value == Value::sixteenth ? 2 : 0;
}

// The note's parts, its head at the origin. Parts are filled one by one so
// an open head's hole stays open where the stem meets it.
std::vector<juce::Path> note (Value value, Modifier modifier, const Lettering& lettering)
{
    std::vector<juce::Path> parts { head (value) };
    const bool stem = value != Value::whole;
    const auto top = -stemHeight + (flagCount (value) == 2 ? -7.0f : 0.0f);
    if (stem)
    {
        juce::Path line;
        line.addRoundedRectangle (stemX(), top, stemWidth, -top - 2.0f, 1.0f);
        parts.push_back (line);
        for (int i = 0; i < flagCount (value); ++i)
            parts.push_back (flag (stemX() + stemWidth - 0.5f, top + 16.0f * (float) i));
    }

    const auto headRight = value == Value::whole ? wholeScale * headRx : headRx;
    if (modifier == Modifier::dotted)
        parts.push_back (circle ({ headRight + (flagCount (value) > 0 ? 14.0f : 9.0f), -2.0f }, 4.8f));
    if (modifier == Modifier::triplet)
    {
        // A small 3 tucked between the stem and the head's top, or over a whole note.
        auto three = lettering.line (Face::bold, "3", 24.0f);
        const auto bounds = three.getBounds();
        const auto offset = stem ? Point (stemX() - 5.0f, top + 26.0f) - bounds.getBottomRight()
                                 : Point (0, -wholeScale * headRy - 8.0f) - Point (bounds.getCentreX(), bounds.getBottom());
        three.applyTransform (juce::AffineTransform::translation (offset));
        parts.push_back (three);
    }
    return parts;
}

struct Look
{
    juce::Colour top, bottom, rim, glyph;
    float rimWidth;
};

Look lookOf (assets::note::Picture picture)
{
    switch (picture)
    {
        case assets::note::over:
            return { shade (palette::panelLight, 0.12f), palette::panel, palette::accentLit, palette::steelBright, 4.0f };
        case assets::note::pressed:
            return { palette::panelDeep, palette::recess, palette::panelDeep, palette::grey, 3.0f };
        case assets::note::on:
            return { shade (palette::accent, 0.2f), shade (palette::accent, -0.2f), palette::accentLit, juce::Colours::white, 3.0f };
        case assets::note::normal:
        default:
            return { palette::panelLight, palette::panel, palette::bodyEdge, palette::light, 3.0f };
    }
}

SvgPicture drawNote (const std::vector<juce::Path>& parts, const Look& look)
{
    const auto size = assets::size::note;
    SvgPicture picture (size, size);
    const auto key = Area (size, size).reduced (4.0f);
    const auto radius = 20.0f;
    picture.fill (roundedBox (key, radius), linear (key.getTopLeft(), key.getBottomLeft(),
                                                    { { 0.0, look.top }, { 1.0, look.bottom } }));
    picture.fill (roundedFrame (key, radius, look.rimWidth), look.rim);
    juce::Rectangle<float> bounds;
    for (const auto& part : parts)
        bounds = bounds.isEmpty() ? part.getBounds() : bounds.getUnion (part.getBounds());
    // Drawn at 1.2 times the units above: large enough to read on a small key.
    constexpr float glyphScale = 1.2f;
    const auto move = juce::AffineTransform::translation (-bounds.getCentre())
                          .scaled (glyphScale)
                          .translated (key.getCentre());
    for (auto part : parts)
    {
        part.applyTransform (move);
        picture.fill (part, look.glyph);
    }
    return picture;
}
} // namespace

void addNotes (Catalogue& catalogue, const Lettering& lettering)
{
    // Subdivision values in the order of the asset table: five values, their
    // dotted forms, their triplets.
    constexpr Value values[] { Value::quarter, Value::eighth, Value::sixteenth, Value::half, Value::whole };
    constexpr Modifier modifiers[] { Modifier::plain, Modifier::dotted, Modifier::triplet };
    constexpr assets::note::Picture pictures[] { assets::note::pressed, assets::note::normal, assets::note::on,
                                                 assets::note::over };

    for (size_t m = 0; m < std::size (modifiers); ++m)
        for (size_t v = 0; v < std::size (values); ++v)
        {
            const auto glyph = note (values[v], modifiers[m], lettering);
            const auto base = assets::note::baseNumber[m * std::size (values) + v];
            for (const auto picture : pictures)
                catalogue.add (base + picture, drawNote (glyph, lookOf (picture)));
        }
}
} // namespace artwork
