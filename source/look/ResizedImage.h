#pragma once

// High-quality picture resizing with a shared cache, for pictures that are far
// larger than anything drawn on screen.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace mirevault
{

// A copy of source resampled to exactly width × height, kept in the
// framework's image cache under key, which must identify both the picture and
// the size. A cached image is only returned when its size matches. A null
// source or a size below one pixel gives a null image. RGB sources give ARGB
// copies; every other format is kept.
juce::Image getResizedImage (juce::int64 key, const juce::Image& source, int width, int height);

// A picture drawn at whatever size its owner needs. It keeps halved copies of
// itself to resample from, so that a resize step costs about the same however
// large the picture is, and the copies at the last few sizes asked for (one
// look-and-feel draws many knobs a pixel apart), so that repainting never
// resamples, whatever the shared cache dropped.
class ResizablePicture
{
public:
    ResizablePicture() = default;
    explicit ResizablePicture (juce::Image source);

    bool isValid() const { return source.isValid(); }
    const juce::Image& getSource() const { return source; }

    // The picture at width × height; role names its use (the same picture can
    // serve several roles) and becomes part of the shared cache's key.
    juce::Image at (const juce::String& role, int width, int height);

    // The smallest kept copy (or the picture itself) at least this large: a
    // quick stand-in to draw scaled while a size is still changing.
    const juce::Image& nearestAtLeast (int width, int height) const;

private:
    juce::Image source;
    juce::String identity;
    struct Copy
    {
        juce::String role;
        juce::Image image;
    };

    static constexpr size_t keptCopies = 8;

    std::vector<juce::Image> reductions;
    std::vector<Copy> recent; // most recently used first
};

} // namespace mirevault
