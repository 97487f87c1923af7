#pragma once

// The rack's knobs: the knob and pointer pictures, slightly smaller than the
// square, and a ring of 21 vector pictures showing the value in steps.

#include "look/KnobPictures.h"
#include "look/RackLookAndFeel.h"

#include <array>
#include <memory>

namespace mirevault
{

class RackRotarySliderLookAndFeel : public RackLookAndFeel
{
public:
    static constexpr int ringSteps = 21;
    static constexpr float knobShare = 0.94f;
    static constexpr float ringShare = 0.85f;

    RackRotarySliderLookAndFeel (juce::Image knobImage, juce::Image overlayImage,
                                 std::array<std::unique_ptr<juce::Drawable>, ringSteps> ringDrawables);

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosition,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // The ring step shown at a slider position: 0 … 20, the top step only at 1.
    static int ringStepFor (float sliderPosition);

private:
    KnobPictures pictures;
    std::array<std::unique_ptr<juce::Drawable>, ringSteps> ringDrawables;
};

} // namespace mirevault
