#pragma once

// The product's three typefaces, loaded from the font files the plug-in
// embeds, and lettering turned into outlines so vector pictures carry no text.

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>

namespace artwork
{
enum class Face
{
    light, // humanist sans, light
    book,  // geometric sans
    bold   // geometric sans, bold
};

class Lettering
{
public:
    // Null, with a message in error, if a font file is missing or unreadable.
    static std::unique_ptr<Lettering> load (const juce::File& folder, juce::String& error);

    // The outline of a line of text with capitals capHeight tall, its
    // baseline at y = 0 and starting at x = 0. Tracking is extra space
    // between letters as a share of the cap height.
    juce::Path line (Face face, const juce::String& text, float capHeight, float tracking = 0.0f) const;

    // Words on one line with a centred dot between each two.
    juce::Path words (Face face, const juce::StringArray& list, float capHeight, float tracking = 0.0f) const;

    // A line, centred on a point (by its outline's bounds).
    juce::Path centred (Face face, const juce::String& text, float capHeight, juce::Point<float> centre,
                        float tracking = 0.0f) const;

    juce::Font font (Face face, float capHeight) const;

private:
    struct Typeface
    {
        juce::Typeface::Ptr typeface;
        float capShare = 0.7f; // cap height as a share of the font height
    };

    std::array<Typeface, 3> faces;
};
} // namespace artwork
