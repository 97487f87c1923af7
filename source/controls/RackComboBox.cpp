/*
 * A combo box filled with the given names and attached to the parameter when it exists; the
 * attachment keeps the selection and the parameter in step.
 */
#include "controls/RackComboBox.h"

namespace mirevault
{

RackComboBox::RackComboBox (juce::AudioProcessorValueTreeState& tree, const juce::String& id,
                            juce::StringArray names)
    : parameters (tree),
      parameterID (id),
      items (std::move (names))
{
    // IDs start at 1 because a ComboBox reserves 0 for no selection.
    addItemList (items, 1);
    // Without that parameter the box lists its items but is bound to nothing.
    if (parameters.getParameter (parameterID) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameters,
                                                                                                parameterID, *this);
}

} // namespace mirevault
