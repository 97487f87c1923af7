#pragma once

// A text-only button: its text (arrows drawn, see ArrowText) in the font of
// its state (off or on), in one colour at rest and another under the
// pointer, fitted to its height, with no background or outline. The pointer
// changes the colour only, so that a caption under it still reads on or off.

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirevault
{

class RackTextButton : public juce::TextButton
{
public:
    explicit RackTextButton (const juce::String& text);

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

protected:
    bool on = false;
    juce::Colour colours[2] { juce::Colours::transparentBlack, juce::Colours::transparentBlack };
    juce::Font offFont { 14.0f, juce::Font::plain };
    juce::Font onFont { 14.0f, juce::Font::plain };
    juce::Justification justification { juce::Justification::centred };
};

} // namespace mirevault
