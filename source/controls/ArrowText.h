#pragma once

// One line of text whose arrows (→) are drawn, not typed: the interface's
// typefaces have no arrow, and the face's printed pills draw theirs the same
// way.

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirevault
{

constexpr juce::juce_wchar rightArrow = 0x2192;

// Draws text on one line in font, placed in area by justification and
// squeezed sideways when it would not fit.
void drawWithArrows (juce::Graphics&, const juce::String& text, const juce::Font&, juce::Rectangle<int> area,
                     juce::Justification);

} // namespace mirevault
