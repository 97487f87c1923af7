#pragma once

// The interface's three typefaces, registered once from the embedded font
// files and served under the names the interface asks for: "Myriad Pro"
// (Light), "Velmoran" (Book, Bold). Plain requests for the default sans-serif
// face get Velmoran too, so menus and read-outs look the same on every system.

#include <juce_graphics/juce_graphics.h>

namespace mirevault
{

class EmbeddedFonts
{
public:
    static constexpr const char* lightFamily = "Myriad Pro";
    static constexpr const char* bookFamily = "Velmoran";
    static constexpr const char* boldStyle = "Bold";

    EmbeddedFonts();

    // The embedded face for a font of one of the served names, or null.
    juce::Typeface::Ptr typefaceFor (const juce::Font& font) const;

private:
    juce::Typeface::Ptr lightFace, bookFace, boldFace;
};

} // namespace mirevault
