/*
 * Helpers for switch pictures, plus FittedImageButton. The button keeps each picture set as three
 * ResizablePictures (normal, over, pressed). Whenever the set, the size or the display's pixel
 * scale changes, it resamples the shown set to fit the button and hands the results to
 * ImageButton::setImages. showDrawables and positionPictureFor hold no state.
 */
#include "controls/PictureSets.h"

#include "controls/PointerOnly.h"

namespace mirevault
{

void showDrawables (juce::DrawableButton& button, const DrawableSet& set)
{
    if (set[0] == nullptr)
    {
        const juce::DrawableComposite blank;
        button.setImages (&blank);
        return;
    }
    // The over and pressed pictures may be null.
    button.setImages (set[0].get(), set[1].get(), set[2].get());
}

int positionPictureFor (int s, int base, int positions)
{
    // With base 10, three positions map 10, 11, 12 to 0, 1, 2; two positions map 10, 11 to 0, 2;
    // 12 on a two-position switch gives -1.
    if (s == base)
        return 0;
    if (s == base + 1)
        return positions == 2 ? 2 : 1;
    if (s == base + 2 && positions == 3)
        return 2;
    return -1;
}

FittedImageButton::FittedImageButton (const juce::String& name)
    : juce::ImageButton (name)
{
    makePointerOnly (*this);
}

void FittedImageButton::setPictureSets (const std::vector<ImageSet>& pictureSets)
{
    sets.clear();
    for (const auto& set : pictureSets)
    {
        // Each of the three slots is filled from the set; null images become empty pictures, which
        // fitImages skips.
        auto& pictures = sets.emplace_back();
        for (size_t i = 0; i < pictures.size(); ++i)
            pictures[i] = ResizablePicture (set[i] != nullptr ? *set[i] : juce::Image());
    }
    // Reset directly rather than through showSet, whose same-index check would skip the refit.
    shown = 0;
    fitImages();
}

void FittedImageButton::showSet (int index)
{
    if (index < 0 || index >= (int) sets.size() || index == shown)
        return;
    shown = index;
    fitImages();
}

const juce::Image& FittedImageButton::normalPictureOf (int index) const
{
    // A static empty image, so an index out of range still returns a valid reference.
    static const juce::Image none;
    return index >= 0 && index < (int) sets.size() ? sets[(size_t) index][0].getSource() : none;
}

void FittedImageButton::resized()
{
    fitImages();
    juce::ImageButton::resized();
}

// Fitted again when the screen's pixels per point change (another monitor).
void FittedImageButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // pixelScale starts at 1, so the first paint on a 2× display refits the pictures at double
    // resolution.
    if (scale != pixelScale)
    {
        pixelScale = scale;
        fitImages();
    }
    juce::ImageButton::paintButton (g, over, down);
}

void FittedImageButton::fitImages()
{
    std::array<juce::Image, 3> fitted;
    const auto scale = pixelScale;

    // With no sets the loop does not run and all three images stay empty.
    for (size_t i = 0; i < fitted.size() && shown < (int) sets.size(); ++i)
    {
        auto& pictures = sets[(size_t) shown];
        const auto& source = pictures[i].getSource();
        if (! source.isValid() || getWidth() <= 0 || getHeight() <= 0)
            continue;

        // The fit is uniform and in physical pixels: a 200×100 picture in a 50×50 button at scale
        // 2 gives fit 0.5, so a 100×50 copy.
        const auto fit = juce::jmin ((float) getWidth() / (float) source.getWidth(),
                                     (float) getHeight() / (float) source.getHeight())
                         * scale;
        fitted[i] = pictures[i].at ("switch", juce::jmax (1, juce::roundToInt ((float) source.getWidth() * fit)),
                                    juce::jmax (1, juce::roundToInt ((float) source.getHeight() * fit)));
    }

    // The button is not resized to the image, and images are rescaled to the button with
    // proportions kept. Opacity 1 with transparent overlays leaves the pictures unchanged. A
    // hit-test alpha threshold of 0 makes the whole area clickable.
    setImages (false, true, true, fitted[0], 1.0f, juce::Colours::transparentBlack, fitted[1], 1.0f,
               juce::Colours::transparentBlack, fitted[2], 1.0f, juce::Colours::transparentBlack, 0.0f);
}

} // namespace mirevault
