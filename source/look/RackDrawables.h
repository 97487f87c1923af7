#pragma once

// The pictures a switch or button shows in its three mouse states (normal,
// over, pressed), by numbered style, as vector drawables or as bitmaps.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace mirevault
{

class RackDrawables
{
public:
    enum Type
    {
        vector = 0,
        bitmap = 1
    };

    using Style = int;
    using DrawableSet = std::array<std::shared_ptr<juce::Drawable>, 3>;
    using ImageSet = std::array<std::shared_ptr<juce::Image>, 3>;

    RackDrawables (Style style, Type type);

    // New objects on every call. An unknown style gives three empty slots; an
    // asset that does not parse or decode gives an empty drawable slot or a
    // null image.
    static DrawableSet createDrawables (Style style);
    static ImageSet createImages (Style style);

    // The asset numbers of a style's three slots; all zero for an unknown style.
    static std::array<int, 3> assetsOf (Style style);

    DrawableSet drawables;
    ImageSet images;
};

} // namespace mirevault
