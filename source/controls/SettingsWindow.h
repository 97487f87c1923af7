#pragma once

// The settings: a gear button that opens into an opaque panel along the left
// edge of the editor over a dimmed rest of it. The panel holds the settings
// rows (a caption and a slide switch each, made by the editor), a help button
// that starts a support e-mail, and the version. The gear, or a click on the
// dimmed part, closes it again.

#include "controls/DrawableSwitch.h"
#include "controls/LabelSwitch.h"
#include "controls/SlideSwitch.h"

#include <functional>
#include <memory>
#include <vector>

namespace mirevault
{

class SettingsWindow : public juce::Component
{
public:
    enum DrawablesColor
    {
        dark = 0,
        light = 1
    };

    static constexpr const char* version = "1.0.0";

    SettingsWindow (std::vector<std::unique_ptr<SlideSwitch>> switches,
                    std::vector<std::unique_ptr<LabelSwitch>> captions);

    // Which gear pictures show while the window is closed.
    void setInactiveDrawables (DrawablesColor);

    bool isOpen() const { return open; }

    // The rectangle the owner gave the closed window.
    juce::Rectangle<int> getClosedBounds() const { return closedBounds; }

    void paint (juce::Graphics&) override;
    void resized() override;

    DrawableSwitch& getSettingsButton() { return settingsButton; }
    DrawableSwitch& getShadeButton() { return shadeButton; }
    LabelSwitch& getHelpButton() { return helpButton; }
    juce::Label& getVersionLabel() { return versionLabel; }
    SlideSwitch& getSwitch (int row) { return *switches[(size_t) row]; }
    LabelSwitch& getCaption (int row) { return *captions[(size_t) row]; }

    // Panel width as a share of the window's width.
    float widthFraction = 0.333f;

    // What the help button does; starts the support e-mail.
    std::function<void()> onHelp;

private:
    void toggleOpen();
    void showGear();
    void layOutOpen();
    juce::Rectangle<int> parentArea() const;

    std::vector<std::unique_ptr<SlideSwitch>> switches;
    std::vector<std::unique_ptr<LabelSwitch>> captions;
    DrawableSwitch settingsButton, shadeButton;
    juce::Label versionLabel;
    LabelSwitch helpButton;
    bool open = false;
    bool layoutPending = false;
    std::array<DrawableSet, 2> pictureSets;
    juce::Rectangle<int> closedBounds;
    DrawablesColor drawablesColor = light;
};

} // namespace mirevault
