#pragma once

// Switches are worked with the pointer. A click leaves the keyboard focus
// where it was, so that Return or the space bar, pressed later with no
// visible focus, never press the last switch clicked again.

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirevault
{

inline void makePointerOnly (juce::Button& button)
{
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}

} // namespace mirevault
