/*
 * Draws the pedal's rotary sliders with the knob pictures filling the component's whole square,
 * under role names of their own so their resized copies are cached apart from the rack knobs'.
 */
#include "look/PedalRotarySliderLookAndFeel.h"

namespace mirevault
{

PedalRotarySliderLookAndFeel::PedalRotarySliderLookAndFeel (juce::Image knobImage, juce::Image overlayImage)
    : pictures (std::move (knobImage), std::move (overlayImage), "PedalRotarySliderKnob",
                "PedalRotarySliderOverlay")
{
}

void PedalRotarySliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                     float position, float startAngle, float endAngle, juce::Slider&)
{
    const auto w = (float) width, h = (float) height;
    // The pointer angle moves linearly with position: position 0.5 between −2.4 and 2.4 radians
    // gives 0.
    pictures.draw (g, w, h, knobSide (w, h, 1.0f), startAngle + position * (endAngle - startAngle));
}

} // namespace mirevault
