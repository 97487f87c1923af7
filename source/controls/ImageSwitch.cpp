#include "controls/ImageSwitch.h"

namespace mirevault
{
namespace
{
constexpr int offSet = 0, onSet = 1;
}

ImageSwitch::ImageSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int switchValue,
                          Mode clickMode, const juce::String& name)
    : FittedImageButton (name),
      value (switchValue),
      mode (clickMode),
      binding (BindingTarget::parameter (tree, parameterID), [this] (int v) { show (v); })
{
}


void ImageSwitch::setImages (const ImageSet& offImages, const ImageSet& onImages)
{
    setPictureSets ({ offImages, onImages });
    show (binding.current());
}

void ImageSwitch::show (int boundValue)
{
    state = boundValue;
    showSet (state == value ? onSet : offSet);
}

void ImageSwitch::clicked()
{
    switch (mode)
    {
        case momentary:
        case select:
            binding.select (value);
            break;
        case toggle:
            binding.toggle (value);
            break;
        case cycle:
            binding.cycle();
            break;
    }
}


} // namespace mirevault
