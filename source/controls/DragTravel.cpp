/*
 * Tracks a drag position that starts where the button was pressed and then advances by each step
 * of the pointer's screen movement, scaled by fineShare while Ctrl is down; start must come before
 * follow.
 */
#include "controls/DragTravel.h"

namespace mirevault
{
namespace
{
juce::Point<float> onScreen (const juce::MouseEvent& e)
{
    // Without an event component the position is used as it is.
    return e.eventComponent != nullptr ? e.eventComponent->localPointToGlobal (e.position) : e.position;
}
} // namespace

juce::Point<float> DragTravel::start (const juce::MouseEvent& e)
{
    position = e.position;
    lastOnScreen = onScreen (e);
    return position;
}

juce::Point<float> DragTravel::follow (const juce::MouseEvent& e)
{
    const auto now = onScreen (e);
    // Only the current step is scaled, so changing Ctrl mid-drag changes the rate but never jumps
    // the position.
    position += (now - lastOnScreen) * (e.mods.isCtrlDown() ? fineShare : 1.0f);
    lastOnScreen = now;
    return position;
}

} // namespace mirevault
