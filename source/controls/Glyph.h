#pragma once

// A picture that only shows: a vector picture fitted and centred (type 0), or
// a bitmap scaled to fit and centred (type 1), drawn from a copy resampled to
// its size on screen.

#include "look/ResizedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace mirevault
{

class Glyph : public juce::Component
{
public:
    enum Type
    {
        vector = 0,
        bitmap = 1
    };

    explicit Glyph (Type type, const juce::String& name = {});

    void setDrawable (std::shared_ptr<juce::Drawable>);
    void setImage (std::shared_ptr<juce::Image>);

    void paint (juce::Graphics&) override;

private:
    Type type;
    std::shared_ptr<juce::Drawable> drawable;
    std::shared_ptr<juce::Image> image;
    ResizablePicture picture;
};

} // namespace mirevault
