/*
 * Draws the rack's rotary sliders: the knob pictures at 94% of the component's square, then one of
 * 21 ring drawables chosen by slider position, fitted to 85% of the knob side and centred. The
 * ring is drawn after the pictures, so it lies on top.
 */
#include "look/RackRotarySliderLookAndFeel.h"

namespace mirevault
{

RackRotarySliderLookAndFeel::RackRotarySliderLookAndFeel (
    juce::Image knobImage, juce::Image overlayImage, std::array<std::unique_ptr<juce::Drawable>, ringSteps> rings)
    : pictures (std::move (knobImage), std::move (overlayImage), "RackRotarySliderKnob", "RackRotarySliderOverlay"),
      ringDrawables (std::move (rings))
{
}

int RackRotarySliderLookAndFeel::ringStepFor (float position)
{
    // Written as "not greater than zero" so a NaN position also gives step 0.
    if (! (position > 0.0f))
        return 0;
    // Truncates, so a step is reached only at its exact fraction: position 0.5 gives 0.5 × 20 =
    // step 10, 0.99 gives 19, and only 1 gives 20.
    return position >= 1.0f ? ringSteps - 1 : juce::jmin ((int) (position * (float) (ringSteps - 1)), ringSteps - 1);
}

void RackRotarySliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                    float position, float startAngle, float endAngle, juce::Slider&)
{
    const auto w = (float) width, h = (float) height;
    const auto s = knobSide (w, h, knobShare);
    pictures.draw (g, w, h, s, startAngle + position * (endAngle - startAngle));

    const auto& ring = ringDrawables[(size_t) ringStepFor (position)];
    // A missing ring drawable leaves just the knob.
    if (ring == nullptr)
        return;

    const auto bounds = ring->getDrawableBounds();
    // A ring with no width cannot be scaled; r / 0 would follow.
    if (bounds.getWidth() <= 0.0f)
        return;

    const auto r = ringShare * s;
    // Moves the drawable's bounds to the origin, scales its width to r, then centres it; example:
    // s = 37.6 gives r = 0.85 × 37.6 ≈ 31.96.
    ring->draw (g, 1.0f,
                juce::AffineTransform::translation (-bounds.getX(), -bounds.getY())
                    .scaled (r / bounds.getWidth())
                    .translated (w / 2 - r / 2, h / 2 - r / 2));
}

} // namespace mirevault
