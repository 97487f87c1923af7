#pragma once

// Mouse events as the framework hands them to a component, for driving
// controls by hand.

#include <juce_gui_basics/juce_gui_basics.h>

// An event on component at position (its own coordinates), for a button that
// went down at downAt.
inline juce::MouseEvent mouseEvent (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt,
                                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             juce::MouseInputSource::defaultPressure,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &component,
             &component,
             now,
             downAt,
             now,
             1,
             position != downAt };
}
