#pragma once

// Rounded drop-down boxes with a triangular arrow at the left (pointing right,
// or down while the menu is open), and their menus: centred one-line items,
// ticked items drawn like highlighted ones.

#include "look/RackLookAndFeel.h"

namespace mirevault
{

class ComboBoxLookAndFeel : public RackLookAndFeel
{
public:
    // Label and menu-item text height as a share of the box or row height.
    float fontHeightFactor = 0.45f;
    bool showArrow = true;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    // The arrow's three corners for a box of the given height.
    static juce::Path arrowFor (float height, bool popupOpen);
};

} // namespace mirevault
