#pragma once

// A vector switch standing for one value of a parameter (a note button, the
// settings gear): on pictures while the parameter has its value, off pictures
// otherwise. Without a parameter it is a plain clickable picture whose clicks
// are handled by whoever listens to it.

#include "controls/PictureSets.h"
#include "controls/SwitchBinding.h"

namespace mirevault
{

class DrawableSwitch : public juce::DrawableButton
{
public:
    enum Mode
    {
        momentary = 0, // clicks select; the editor has no momentary switch
        select = 1,
        toggle = 2
    };

    DrawableSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int value, Mode mode,
                    const juce::String& name);

    void setDrawables (const DrawableSet& offDrawables, const DrawableSet& onDrawables);

    // The value this switch stands for; the pictures follow at once.
    void setValue (int newValue);
    int getValue() const { return value; }
    bool isShowingOn() const { return showingOn; }

private:
    using juce::Button::clicked;
    void clicked() override;
    void show (int boundValue);

    int value;
    Mode mode;
    DrawableSet offSet, onSet;
    bool showingOn = false;
    bool picturesGiven = false;
    SwitchBinding binding;
};

} // namespace mirevault
