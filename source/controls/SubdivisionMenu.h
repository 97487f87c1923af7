#pragma once

// The note values of tempo sync to choose from: a panel over a dimmed editor
// with a grid of fifteen note buttons (straight values, dotted, triplets), a
// title and a close button. A click beside the panel's buttons or on the close
// button hides the menu; choosing a note leaves it open.

#include "controls/DrawableSwitch.h"

namespace mirevault
{

class SubdivisionMenu : public juce::Component
{
public:
    static constexpr int noteValues = 15, columns = 5;

    SubdivisionMenu (juce::AudioProcessorValueTreeState& tree, const juce::String& titleText);

    void paint (juce::Graphics&) override;
    void resized() override;

    // The panel and its outline thickness at the menu's current size.
    juce::Rectangle<float> panelBounds() const;
    float outlineThickness() const;

    DrawableSwitch& getButton (int index) { return *buttons[(size_t) index]; }
    DrawableSwitch& getBackdrop() { return backdrop; }
    DrawableSwitch& getCloseButton() { return closeButton; }
    juce::Label& getTitle() { return title; }

    // Panel width as a share of the menu's width.
    float widthFraction = 0.31921941f;

private:
    std::array<std::unique_ptr<DrawableSwitch>, noteValues> buttons;
    DrawableSwitch backdrop, closeButton;
    juce::Label title;
};

} // namespace mirevault
