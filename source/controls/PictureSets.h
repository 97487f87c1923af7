#pragma once

// Picture sets of the switches and how a button shows one: normal, over and
// pressed pictures, shared with whoever else holds them.

#include "look/RackDrawables.h"
#include "look/ResizedImage.h"

namespace mirevault
{

using DrawableSet = RackDrawables::DrawableSet;
using ImageSet = RackDrawables::ImageSet;

// Hands a drawable button the set's pictures; a set without a normal picture
// leaves the button blank.
void showDrawables (juce::DrawableButton&, const DrawableSet&);

// Which of a position switch's picture sets (0 first, 1 middle, 2 last) shows
// value s; -1 when s is not one of its positions. A two-position switch shows
// the first and the last set.
int positionPictureFor (int s, int base, int positions);

// An image button with several picture sets, showing one of them resampled
// to the size it is drawn at, fitted with its proportions kept, the whole
// area clickable.
class FittedImageButton : public juce::ImageButton
{
public:
    explicit FittedImageButton (const juce::String& name);

    // Keeps the sets and shows the first one.
    void setPictureSets (const std::vector<ImageSet>& sets);

    // Shows set index; an index out of range changes nothing.
    void showSet (int index);
    int getShownSet() const { return shown; }

    // The normal picture of a set, as given.
    const juce::Image& normalPictureOf (int index) const;

    void resized() override;
    void paintButton (juce::Graphics&, bool over, bool down) override;

private:
    void fitImages();

    std::vector<std::array<ResizablePicture, 3>> sets;
    int shown = 0;
    float pixelScale = 1.0f;
};

} // namespace mirevault
