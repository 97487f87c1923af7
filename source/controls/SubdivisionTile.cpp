/*
 * Shows the subdivision parameter as one of fifteen note pictures above a caption. The constructor
 * builds every picture set up front, adds both children, shows the parameter's current value and
 * only then joins the tree's listeners. Later parameter changes are posted to latest, whose
 * callback truncates the value and calls setKey. The destructor leaves the listeners again.
 */
#include "controls/SubdivisionTile.h"

#include "controls/EdgeRounding.h"
#include "controls/ParameterEdit.h"

namespace mirevault
{
namespace
{
constexpr RackDrawables::Style firstNoteStyle = 41;
}

SubdivisionTile::SubdivisionTile (juce::AudioProcessorValueTreeState& tree, const juce::String& captionText)
    : parameters (&tree),
      tileSwitch (&tree, parameterID, 0, DrawableSwitch::select, {}),
      latest ([this] (float v) { setKey (truncatedToInt (v)); })
{
    // Note value n uses style firstNoteStyle + 2n, so value 3 takes style 47.
    for (int value = 0; value < noteValues; ++value)
        pictureSets[(size_t) value] = RackDrawables::createDrawables (firstNoteStyle + 2 * value);

    addAndMakeVisible (tileSwitch);
    addAndMakeVisible (caption);

    // A tree without the parameter shows picture 0, and the listener below is still added.
    if (auto* parameter = parameters->getParameter (parameterID))
        setKey (roundedToInt (currentValueOf (*parameter)));
    else
        setKey (0);
    caption.setText (captionText, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);

    parameters->addParameterListener (parameterID, this);
}

SubdivisionTile::~SubdivisionTile()
{
    parameters->removeParameterListener (parameterID, this);
}

void SubdivisionTile::setKey (int key)
{
    if (key < 0 || key >= noteValues)
        return;

    tileSwitch.setValue (key);
    tileSwitch.setDrawables (pictureSets[(size_t) key], pictureSets[(size_t) key]);
}

void SubdivisionTile::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // With width 100 and switchScale 0.7 the switch is a 70-pixel square inset by 15 pixels. At
    // height 150 the caption gets 18.5 of the remaining 65 pixels, centred from y 108.2.
    const auto p = switchScale * w;
    const auto m = (w - p) / 2;
    tileSwitch.setBounds (roundedByEdges (m, m, p, p));

    const auto r = h - (p + m);
    caption.setBounds (roundedByEdges (0, p + m + (r - captionScale * r) / 2, w, captionScale * r));
}

void SubdivisionTile::parameterChanged (const juce::String&, float newValue)
{
    latest.post (newValue);
}

} // namespace mirevault
