/*
 * Runs a settings overlay that sits in the owner's layout as a gear button and, when opened,
 * spreads over its whole parent to show the rows, help button and version beside a dimmed shade.
 * toggleOpen flips the state, moves between the remembered closed rectangle and the parent area,
 * swaps gear pictures and visibility, then has the parent lay out again. resized uses
 * layoutPending to tell bounds set by the owner from bounds the window sets on itself.
 */
#include "controls/SettingsWindow.h"

#include "controls/EdgeRounding.h"
#include "controls/SupportMail.h"

namespace mirevault
{
namespace
{
constexpr RackDrawables::Style gearStyle = 15;
const juce::Colour dimmed { 0x7f000000 }, panelFill { 0xff000000 }, outline { 0xffdbdbdb };
} // namespace

SettingsWindow::SettingsWindow (std::vector<std::unique_ptr<SlideSwitch>> rowSwitches,
                                std::vector<std::unique_ptr<LabelSwitch>> rowCaptions)
    : switches (std::move (rowSwitches)),
      captions (std::move (rowCaptions)),
      settingsButton (nullptr, {}, 1, DrawableSwitch::toggle, {}),
      shadeButton (nullptr, {}, 1, DrawableSwitch::toggle, {}),
      helpButton (static_cast<juce::AudioProcessorValueTreeState*> (nullptr), {}, 1, LabelSwitch::toggle, "Help",
                  juce::Justification::centredRight),
      pictureSets { RackDrawables::createDrawables (gearStyle), RackDrawables::createDrawables (gearStyle) }
{
    // Rows, version and help start hidden; only toggleOpen shows them.
    for (auto& row : switches)
        addChildComponent (*row);
    for (auto& row : captions)
        addChildComponent (*row);

    addAndMakeVisible (shadeButton);
    addAndMakeVisible (settingsButton);
    settingsButton.onClick = [this] { toggleOpen(); };
    shadeButton.onClick = [this] { toggleOpen(); };
    showGear();

    versionLabel.setText ("v" + juce::String (version), juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::centredRight);
    addChildComponent (versionLabel);

    addChildComponent (helpButton);
    // onHelp is public and may be replaced or cleared, so the click checks it for null.
    onHelp = [] { support::startSupportMail (version); };
    helpButton.onClick = [this] {
        if (onHelp != nullptr)
            onHelp();
        if (auto* parent = getParentComponent())
            parent->resized();
    };
}

void SettingsWindow::setInactiveDrawables (DrawablesColor colour)
{
    drawablesColor = colour;
    showGear();
}

void SettingsWindow::showGear()
{
    // Open always shows the light set; closed uses the colour from setInactiveDrawables, light by
    // default.
    const auto& set = pictureSets[(size_t) (open ? light : drawablesColor)];
    settingsButton.setDrawables (set, set);
}

void SettingsWindow::toggleOpen()
{
    // Set before setBounds so the resize it triggers goes straight to placing children instead of
    // overwriting closedBounds with the open area.
    layoutPending = true;
    open = ! open;
    setBounds (open ? parentArea() : closedBounds);
    showGear();

    for (auto& row : switches)
        row->setVisible (open);
    for (auto& caption : captions)
        caption->setVisible (open);
    versionLabel.setVisible (open);
    helpButton.setVisible (open);

    if (auto* parent = getParentComponent())
        parent->resized();
}

juce::Rectangle<int> SettingsWindow::parentArea() const
{
    // Falls back from the parent's area to the primary display's user area at the origin, then to
    // the window's own bounds.
    if (const auto* parent = getParentComponent())
        return parent->getLocalBounds();
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea.withZeroOrigin();
    return getLocalBounds();
}

void SettingsWindow::paint (juce::Graphics& g)
{
    if (! open)
        return;

    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto corner = 0.01f * W, t = 0.002f * W;
    // Example: W 900 gives a 299.7-wide panel, 9-pixel corners and a 1.8-pixel outline inset by
    // half its width so the stroke stays inside.
    const juce::Rectangle<float> panel (0, 0, widthFraction * W, H);

    g.fillAll (dimmed);
    g.setColour (panelFill);
    g.fillRoundedRectangle (panel, corner);
    g.setColour (outline);
    g.drawRoundedRectangle (panel.reduced (t / 2), corner, t);
}

// Opening changes the window's own bounds, so a layout runs in two phases:
// the first remembers where the owner put the window and, when open, spreads
// the window over its parent; the second places the children.
void SettingsWindow::resized()
{
    if (! layoutPending)
    {
        // Phase one: bounds arriving here came from the owner, so they become closedBounds.
        closedBounds = getBoundsInParent();
        layoutPending = true;
        if (! open)
            resized();
        else if (getBounds() != parentArea())
            setBounds (parentArea());
        else
            resized();
        return;
    }

    layoutPending = false;
    // Closed, the gear fills the window from its origin; open, layOutOpen returns it to
    // closedBounds.
    if (open)
        layOutOpen();
    else
        settingsButton.setBounds (0, 0, closedBounds.getWidth(), closedBounds.getHeight());
}

void SettingsWindow::layOutOpen()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // m is the panel width, o the row pitch, c the caption height and q the inset centring a
    // caption in a row; m 300 gives o 30, c 15, q 7.5.
    const auto m = widthFraction * W, o = 0.1f * m, c = o / 2, q = (o - c) / 2;

    // The open window covers its parent from the origin, so closedBounds in parent coordinates is
    // where the gear stood while closed.
    settingsButton.setBounds (closedBounds);
    // The shade button covers all right of the panel, so a click there closes.
    shadeButton.setBounds ((int) m, 0, (int) (W - m), (int) H);

    for (size_t i = 0; i < switches.size(); ++i)
        switches[i]->setBounds (roundedByEdges (0.775f * m, 0.19f * m + 0.1f * o + (float) i * o, 0.18f * m, 0.8f * o));
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i]->setBounds (roundedByEdges (0.045f * m, 0.19f * m + q + (float) i * o, 0.73f * m, c));

    versionLabel.setBounds (roundedByEdges (0.77f * m, H - o + q, 0.2f * m, c));
    // Help takes the second row from the bottom, the version the last.
    helpButton.setBounds (roundedByEdges (0.77f * m, H - 2 * o + q, 0.2f * m, c));
}

} // namespace mirevault
