#pragma once

// Position switches: a slide switch showing which of two or three consecutive
// values its parameter or property holds; a click moves it to the next one.
// SlideSwitch draws vector pictures, SlideSwitchImage bitmaps.

#include "controls/PictureSets.h"
#include "controls/SwitchBinding.h"
#include "look/AssetCatalogue.h"

namespace mirevault
{

class SlideSwitch : public juce::DrawableButton
{
public:
    SlideSwitch (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int positions,
                 const juce::String& name);
    SlideSwitch (juce::ValueTree* valueTree, const juce::String& property, int positions, const juce::String& name,
                 juce::CriticalSection* lock = nullptr);

    // The pictures at the first, middle and last position.
    void setDrawables (const DrawableSet& first, const DrawableSet& middle, const DrawableSet& last);

    // Shows the position of value s; a value that is no position changes nothing.
    void setState (int s);

    // Which set shows: 0 first, 1 middle, 2 last.
    int getShownSet() const { return shown; }

    // Width over height of the picture shown; 1 without one.
    float getPictureAspectRatio() const;

private:
    SlideSwitch (const BindingTarget&, int positions, const juce::String& name);
    using juce::Button::clicked;
    void clicked() override;

    int positions;
    std::array<DrawableSet, 3> drawables;
    int shown = 0;
    SwitchBinding binding;
};

class SlideSwitchImage : public FittedImageButton
{
public:
    SlideSwitchImage (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, int positions,
                      const juce::String& name);
    SlideSwitchImage (juce::ValueTree* valueTree, const juce::String& property, int positions,
                      const juce::String& name, juce::CriticalSection* lock = nullptr);

    // The pictures at the first, middle and last position.
    void setImages (const ImageSet& first, const ImageSet& middle, const ImageSet& last);

    // Width over height of the first set's normal picture; 1 without one.
    float getPictureAspectRatio() const;

private:
    SlideSwitchImage (const BindingTarget&, int positions, const juce::String& name);
    using juce::Button::clicked;
    void clicked() override;
    void show (int s);

    int positions;
    SwitchBinding binding;
};

} // namespace mirevault
