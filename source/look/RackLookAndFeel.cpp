/*
 * Gives the interface's look-and-feels one 14-point font for buttons, menus and combo boxes.
 * Typefaces are resolved from the embedded fonts before falling back to the framework's own
 * lookup. EmbeddedFontScope's shared DefaultLookAndFeel installs such a look-and-feel as the
 * process default while any scope lives, and clears the typeface cache both when it installs and
 * when it is removed.
 */
#include "look/RackLookAndFeel.h"

namespace mirevault
{

RackLookAndFeel::RackLookAndFeel() = default;

juce::Font RackLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return font;
}

juce::Font RackLookAndFeel::getPopupMenuFont()
{
    return font;
}

juce::Font RackLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return font;
}

juce::Typeface::Ptr RackLookAndFeel::getTypefaceForFont (const juce::Font& requested)
{
    // A font the embedded set does not supply falls through to LookAndFeel_V4's own lookup.
    if (auto embedded = fonts->typefaceFor (requested))
        return embedded;
    return juce::LookAndFeel_V4::getTypefaceForFont (requested);
}

EmbeddedFontScope::DefaultLookAndFeel::DefaultLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    // Faces looked up before now may be the system's stand-ins.
    juce::Typeface::clearTypefaceCache();
}

EmbeddedFontScope::DefaultLookAndFeel::~DefaultLookAndFeel()
{
    // The default is reset only if it is still this one, so a default installed by other code in
    // the meantime stays.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    // Cleared again so faces resolved through this look-and-feel are not reused once it is gone.
    juce::Typeface::clearTypefaceCache();
}

} // namespace mirevault
