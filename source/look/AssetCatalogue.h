#pragma once

// The embedded pictures and fonts, looked up by asset number or file name.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace mirevault::assets
{

struct EmbeddedData
{
    const void* bytes = nullptr;
    int size = 0;

    bool isValid() const { return bytes != nullptr && size > 0; }
};

// A numbered asset's bytes; empty for a number the catalogue does not hold.
EmbeddedData find (int number);

// An embedded file by its name ("pedal_background.jpg", "LeagueSpartan-Bold.otf").
EmbeddedData findFile (const char* fileName);

// Parsed vector picture, or null when the number is unknown or does not parse.
std::unique_ptr<juce::Drawable> loadDrawable (int number);
std::unique_ptr<juce::Drawable> loadDrawable (const EmbeddedData& data);

// Decoded bitmap, or a null image when the number is unknown or does not decode.
juce::Image loadImage (int number);
juce::Image loadImage (const EmbeddedData& data);

// Width over height of a picture, or the fallback when it has no size (a
// failed decode must not turn into a 0/0 aspect ratio).
float aspectRatioOf (const juce::Image& image, float fallback);

} // namespace mirevault::assets
