#pragma once

// A slide switch with its caption above or below it. The caption is a toggle
// of the same parameter, so clicking the words works too, and it lights
// while the parameter is on.

#include "controls/LabelSwitch.h"
#include "controls/SlideSwitch.h"

namespace mirevault
{

// Where the switch and the caption go in a component of width w and height h;
// the switch keeps its picture's aspect ratio.
struct SlideSwitchLayout
{
    juce::Rectangle<int> slide, caption;
    bool placed = false;
};

SlideSwitchLayout layOutSlideSwitch (float w, float h, float aspectRatio, int captionPosition, float switchScale,
                                     float captionScale);

template <typename Switch>
class CaptionedSlideSwitch : public juce::Component
{
public:
    enum CaptionPosition
    {
        above = 0,
        below = 1
    };

    CaptionedSlideSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                          const juce::String& text)
        : slideSwitch (tree, parameterID, 2, text),
          caption (tree, parameterID, 1, LabelSwitch::toggle, text, juce::Justification::centred)
    {
        addAndMakeVisible (slideSwitch);
        addAndMakeVisible (caption);
    }

    void resized() override
    {
        const auto layout = layOutSlideSwitch ((float) getWidth(), (float) getHeight(),
                                               slideSwitch.getPictureAspectRatio(), captionPosition, switchScale,
                                               captionScale);
        if (! layout.placed)
            return;
        slideSwitch.setBounds (layout.slide);
        caption.setBounds (layout.caption);
    }

    Switch slideSwitch;
    LabelSwitch caption;
    int captionPosition = below;
    float switchScale = 1.0f;
    float captionScale = 0.5f;
};

class RackSlideSwitch : public CaptionedSlideSwitch<SlideSwitch>
{
public:
    using CaptionedSlideSwitch::CaptionedSlideSwitch;
};

class RackSlideSwitchImage : public CaptionedSlideSwitch<SlideSwitchImage>
{
public:
    using CaptionedSlideSwitch::CaptionedSlideSwitch;
};

} // namespace mirevault
