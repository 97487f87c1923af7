#pragma once

// The pedal's knobs: a knob picture and a pointer picture filling the square.

#include "look/KnobPictures.h"
#include "look/RackLookAndFeel.h"

namespace mirevault
{

class PedalRotarySliderLookAndFeel : public RackLookAndFeel
{
public:
    PedalRotarySliderLookAndFeel (juce::Image knobImage, juce::Image overlayImage);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosition,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    KnobPictures pictures;
};

} // namespace mirevault
