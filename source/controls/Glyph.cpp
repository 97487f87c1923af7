/*
 * Paints a picture that ignores the mouse: either a drawable fitted and centred, or a bitmap
 * scaled uniformly to fit and centred. The bitmap is drawn from a copy that ResizablePicture
 * resamples to the physical pixel size. setImage rebuilds that picture from the new image, and the
 * shared pointers keep both sources alive while they are shown.
 */
#include "controls/Glyph.h"

namespace mirevault
{

Glyph::Glyph (Type glyphType, const juce::String& name)
    : juce::Component (name),
      type (glyphType)
{
    // Clicks fall through to whatever lies beneath.
    setInterceptsMouseClicks (false, false);
}

void Glyph::setDrawable (std::shared_ptr<juce::Drawable> newDrawable)
{
    drawable = std::move (newDrawable);
    repaint();
}

void Glyph::setImage (std::shared_ptr<juce::Image> newImage)
{
    image = std::move (newImage);
    // A null image gives an empty picture, which paint skips.
    picture = ResizablePicture (image != nullptr ? *image : juce::Image());
    repaint();
}

void Glyph::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (type == vector)
    {
        if (drawable != nullptr)
            drawable->drawWithin (g, bounds, juce::RectanglePlacement::centred, 1.0f);
        return;
    }

    const auto& source = picture.getSource();
    if (! source.isValid() || source.getWidth() <= 0 || source.getHeight() <= 0)
        return;

    // The image is scaled uniformly to fit: a 100×50 image in a 60×60 area gets scale 0.6 and is
    // drawn 60×30, centred.
    const auto scale = juce::jmin (bounds.getWidth() / (float) source.getWidth(),
                                   bounds.getHeight() / (float) source.getHeight());
    const auto drawn = juce::Rectangle<float> ((float) source.getWidth() * scale, (float) source.getHeight() * scale)
                           .withCentre (bounds.getCentre());
    // The copy is sized in physical pixels: on a 2× display that 60×30 area asks for a 120×60
    // copy, never less than 1 pixel either way.
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto resized = picture.at ("glyph", juce::jmax (1, juce::roundToInt (drawn.getWidth() * pixelScale)),
                                     juce::jmax (1, juce::roundToInt (drawn.getHeight() * pixelScale)));
    if (resized.isValid())
        g.drawImage (resized, drawn);
}

} // namespace mirevault
