#pragma once

// The common base of the interface's look-and-feels: one font for buttons,
// menus and drop-down boxes, and the embedded typefaces for every font the
// interface names.

#include "look/EmbeddedFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirevault
{

class RackLookAndFeel : public juce::LookAndFeel_V4
{
public:
    RackLookAndFeel();

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

protected:
    juce::Font font { 14.0f, juce::Font::plain };

private:
    juce::SharedResourcePointer<EmbeddedFonts> fonts;
};

// The framework asks only the default look-and-feel which typeface a font
// name stands for. While at least one of these lives, that is a
// RackLookAndFeel, shared by every editor of the process.
class EmbeddedFontScope
{
public:
    EmbeddedFontScope() = default;

private:
    struct DefaultLookAndFeel
    {
        DefaultLookAndFeel();
        ~DefaultLookAndFeel();

        RackLookAndFeel lookAndFeel;
    };

    juce::SharedResourcePointer<DefaultLookAndFeel> shared;
};

} // namespace mirevault
