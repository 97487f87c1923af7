/*
 * Draws drop-down boxes and their menus with sizes taken from the box or row height, so they scale
 * with the editor. drawComboBox fills and strokes a rounded outline and adds the arrow from
 * arrowFor. positionComboBoxText and drawLabel set the box text, and the two popup methods draw
 * the menu.
 */
#include "look/ComboBoxLookAndFeel.h"

#include "look/LabelLookAndFeel.h"

namespace mirevault
{

void ComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    const auto h = (float) height;
    const auto corner = 0.2f * h;
    const auto thickness = 0.05f * h;
    // The outline is inset by half the stroke so the stroke stays inside the box; jmax keeps a
    // tiny box from getting a negative size. For height 40 the corner is 8 and the stroke 2, so
    // the outline starts at (1, 1) and is 38 high.
    const juce::Rectangle<float> outline (thickness / 2, thickness / 2, juce::jmax ((float) width - thickness, 0.0f),
                                          juce::jmax (h - thickness, 0.0f));

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (outline, corner);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (outline, corner, thickness);

    if (showArrow)
    {
        g.setColour (box.findColour (juce::ComboBox::arrowColourId));
        g.fillPath (arrowFor (h, box.isPopupActive()));
    }
}

juce::Path ComboBoxLookAndFeel::arrowFor (float height, bool popupOpen)
{
    // The factor 0.866… is √3/2, which makes the triangle equilateral. For height 30 the side is
    // about 9.99 and the tip-to-base depth about 8.65.
    const auto side = 0.333f * height;
    const auto tall = 0.866025403784439f * side;
    juce::Path arrow;

    if (popupOpen)
    {
        // Open: the base runs along the top from x = side to 2 × side, and the tip points down at
        // 1.5 × side, centred vertically on its depth.
        const auto top = (height - tall) / 2;
        arrow.addTriangle (side, top, 2 * side, top, 1.5f * side, top + tall);
    }
    else
    {
        // Closed: the upright edge sits at x = side, and the tip points right at side + tall.
        const auto top = (height - side) / 2;
        arrow.addTriangle (side, top, side, top + side, side + tall, top + side / 2);
    }
    return arrow;
}

void ComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label spans the whole box, so the centred text is centred on the full width.
    label.setBounds (0, 0, box.getWidth(), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
}

void ComboBoxLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    drawLabelText (*this, g, label, (float) label.getHeight() * fontHeightFactor);
}

void ComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void ComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool,
                                             bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                             const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isHighlighted || isTicked)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (findColour (juce::PopupMenu::textColourId));
    }

    // A minimum scale of 1.0 means the text is not squashed horizontally to fit the row.
    g.setFont (getPopupMenuFont().withHeight ((float) area.getHeight() * fontHeightFactor));
    g.drawFittedText (text, area, juce::Justification::centred, 1, 1.0f);
}

} // namespace mirevault
