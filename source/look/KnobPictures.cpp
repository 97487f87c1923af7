/*
 * Draws a knob as two picture layers in a square of side s centred in the component: the knob
 * picture placed straight, then the overlay picture turned about the centre. Each layer is fetched
 * at the screen's physical pixel size under its own role name, so the two pictures' resized copies
 * are cached apart. Each copy is then scaled back down by the pixel scale before the placement
 * transform is applied.
 */
#include "look/KnobPictures.h"

namespace mirevault
{

KnobPictures::KnobPictures (juce::Image knobPicture, juce::Image overlayPicture, juce::String knobName,
                            juce::String overlayName)
    : knob (std::move (knobPicture)),
      overlay (std::move (overlayPicture)),
      knobRole (std::move (knobName)),
      overlayRole (std::move (overlayName))
{
}

void KnobPictures::draw (juce::Graphics& g, float width, float height, float s, float angle)
{
    // Both pictures share this translation and only the overlay's adds the rotation, so the knob
    // must be drawn first to lie beneath the pointer.
    const auto placement = juce::AffineTransform::translation (width / 2 - s / 2, height / 2 - s / 2);
    drawScaled (g, knob, knobRole, s, placement);
    drawScaled (g, overlay, overlayRole, s, placement.rotated (angle, width / 2, height / 2));
}

void KnobPictures::drawScaled (juce::Graphics& g, ResizablePicture& picture, const juce::String& role, float s,
                               const juce::AffineTransform& transform)
{
    const auto& source = picture.getSource();
    // A null picture or an empty clip draws nothing and resamples nothing.
    if (! source.isValid() || g.getClipBounds().isEmpty())
        return;

    // Resampled for the screen's own pixels, drawn back at the knob's size.
    const auto pixels = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Example: s = 40 on a 2× display with a 1000-pixel-wide square source gives scale 0.08, so an
    // 80 × 80 copy is asked for and drawn at 1/2, covering 40 units.
    const auto scale = s * pixels / (float) source.getWidth();
    const auto image = picture.at (role, (int) ((float) source.getWidth() * scale),
                                   (int) ((float) source.getHeight() * scale));
    if (image.isValid())
        g.drawImageTransformed (image, juce::AffineTransform::scale (1.0f / pixels).followedBy (transform));
}

// Example: a 60 × 40 component with share 0.94 gives 0.94 × 40 = 37.6; a negative size gives 0.
float knobSide (float width, float height, float share)
{
    return share * juce::jmax (0.0f, juce::jmin (width, height));
}

} // namespace mirevault
