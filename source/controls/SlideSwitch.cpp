#include "controls/SlideSwitch.h"

namespace mirevault
{

SlideSwitch::SlideSwitch (int positionCount, const juce::String& name)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted),
      positions (positionCount)
{
}

SlideSwitch::SlideSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                          int positionCount, const juce::String& name)
    : SlideSwitch (positionCount, name)
{
    binding = std::make_unique<SwitchBinding> (tree, parameterID, [this] (int v) { setState (v); });
}

SlideSwitch::SlideSwitch (juce::ValueTree* valueTree, const juce::String& property, int positionCount,
                          const juce::String& name)
    : SlideSwitch (positionCount, name)
{
    binding = std::make_unique<SwitchBinding> (valueTree, property, [this] (int v) { setState (v); });
}


void SlideSwitch::setDrawables (const DrawableSet& first, const DrawableSet& middle, const DrawableSet& last)
{
    drawables = { first, middle, last };
    shown = -1;
    setState (binding->current());
}

void SlideSwitch::setState (int s)
{
    const auto set = positionPictureFor (s, binding->rangeStart(), positions);
    if (set < 0)
        return;
    shown = set;
    showDrawables (*this, drawables[(size_t) set]);
}

float SlideSwitch::getPictureAspectRatio() const
{
    const auto* picture = getCurrentImage();
    if (picture == nullptr)
        return 1.0f;
    const auto bounds = picture->getDrawableBounds();
    return bounds.getWidth() > 0 && bounds.getHeight() > 0 ? bounds.getWidth() / bounds.getHeight() : 1.0f;
}

void SlideSwitch::clicked()
{
    binding->advance (positions);
}

SlideSwitchImage::SlideSwitchImage (int positionCount, const juce::String& name)
    : FittedImageButton (name),
      positions (positionCount)
{
}

SlideSwitchImage::SlideSwitchImage (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                                    int positionCount, const juce::String& name)
    : SlideSwitchImage (positionCount, name)
{
    binding = std::make_unique<SwitchBinding> (tree, parameterID, [this] (int v) { show (v); });
}

SlideSwitchImage::SlideSwitchImage (juce::ValueTree* valueTree, const juce::String& property, int positionCount,
                                    const juce::String& name)
    : SlideSwitchImage (positionCount, name)
{
    binding = std::make_unique<SwitchBinding> (valueTree, property, [this] (int v) { show (v); });
}


void SlideSwitchImage::setImages (const ImageSet& first, const ImageSet& middle, const ImageSet& last)
{
    setPictureSets ({ first, middle, last });
    show (binding->current());
}

void SlideSwitchImage::show (int s)
{
    state = s;
    showSet (positionPictureFor (s, binding->rangeStart(), positions));
}

float SlideSwitchImage::getPictureAspectRatio() const
{
    return assets::aspectRatioOf (normalPictureOf (0), 1.0f);
}

void SlideSwitchImage::clicked()
{
    binding->advance (positions);
}

} // namespace mirevault
