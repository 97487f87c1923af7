#pragma once

// A knob drawn from two pictures: the static knob and the pointer that turns
// with the value, both placed as squares of side s centred in the component.

#include "look/ResizedImage.h"

namespace mirevault
{

class KnobPictures
{
public:
    KnobPictures (juce::Image knob, juce::Image overlay, juce::String knobRole, juce::String overlayRole);

    // Draws both pictures at side s, the pointer turned by angle (radians,
    // clockwise from twelve o'clock) about the component's centre.
    void draw (juce::Graphics&, float componentWidth, float componentHeight, float s, float angle);

private:
    static void drawScaled (juce::Graphics&, ResizablePicture&, const juce::String& role, float s,
                            const juce::AffineTransform&);

    ResizablePicture knob, overlay;
    juce::String knobRole, overlayRole;
};

// The side of the knob's square in a component, scaled by share.
float knobSide (float width, float height, float share);

} // namespace mirevault
