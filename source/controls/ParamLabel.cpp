/*
 * Sets up the text editor the label creates for in-place editing: font as tall as the label,
 * centred text, no border or indents, and input limited to maxCharacters taken from
 * allowedCharacters.
 */
#include "controls/ParamLabel.h"

namespace mirevault
{

juce::TextEditor* ParamLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    const auto font = getLookAndFeel().getLabelFont (*this).withHeight ((float) getHeight());
    editor->setFont (font);
    // setFont applies only to new text; this also reformats the text the editor opens with.
    editor->applyFontToAllText (font);
    editor->setJustification (juce::Justification::centred);
    editor->setBorder ({});
    editor->setIndents (0, 0);
    editor->setInputRestrictions (maxCharacters, allowedCharacters);
    return editor;
}

} // namespace mirevault
