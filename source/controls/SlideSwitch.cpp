/*
 * Two slide switches on one pattern: a SwitchBinding ties each to a parameter or ValueTree
 * property and is given a callback that shows a value, positionPictureFor turns that value into a
 * picture-set index, and a click asks the binding to advance through the positions. SlideSwitch
 * holds three DrawableSets and tracks which shows; SlideSwitchImage passes its ImageSets to its
 * FittedImageButton base.
 */
#include "controls/SlideSwitch.h"

#include "controls/PointerOnly.h"

namespace mirevault
{

// binding is declared after positions, drawables and shown, so those exist before it is built with
// the callback to setState.
SlideSwitch::SlideSwitch (const BindingTarget& target, int positionCount, const juce::String& name)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted),
      positions (positionCount),
      binding (target, [this] (int v) { setState (v); })
{
    makePointerOnly (*this);
}

SlideSwitch::SlideSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                          int positionCount, const juce::String& name)
    : SlideSwitch (BindingTarget::parameter (tree, parameterID), positionCount, name)
{
}

SlideSwitch::SlideSwitch (juce::ValueTree* valueTree, const juce::String& property, int positionCount,
                          const juce::String& name, juce::CriticalSection* lock)
    : SlideSwitch (BindingTarget::property (valueTree, property, lock), positionCount, name)
{
}


void SlideSwitch::setDrawables (const DrawableSet& first, const DrawableSet& middle, const DrawableSet& last)
{
    drawables = { first, middle, last };
    // -1 matches no set, so setState redraws even when the new pictures land on the index already
    // shown.
    shown = -1;
    setState (binding.current());
}

void SlideSwitch::setState (int s)
{
    const auto set = positionPictureFor (s, binding.rangeStart(), positions);
    // A negative index means the value is no position; an unchanged index skips the redraw.
    if (set < 0 || set == shown)
        return;
    shown = set;
    showDrawables (*this, drawables[(size_t) set]);
}

float SlideSwitch::getPictureAspectRatio() const
{
    // There is no current picture before any are set; zero-sized bounds also give 1, so a 60 by 20
    // picture gives 3 and nothing divides by zero.
    const auto* picture = getCurrentImage();
    if (picture == nullptr)
        return 1.0f;
    const auto bounds = picture->getDrawableBounds();
    return bounds.getWidth() > 0 && bounds.getHeight() > 0 ? bounds.getWidth() / bounds.getHeight() : 1.0f;
}

void SlideSwitch::clicked()
{
    // Nothing is drawn here; the picture changes only through setState, which the binding's
    // callback calls.
    binding.advance (positions);
}

SlideSwitchImage::SlideSwitchImage (const BindingTarget& target, int positionCount, const juce::String& name)
    : FittedImageButton (name),
      positions (positionCount),
      binding (target, [this] (int v) { show (v); })
{
}

SlideSwitchImage::SlideSwitchImage (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID,
                                    int positionCount, const juce::String& name)
    : SlideSwitchImage (BindingTarget::parameter (tree, parameterID), positionCount, name)
{
}

SlideSwitchImage::SlideSwitchImage (juce::ValueTree* valueTree, const juce::String& property, int positionCount,
                                    const juce::String& name, juce::CriticalSection* lock)
    : SlideSwitchImage (BindingTarget::property (valueTree, property, lock), positionCount, name)
{
}


void SlideSwitchImage::setImages (const ImageSet& first, const ImageSet& middle, const ImageSet& last)
{
    setPictureSets ({ first, middle, last });
    // Shows the current value's position right after the sets change.
    show (binding.current());
}

void SlideSwitchImage::show (int s)
{
    showSet (positionPictureFor (s, binding.rangeStart(), positions));
}

float SlideSwitchImage::getPictureAspectRatio() const
{
    // Uses set 0's normal picture whatever position shows, with 1 as fallback.
    return assets::aspectRatioOf (normalPictureOf (0), 1.0f);
}

void SlideSwitchImage::clicked()
{
    binding.advance (positions);
}

} // namespace mirevault
