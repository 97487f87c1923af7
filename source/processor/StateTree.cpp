/*
 * Turns a parsed stored document into a fresh parameter state tree, or into nothing when its root
 * name does not match the expected type, compared without regard to case. Each parameter the
 * value-tree state holds is gathered by ID. Each PARAM element naming one of them sets that
 * parameter's stored value. Editor settings elements are kept as whole-number children, the last
 * of each type winning. The result holds one PARAM per parameter, in ID byte order, followed by
 * the settings children; unknown IDs, attributes and elements are dropped.
 */
#include "processor/StateTree.h"

#include "processor/StoredNumber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace mirevault
{
namespace
{
// The editor's settings (see editor/EditorSettings), each a whole number.
struct SettingsChild
{
    std::string_view type;
    std::array<std::string_view, 4> properties;
};

constexpr SettingsChild settingsChildren[] {
    { "editor", { "theme" } },
    { "editorSize", { "rackWidth", "rackHeight", "pedalWidth", "pedalHeight" } },
};

const std::string* attribute (const StoredElement& element, std::string_view name)
{
    for (const auto& [attributeName, value] : element.attributes)
        if (attributeName == name)
            return &value;
    return nullptr;
}

std::optional<int> wholeNumber (const std::string& text)
{
    const auto number = readStoredNumber (text);
    // Only whole numbers inside int's range pass: "2" gives 2, while "2.5" or a value past the int
    // limits gives nothing.
    if (! number || *number != std::floor (*number) || *number < std::numeric_limits<int>::min()
        || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int> (*number);
}

// The value the parameter takes when set to `stored`: held to its range and steps.
float heldValue (const juce::RangedAudioParameter& parameter, double stored)
{
    const auto& range = parameter.getNormalisableRange();
    const auto inRange = static_cast<float> (juce::jlimit<double> (range.start, range.end, stored));
    // The round trip through 0 to 1 snaps the value onto the parameter's steps. With a range of 0
    // to 10 and a step of 1, a stored 12.7 is first limited to 10, and a stored 3.4 ends as 3.
    return parameter.convertFrom0to1 (parameter.convertTo0to1 (inRange));
}

juce::ValueTree settingsChild (const SettingsChild& kind, const StoredElement& element)
{
    juce::ValueTree child (juce::String (std::string (kind.type)));
    for (const auto& [name, text] : element.attributes)
    {
        // Names outside the kind's list and values that are not whole numbers are skipped, so a
        // child may end up with no properties and is still kept.
        const bool known = std::find (kind.properties.begin(), kind.properties.end(), name) != kind.properties.end();
        if (const auto number = known ? wholeNumber (text) : std::nullopt)
            child.setProperty (juce::String (name), *number, nullptr);
    }
    return child;
}

void keepSettings (std::vector<juce::ValueTree>& kept, juce::ValueTree child)
{
    // Settings of the same type replace earlier ones whole, so two "editor" elements yield only
    // the second.
    const auto earlier = std::find_if (kept.begin(), kept.end(), [&] (const auto& k) { return k.getType() == child.getType(); });
    if (earlier == kept.end())
        kept.push_back (child);
    else
        *earlier = child;
}
} // namespace

std::optional<juce::ValueTree> stateTreeFrom (const StoredDocument& document, const juce::Identifier& rootType,
                                              const juce::AudioProcessorValueTreeState& parameters)
{
    if (! juce::String (document.rootName).equalsIgnoreCase (rootType.toString()))
        return std::nullopt;

    // By ID, in byte order: the parameter and its last stored value.
    std::map<std::string, std::pair<const juce::RangedAudioParameter*, std::optional<double>>> values;
    // Only ranged parameters that this state object itself finds under their own ID are taken.
    for (auto* each : parameters.processor.getParameters())
        if (const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (each);
            parameter != nullptr && parameters.getParameter (parameter->paramID) == parameter)
            values[parameter->paramID.toStdString()] = { parameter, std::nullopt };

    std::vector<juce::ValueTree> settings;
    for (const auto& element : document.children)
    {
        if (element.name == "PARAM")
        {
            const auto* id = attribute (element, "id");
            const auto found = id != nullptr ? values.find (*id) : values.end();
            if (found != values.end())
            {
                const auto* value = attribute (element, "value");
                // A later PARAM with the same ID overwrites an earlier one; a missing or
                // unreadable value clears it again.
                found->second.second = value != nullptr ? readStoredNumber (*value) : std::nullopt;
            }
        }
        for (const auto& kind : settingsChildren)
            if (element.name == kind.type)
                keepSettings (settings, settingsChild (kind, element));
    }

    juce::ValueTree state (rootType);
    for (const auto& [id, entry] : values)
    {
        const auto& [parameter, stored] = entry;
        // A parameter with no usable stored value keeps its current value.
        const float value = stored ? heldValue (*parameter, *stored) : parameters.getRawParameterValue (parameter->paramID)->load();
        state.appendChild ({ "PARAM", { { "id", parameter->paramID }, { "value", static_cast<double> (value) } } }, nullptr);
    }
    for (const auto& child : settings)
        state.appendChild (child, nullptr);
    return state;
}

} // namespace mirevault
