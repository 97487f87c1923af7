/*
 * Turns the three embedded font files into typefaces once, at construction. It then maps each font
 * request by family name and boldness to one of them.
 */
#include "look/EmbeddedFonts.h"

#include "look/AssetCatalogue.h"

namespace mirevault
{
namespace
{
juce::Typeface::Ptr loadTypeface (const char* fileName)
{
    const auto data = assets::findFile (fileName);
    // A missing file gives a null face instead of failing.
    if (! data.isValid())
        return {};
    return juce::Typeface::createSystemTypefaceFor (data.bytes, (size_t) data.size);
}
} // namespace

EmbeddedFonts::EmbeddedFonts()
    : lightFace (loadTypeface ("OpenSans-Light.ttf")),
      bookFace (loadTypeface ("LeagueSpartan-Regular.otf")),
      boldFace (loadTypeface ("LeagueSpartan-Bold.otf"))
{
}

juce::Typeface::Ptr EmbeddedFonts::typefaceFor (const juce::Font& font) const
{
    const auto& family = font.getTypefaceName();
    // Bold is set either by the font's flag or by a style name containing "Bold".
    const bool bold = font.isBold() || font.getTypefaceStyle().containsIgnoreCase (boldStyle);

    if (family == lightFamily)
        return lightFace;
    if (family == bookFamily || family == juce::Font::getDefaultSansSerifFontName())
        return bold ? boldFace : bookFace;
    // Other families get null, leaving them to the normal font lookup.
    return {};
}

} // namespace mirevault
