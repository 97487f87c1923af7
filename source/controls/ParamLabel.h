#pragma once

// The captions of a rack knob. Its in-place editor takes a number only: at
// most ten characters among digits, the point and the signs, centred, in the
// label's own font size, without a border.

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirevault
{

class ParamLabel : public juce::Label
{
public:
    static constexpr int maxCharacters = 10;
    static constexpr const char* allowedCharacters = "0123456789.-+";

    using juce::Label::Label;

protected:
    juce::TextEditor* createEditorComponent() override;
};

} // namespace mirevault
