#pragma once

// Borderless one-line labels in one colour. While a label is being edited only
// its editor's white text shows, on whatever lies behind it.

#include "look/RackLookAndFeel.h"

namespace mirevault
{

class LabelLookAndFeel : public RackLookAndFeel
{
public:
    explicit LabelLookAndFeel (juce::Colour textColour);

    void drawLabel (juce::Graphics&, juce::Label&) override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
};

// Draws a label's text fitted into its bounds on one line, never squeezed, at
// the given height, in the look-and-feel's label text colour. Nothing while
// the label is being edited.
void drawLabelText (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, juce::Label& label, float fontHeight);

} // namespace mirevault
