/*
 * Reads the built-in preset XML into FactoryPreset records whose values follow parameterTable()
 * order. Each preset starts from every default. Each Value element is then matched by id, parsed
 * with valueFromText as a host would show it, clamped to its range and stored at the parameter's
 * table index. factoryPresets parses the embedded file on first call and keeps the result for the
 * life of the process.
 */
#include "FactoryPresets.h"

#include "MirevaultPresets.h"

std::vector<FactoryPreset> readFactoryPresets (const juce::String& xml, juce::StringArray& problems)
{
    std::vector<FactoryPreset> presets;
    const auto root = juce::parseXML (xml);
    // An unparseable file or a wrong root element gives no presets and one problem.
    if (root == nullptr || ! root->hasTagName ("FactoryPresets"))
    {
        problems.add ("the preset file is not a list of factory presets");
        return presets;
    }

    const auto& table = parameterTable();
    for (const auto* element : root->getChildWithTagNameIterator ("Preset"))
    {
        FactoryPreset preset { element->getStringAttribute ("name"), element->getStringAttribute ("category"),
                               element->getStringAttribute ("purpose"), {} };
        // Defaults go in first so a preset need list only the values it changes.
        for (size_t i = 0; i < table.size(); ++i)
            preset.values[i] = table[i].defaultValue;

        for (const auto* value : element->getChildWithTagNameIterator ("Value"))
        {
            const auto id = value->getStringAttribute ("id");
            const auto text = value->getStringAttribute ("value");
            const auto* facts = findParameterFacts (id.toStdString());
            // An unknown id and an unreadable value are reported the same way and skipped; the
            // rest of the preset still loads.
            const auto read = facts != nullptr ? valueFromText (*facts, text.toStdString()) : std::nullopt;
            if (! read.has_value())
            {
                problems.add (preset.name + ": " + id + " = \"" + text + "\" names no value");
                continue;
            }
            // facts points into the table, so its distance from the start is the parameter's
            // index; the clamp keeps, for example, a delay time of 5000 ms at 2000.
            preset.values[static_cast<size_t> (facts - table.data())] = juce::jlimit (facts->minimum, facts->maximum, *read);
        }
        presets.push_back (preset);
    }
    return presets;
}

juce::String factoryPresetFile()
{
    return juce::String::fromUTF8 (MirevaultPresets::factory_xml, MirevaultPresets::factory_xmlSize);
}

const std::vector<FactoryPreset>& factoryPresets()
{
    static const std::vector<FactoryPreset> presets = []
    {
        juce::StringArray problems;
        auto read = readFactoryPresets (factoryPresetFile(), problems);
        // Only debug builds stop on a problem; release builds keep whatever presets were read.
        jassert (problems.isEmpty());
        return read;
    }();
    return presets;
}
