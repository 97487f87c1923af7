#pragma once

// A bitmap switch standing for one value of a parameter (an LED, a
// footswitch): it shows its on pictures while the parameter has its value and
// its off pictures otherwise; a click selects, toggles or cycles the value.

#include "controls/PictureSets.h"
#include "controls/SwitchBinding.h"

namespace mirevault
{

class ImageSwitch : public FittedImageButton
{
public:
    enum Mode
    {
        momentary = 0, // clicks select; the editor has no momentary switch
        select = 1,
        toggle = 2,
        cycle = 3
    };

    ImageSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int value, Mode mode,
                 const juce::String& name);

    void setImages (const ImageSet& offImages, const ImageSet& onImages);

    bool isShowingOn() const { return state == value; }
    int getValue() const { return value; }

private:
    using juce::Button::clicked;
    void clicked() override;
    void show (int boundValue);

    int state = 0;
    int value;
    Mode mode;
    SwitchBinding binding;
};

} // namespace mirevault
