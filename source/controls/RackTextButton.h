#pragma once

// A text-only button: its text in one of three fonts (off, pointer over, on)
// and two colours, fitted to its height, with no background or outline.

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
    juce::Font highlightedFont { 14.0f, juce::Font::plain };
    juce::Font onFont { 14.0f, juce::Font::plain };
    juce::Justification justification { juce::Justification::centred };
};

} // namespace mirevault
