/*
 * Geometry and gradient helpers with no shared state. Points are placed on circles by angle. Paths
 * are built for discs, rings, band sectors, rounded boxes and frames, and regular polygons, or
 * recentred. Rings and frames get their holes by holding two nested outlines filled with the
 * even-odd rule. The gradient builders create a JUCE gradient with placeholder black ends, and
 * withStops then replaces those ends with the caller's stops.
 */
#include "Shapes.h"

namespace artwork
{
Point polar (Point centre, float radius, float angle)
{
    // For example, centre (10, 10), radius 5 and angle 0 give (10, 5), straight up.
    return centre.getPointOnCircumference (radius, angle);
}

juce::Path circle (Point centre, float radius)
{
    juce::Path path;
    path.addEllipse (centre.x - radius, centre.y - radius, 2 * radius, 2 * radius);
    return path;
}

juce::Path ring (Point centre, float innerRadius, float outerRadius)
{
    // The outer and inner circles share one path; the even-odd rule below leaves the inner disc
    // unfilled whatever the direction of each circle.
    auto path = circle (centre, outerRadius);
    path.addPath (circle (centre, innerRadius));
    path.setUsingNonZeroWinding (false);
    return path;
}

juce::Path bandSector (Point centre, float innerRadius, float outerRadius, float fromAngle, float toAngle)
{
    juce::Path path;
    // The outer arc runs from fromAngle to toAngle as a new subpath. The inner arc then runs back
    // from toAngle to fromAngle, joined to it. Closing the subpath joins the inner end to the
    // outer start, giving one closed outline.
    path.addCentredArc (centre.x, centre.y, outerRadius, outerRadius, 0, fromAngle, toAngle, true);
    path.addCentredArc (centre.x, centre.y, innerRadius, innerRadius, 0, toAngle, fromAngle, false);
    path.closeSubPath();
    return path;
}

juce::Path roundedBox (Area area, float cornerRadius)
{
    juce::Path path;
    path.addRoundedRectangle (area, cornerRadius);
    return path;
}

juce::Path roundedFrame (Area area, float cornerRadius, float width)
{
    auto path = roundedBox (area, cornerRadius);
    // The inner box keeps the frame's width even round the corners: corner radius 6 and width 2
    // give an inner radius of 4, and any width of 6 or more gives square inner corners.
    path.addPath (roundedBox (area.reduced (width), juce::jmax (0.0f, cornerRadius - width)));
    path.setUsingNonZeroWinding (false);
    return path;
}

juce::Path polygon (Point centre, float radius, int corners, float firstCornerAngle)
{
    juce::Path path;
    for (int i = 0; i < corners; ++i)
    {
        // Corners are evenly spaced: with 4 corners and a first angle of 0 they fall at top,
        // right, bottom and left.
        const auto corner = polar (centre, radius, firstCornerAngle + juce::MathConstants<float>::twoPi * (float) i / (float) corners);
        if (i == 0)
            path.startNewSubPath (corner);
        else
            path.lineTo (corner);
    }
    path.closeSubPath();
    return path;
}

juce::Path centredOn (juce::Path path, Point centre)
{
    const auto bounds = path.getBounds();
    // The path is taken by value, so only this copy moves, by the distance between its bounds'
    // centre and the target.
    path.applyTransform (juce::AffineTransform::translation (centre - bounds.getCentre()));
    return path;
}

namespace
{
juce::ColourGradient withStops (juce::ColourGradient gradient, std::initializer_list<std::pair<double, juce::Colour>> stops)
{
    // Removes the placeholder black ends so that only the given stops remain.
    gradient.clearColours();
    for (const auto& [position, colour] : stops)
        gradient.addColour (position, colour);
    return gradient;
}
} // namespace

juce::ColourGradient linear (Point from, Point to, std::initializer_list<std::pair<double, juce::Colour>> stops)
{
    return withStops (juce::ColourGradient (juce::Colours::black, from, juce::Colours::black, to, false), stops);
}

juce::ColourGradient radial (Point centre, float radius, std::initializer_list<std::pair<double, juce::Colour>> stops)
{
    // The second point lies one radius to the right, so stop position 1.0 falls on a circle of
    // that radius.
    return withStops (juce::ColourGradient (juce::Colours::black, centre, juce::Colours::black,
                                            centre.translated (radius, 0), true),
                      stops);
}

juce::ColourGradient diagonal (Area area, juce::Colour lit, juce::Colour shaded)
{
    // Position 0 is at the top-left corner and position 1 at the bottom-right.
    return linear (area.getTopLeft(), area.getBottomRight(), { { 0.0, lit }, { 1.0, shaded } });
}
} // namespace artwork
