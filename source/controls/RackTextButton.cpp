/*
 * Draws the button as bare text: the font follows the on state, the colour follows hovering, the
 * text is as tall as the button, and the pressed flag is unused.
 */
#include "controls/RackTextButton.h"

#include "controls/ArrowText.h"
#include "controls/PointerOnly.h"

namespace mirevault
{

RackTextButton::RackTextButton (const juce::String& text)
    : juce::TextButton (text)
{
    makePointerOnly (*this);
}

void RackTextButton::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto& font = on ? onFont : offFont;
    g.setFont (font.withHeight ((float) getHeight()));
    g.setColour (colours[highlighted ? 1 : 0]);
    const auto text = getButtonText();
    // Text with a right arrow goes to drawWithArrows; other text stays on one line with no
    // horizontal squeezing.
    if (text.containsChar (rightArrow))
        drawWithArrows (g, text, font.withHeight ((float) getHeight()), getLocalBounds(), justification);
    else
        g.drawFittedText (text, getLocalBounds(), justification, 1, 1.0f);
}

} // namespace mirevault
