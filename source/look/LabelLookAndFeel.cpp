/*
 * Sets the label colours so text shows in one colour and, while it is edited, as white on a
 * transparent editor; the editor's background and outline draws are overridden to do nothing. The
 * text itself is drawn through drawLabelText, which other look-and-feels can call with their own
 * font height.
 */
#include "look/LabelLookAndFeel.h"

namespace mirevault
{

LabelLookAndFeel::LabelLookAndFeel (juce::Colour textColour)
{
    setColour (juce::Label::textColourId, textColour);
    setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
}

void LabelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The font height equals the label's height, so the text fills its bounds.
    drawLabelText (*this, g, label, (float) label.getHeight());
}

void LabelLookAndFeel::fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor&) {}

void LabelLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) {}

void drawLabelText (juce::LookAndFeel& lookAndFeel, juce::Graphics& g, juce::Label& label, float fontHeight)
{
    // Skipped while editing so the editor's own text is not drawn over the label's.
    if (label.isBeingEdited())
        return;

    g.setColour (lookAndFeel.findColour (juce::Label::textColourId));
    g.setFont (lookAndFeel.getLabelFont (label).withHeight (fontHeight));
    g.drawFittedText (label.getText(), 0, 0, label.getWidth(), label.getHeight(), label.getJustificationType(), 1,
                      1.0f);
}

} // namespace mirevault
