#pragma once

// Where a knob's drag has got to: it starts where the button went down and
// moves by what the pointer moves on the screen, a tenth of that while Ctrl
// is held for fine adjustment. A knob that is moved under a held pointer (a
// group regrouping itself as the drag starts) therefore reads no movement of
// its own as a drag, and pressing or letting go of Ctrl mid-drag never jumps.

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirevault
{

class DragTravel
{
public:
    static constexpr float fineShare = 0.1f;

    // The position the drag starts from: where the button went down.
    juce::Point<float> start (const juce::MouseEvent&);

    // The position the drag has reached, in the knob's coordinates as they
    // were when it started.
    juce::Point<float> follow (const juce::MouseEvent&);

private:
    juce::Point<float> position, lastOnScreen;
};

} // namespace mirevault
