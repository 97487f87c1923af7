#pragma once

// Where a knob's drag has got to: it starts where the button went down and
// moves by what the pointer moves on the screen. A knob that is moved under a
// held pointer (a group regrouping itself as the drag starts) therefore reads
// no movement of its own as a drag.

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirevault
{

class DragTravel
{
public:
    // The position the drag starts from: where the button went down.
    juce::Point<float> start (const juce::MouseEvent&);

    // The position the drag has reached, in the knob's coordinates as they
    // were when it started.
    juce::Point<float> follow (const juce::MouseEvent&);

private:
    juce::Point<float> position, lastOnScreen;
};

} // namespace mirevault
