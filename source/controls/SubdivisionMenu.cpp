/*
 * Builds an overlay that fills its area with a dim wash, a centred panel, a title, a close button
 * and a five-column grid of note buttons above a full-size backdrop button. Each note button
 * selects its own index of the "subdivision" parameter; the backdrop and the close button hide the
 * menu, which starts hidden.
 */
#include "controls/SubdivisionMenu.h"

#include "controls/EdgeRounding.h"

namespace mirevault
{
namespace
{
constexpr RackDrawables::Style firstNoteStyle = 41, closeStyle = 0;
const juce::Colour dimmed { 0x7f000000 }, panelFill { 0xd0000000 }, outline { 0xffdbdbdb };
} // namespace

SubdivisionMenu::SubdivisionMenu (juce::AudioProcessorValueTreeState& tree, const juce::String& titleText)
    : backdrop (nullptr, {}, 1, DrawableSwitch::toggle, {}),
      closeButton (nullptr, {}, 1, DrawableSwitch::toggle, {})
{
    // Added first, the backdrop lies beneath every later child and takes the clicks they leave.
    addAndMakeVisible (backdrop);

    title.setText (titleText, juce::dontSendNotification);
    title.setJustificationType (juce::Justification::centred);
    // The title passes clicks through, so a click on it reaches what lies under it.
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);

    for (int i = 0; i < noteValues; ++i)
    {
        auto& button = buttons[(size_t) i];
        // Note i uses pictures firstNoteStyle + 2i and the one after, so note 14 uses styles 69
        // and 70.
        button = std::make_unique<DrawableSwitch> (&tree, "subdivision", i, DrawableSwitch::select, juce::String());
        button->setDrawables (RackDrawables::createDrawables (firstNoteStyle + 2 * i),
                              RackDrawables::createDrawables (firstNoteStyle + 2 * i + 1));
        addAndMakeVisible (*button);
    }

    const auto closePictures = RackDrawables::createDrawables (closeStyle);
    closeButton.setDrawables (closePictures, closePictures);
    addAndMakeVisible (closeButton);

    backdrop.onClick = [this] { setVisible (false); };
    closeButton.onClick = [this] { setVisible (false); };
    setVisible (false);
}

juce::Rectangle<float> SubdivisionMenu::panelBounds() const
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // Example: W 1000 gives a panel of about 319 by 223, centred in the menu.
    const auto pw = widthFraction * W, ph = 0.7f * pw;
    return { W / 2 - pw / 2, H / 2 - ph / 2, pw, ph };
}

float SubdivisionMenu::outlineThickness() const
{
    return 0.002f * (float) getWidth();
}

void SubdivisionMenu::paint (juce::Graphics& g)
{
    g.fillAll (dimmed);

    const auto panel = panelBounds();
    const auto corner = 0.005f * (float) getWidth(), t = outlineThickness();
    g.setColour (panelFill);
    g.fillRoundedRectangle (panel, corner);
    g.setColour (outline);
    g.drawRoundedRectangle (panel.reduced (t / 2), corner, t);
}

void SubdivisionMenu::resized()
{
    const auto panel = panelBounds();
    const auto px = panel.getX(), py = panel.getY(), pw = panel.getWidth(), ph = panel.getHeight();
    const auto t = outlineThickness();
    // s is the header band's height, a tenth of the panel width unless the panel is lower.
    const auto s = juce::jmin (ph, pw / 10);

    backdrop.setBounds (getLocalBounds());
    closeButton.setBounds (roundedByEdges (px + 2 * t, py + 2 * t, s - 4 * t, s - 4 * t));
    title.setBounds (roundedByEdges (px + s, py + s / 4, pw - 2 * s, s / 2));

    // Cells are clamped at zero for a tiny menu, and each button is one outline thinner than its
    // cell, leaving a gap; 15 notes in 5 columns make the 3 rows.
    const auto cw = juce::jmax (0.0f, (pw - 2 * t) / columns);
    const auto rh = juce::jmax (0.0f, (ph - s - 2 * t) / 3);
    const auto x0 = px + 1.5f * t, y0 = py + s + 1.5f * t;
    for (int i = 0; i < noteValues; ++i)
    {
        // Filled row by row: note 7 sits in row 1, column 2.
        const auto row = i / columns, column = i % columns;
        buttons[(size_t) i]->setBounds (
            roundedByEdges (x0 + (float) column * cw, y0 + (float) row * rh, cw - t, rh - t));
    }
}

} // namespace mirevault
