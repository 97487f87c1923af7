#pragma once

// A vector picture as a stack of filled paths, each with a colour or a
// gradient. It writes itself as SVG that JUCE's parser reads back exactly:
// a transparent box over the whole viewBox first (so the picture's bounds are
// the viewBox), paths only, numbers in a fixed, locale-free format. The same
// stack can also be drawn straight into a bitmap.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace artwork
{
class SvgPicture
{
public:
    SvgPicture (float width, float height);

    void fill (const juce::Path& path, const juce::FillType& fill);

    juce::Rectangle<float> viewBox() const { return { 0, 0, width, height }; }

    // Whether every path lies inside the viewBox.
    bool staysInside() const;

    juce::String toSvg() const;

    // Draws the stack with the viewBox mapped onto the area.
    void draw (juce::Graphics& g, juce::Rectangle<float> area) const;

private:
    struct Layer
    {
        juce::Path path;
        juce::FillType fill;
    };

    float width, height;
    std::vector<Layer> layers;
};

// A number with at most the given decimals, trailing zeros dropped, always
// with a dot.
juce::String svgNumber (double value, int decimals);
} // namespace artwork
