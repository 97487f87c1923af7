/*
 * A bitmap switch built on FittedImageButton with two picture sets, off at index 0 and on at index
 * 1. The binding reports each new bound value to show, which picks the set. Clicks pass this
 * switch's value to the binding with the law chosen by mode.
 */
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
    // Stores the bound value so that isShowingOn reports it.
    state = boundValue;
    showSet (state == value ? onSet : offSet);
}

void ImageSwitch::clicked()
{
    // Both momentary and select use the select law.
    binding.click (mode == toggle ? SwitchBinding::Law::toggle
                   : mode == cycle ? SwitchBinding::Law::cycle
                                   : SwitchBinding::Law::select,
                   value);
}

} // namespace mirevault
