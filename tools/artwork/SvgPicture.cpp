/*
 * Writes a stack of filled paths as SVG text and draws the same stack through juce::Graphics.
 * Every number in the text goes through svgNumber, which rounds to a fixed count of decimals in
 * its own code. toSvg walks the layers in insertion order. It gathers path elements in one string
 * and gradient definitions in another, then wraps both in an svg element that starts with a fully
 * transparent rect covering the viewBox. staysInside and draw use the same width and height, so
 * the checked, written and painted pictures agree.
 */
#include "SvgPicture.h"

#include <cmath>

namespace artwork
{
namespace
{
constexpr int viewBoxDecimals = 5;
constexpr int pathDecimals = 4;

juce::String coordinate (float value)
{
    // Path coordinates get four decimals, one fewer than the viewBox size.
    return svgNumber (value, pathDecimals);
}

juce::String pointText (float x, float y)
{
    return coordinate (x) + " " + coordinate (y);
}

juce::String pathData (const juce::Path& path)
{
    // Each command letter is written directly after the previous coordinate, with no separator, so
    // a square reads like "M0 0L1 0L1 1Z". The letter alone delimits the command.
    juce::String d;
    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                d << "M" << pointText (it.x1, it.y1);
                break;
            case juce::Path::Iterator::lineTo:
                d << "L" << pointText (it.x1, it.y1);
                break;
            case juce::Path::Iterator::quadraticTo:
                d << "Q" << pointText (it.x1, it.y1) << " " << pointText (it.x2, it.y2);
                break;
            case juce::Path::Iterator::cubicTo:
                d << "C" << pointText (it.x1, it.y1) << " " << pointText (it.x2, it.y2) << " "
                  << pointText (it.x3, it.y3);
                break;
            case juce::Path::Iterator::closePath:
                d << "Z";
                break;
        }
    }
    return d;
}

juce::String hexColour (juce::Colour colour)
{
    // toDisplayString (false) leaves out alpha, so this gives only RRGGBB. Transparency is written
    // as a separate opacity attribute.
    return "#" + colour.toDisplayString (false).toLowerCase();
}

juce::String opacity (juce::Colour colour)
{
    return svgNumber (colour.getFloatAlpha(), 4);
}

juce::String gradientDefinition (const juce::ColourGradient& gradient, const juce::String& id)
{
    juce::String text;
    // userSpaceOnUse puts gradient points in the same coordinates as the path points. A radial
    // gradient is centred on point1, with its radius equal to point1's distance to point2.
    if (gradient.isRadial)
        text << "<radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
             << coordinate (gradient.point1.x) << "\" cy=\"" << coordinate (gradient.point1.y) << "\" r=\""
             << coordinate (gradient.point1.getDistanceFrom (gradient.point2)) << "\">";
    else
        text << "<linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\""
             << coordinate (gradient.point1.x) << "\" y1=\"" << coordinate (gradient.point1.y) << "\" x2=\""
             << coordinate (gradient.point2.x) << "\" y2=\"" << coordinate (gradient.point2.y) << "\">";

    // Stop offsets are the gradient's own colour positions. stop-opacity is only written for
    // colours that are not fully opaque.
    for (int i = 0; i < gradient.getNumColours(); ++i)
    {
        const auto colour = gradient.getColour (i);
        text << "<stop offset=\"" << svgNumber (gradient.getColourPosition (i), 4) << "\" stop-color=\""
             << hexColour (colour) << "\"";
        if (! colour.isOpaque())
            text << " stop-opacity=\"" << opacity (colour) << "\"";
        text << "/>";
    }
    text << (gradient.isRadial ? "</radialGradient>" : "</linearGradient>") << "\n";
    return text;
}
} // namespace

juce::String svgNumber (double value, int decimals)
{
    // Rounding happens on the magnitude, and the sign is handled apart. For example, 1.25 with 4
    // decimals scales to 12500, giving whole 1 and fraction 2500, which trims to "1.25".
    const auto scale = std::pow (10.0, decimals);
    auto scaled = (long long) std::llround (std::abs (value) * scale);
    // A value such as -0.00004 rounds to 0 at four decimals; checking scaled keeps the output "0"
    // rather than "-0".
    const bool negative = value < 0 && scaled != 0;
    const auto whole = scaled / (long long) scale;
    auto fraction = scaled % (long long) scale;

    juce::String text (negative ? "-" : "");
    text << juce::String (whole);
    if (fraction == 0)
        return text;

    // Padding restores the leading zeros the integer dropped. With 0.05 at 4 decimals, the
    // fraction 500 becomes "0500", then trims to "05", giving "0.05".
    auto digits = juce::String (fraction).paddedLeft ('0', decimals);
    while (digits.endsWithChar ('0'))
        digits = digits.dropLastCharacters (1);
    return text + "." + digits;
}

SvgPicture::SvgPicture (float w, float h) : width (w), height (h) {}

void SvgPicture::fill (const juce::Path& path, const juce::FillType& fillType)
{
    // Layers are painted in insertion order, so a later fill covers an earlier one.
    layers.push_back ({ path, fillType });
}

bool SvgPicture::staysInside() const
{
    // A margin of 0.001 on every side lets edges that land just past the viewBox pass. On a
    // 100-wide box, a right edge at 100.0005 passes and one at 100.002 fails. With no layers, the
    // result is true.
    const auto box = viewBox().expanded (1.0e-3f);
    for (const auto& layer : layers)
        if (! box.contains (layer.path.getBounds()))
            return false;
    return true;
}

juce::String SvgPicture::toSvg() const
{
    const auto w = svgNumber (width, viewBoxDecimals), h = svgNumber (height, viewBoxDecimals);

    juce::String defs, body;
    // The counter is local, so ids run g1, g2, ... in layer order on every call, and the same
    // picture always gives the same text.
    int gradients = 0;
    for (const auto& layer : layers)
    {
        body << "<path d=\"" << pathData (layer.path) << "\"";
        if (layer.fill.isGradient())
        {
            const auto id = "g" + juce::String (++gradients);
            defs << gradientDefinition (*layer.fill.gradient, id);
            body << " fill=\"url(#" << id << ")\"";
        }
        else
        {
            body << " fill=\"" << hexColour (layer.fill.colour) << "\"";
            if (! layer.fill.colour.isOpaque())
                body << " fill-opacity=\"" << opacity (layer.fill.colour) << "\"";
        }
        // SVG's default fill rule is nonzero, so only even-odd paths need the attribute.
        if (! layer.path.isUsingNonZeroWinding())
            body << " fill-rule=\"evenodd\"";
        body << "/>\n";
    }

    juce::String text;
    text << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << " " << h << "\" width=\"" << w
         << "\" height=\"" << h << "\">\n"
         << "<rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\"#000000\" fill-opacity=\"0\"/>\n";
    if (defs.isNotEmpty())
        text << "<defs>\n" << defs << "</defs>\n";
    text << body << "</svg>\n";
    return text;
}

void SvgPicture::draw (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto placement = juce::AffineTransform::scale (area.getWidth() / width, area.getHeight() / height)
                               .translated (area.getPosition());
    for (const auto& layer : layers)
    {
        // The layer's fill is copied so its gradient transform can follow the placement without
        // changing the stored layer. This keeps gradients fixed to their paths at any area size.
        auto fill = layer.fill;
        fill.transform = fill.transform.followedBy (placement);
        g.setFillType (fill);
        g.fillPath (layer.path, placement);
    }
}
} // namespace artwork
