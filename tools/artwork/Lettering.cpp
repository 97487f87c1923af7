/*
 * Loads the three font files into typefaces and measures each one's cap height, so callers can ask
 * for text by cap height instead of font height and get it back as path outlines. load must
 * succeed before any other method is used. font turns a cap height into a font, line outlines one
 * string with it, and words and centred build on line.
 */
#include "Lettering.h"

#include "Shapes.h"

namespace artwork
{
namespace
{
// addLineOfText puts the baseline at y = 0, which line and words rely on.
juce::Path outline (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0, 0);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}
} // namespace

std::unique_ptr<Lettering> Lettering::load (const juce::File& folder, juce::String& error)
{
    // The order must match Face, because faces[i] is later indexed by the enum value.
    static constexpr const char* files[] { "OpenSans-Light.ttf", "LeagueSpartan-Regular.otf", "LeagueSpartan-Bold.otf" };

    auto lettering = std::make_unique<Lettering>();
    for (size_t i = 0; i < lettering->faces.size(); ++i)
    {
        juce::MemoryBlock data;
        const auto file = folder.getChildFile (files[i]);
        if (! file.loadFileAsData (data) || data.isEmpty())
        {
            error = "cannot read font " + file.getFullPathName();
            return nullptr;
        }
        auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        if (typeface == nullptr)
        {
            error = "cannot load font " + file.getFullPathName();
            return nullptr;
        }

        constexpr float probeHeight = 100.0f;
        // The cap share comes from the outline of an H. An H 71 units tall at height 100 gives
        // 0.71, and font (Face::book, 14.2f) then asks for height 20.
        const auto capHeight = outline (juce::Font (typeface).withHeight (probeHeight), "H").getBounds().getHeight();
        if (capHeight <= 0)
        {
            error = "font without capitals: " + file.getFullPathName();
            return nullptr;
        }
        lettering->faces[i] = { typeface, capHeight / probeHeight };
    }
    return lettering;
}

juce::Font Lettering::font (Face face, float capHeight) const
{
    const auto& entry = faces[(size_t) face];
    return juce::Font (entry.typeface).withHeight (capHeight / entry.capShare);
}

juce::Path Lettering::line (Face face, const juce::String& text, float capHeight, float tracking) const
{
    auto f = font (face, capHeight);
    // JUCE's kerning factor is a share of font height; scaling it by capShare makes tracking a
    // share of cap height.
    f.setExtraKerningFactor (tracking * faces[(size_t) face].capShare);
    return outline (f, text);
}

juce::Path Lettering::words (Face face, const juce::StringArray& list, float capHeight, float tracking) const
{
    const auto gap = 0.75f * capHeight, dot = 0.12f * capHeight;
    juce::Path path;
    float x = 0;
    for (const auto& word : list)
    {
        if (! path.isEmpty())
        {
            // The dot sits midway up the capitals, one gap after the previous word, and the next
            // word starts two gaps on. An empty first word leaves the path empty, so no dot
            // precedes the second word.
            path.addPath (circle ({ x + gap, -capHeight / 2 }, dot));
            x += 2 * gap;
        }
        auto outline = line (face, word, capHeight, tracking);
        const auto bounds = outline.getBounds();
        // Aligns each word's left edge, rather than its origin, with x.
        path.addPath (outline, juce::AffineTransform::translation (x - bounds.getX(), 0));
        x += bounds.getWidth();
    }
    return path;
}

juce::Path Lettering::centred (Face face, const juce::String& text, float capHeight, juce::Point<float> centre,
                               float tracking) const
{
    return centredOn (line (face, text, capHeight, tracking), centre);
}
} // namespace artwork
