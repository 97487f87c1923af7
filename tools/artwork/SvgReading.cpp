/*
 * Reads SVG files back through XmlDocument and Drawable::createFromSVG. It reports, naming the
 * file, when parsing fails or when any of the four drawable edges is more than 1e-4 away from the
 * expected viewBox.
 */
#include "SvgReading.h"

namespace artwork
{
std::unique_ptr<juce::Drawable> readSvg (const juce::File& file)
{
    const auto xml = juce::XmlDocument::parse (file);
    // Text that is not well-formed XML gives nullptr without ever reaching the SVG parser.
    return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
}

juce::String checkSvgBounds (const juce::File& file, juce::Rectangle<float> viewBox)
{
    const auto drawable = readSvg (file);
    if (drawable == nullptr)
        return file.getFileName() + ": does not parse";

    const auto bounds = drawable->getDrawableBounds();
    constexpr float tolerance = 1.0e-4f;
    if (std::abs (bounds.getX() - viewBox.getX()) > tolerance || std::abs (bounds.getY() - viewBox.getY()) > tolerance
        || std::abs (bounds.getRight() - viewBox.getRight()) > tolerance
        || std::abs (bounds.getBottom() - viewBox.getBottom()) > tolerance)
        return file.getFileName() + ": bounds " + bounds.toString() + " instead of " + viewBox.toString();
    return {};
}
} // namespace artwork
