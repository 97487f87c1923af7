#include "controls/RackTextButton.h"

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
    g.drawFittedText (getButtonText(), getLocalBounds(), justification, 1, 1.0f);
}

} // namespace mirevault
