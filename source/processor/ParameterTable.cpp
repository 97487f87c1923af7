/*
 * Holds the single table of facts for every plug-in parameter and converts values to and from the
 * text hosts show. The table is built on first use and referred to everywhere by its order.
 * findParameterFacts searches it by ID, and valueText formats a value by its kind. valueFromText
 * reads text back, accepting choice names, on/off words, or a number with an optional unit. Text
 * made by valueText reads back to its value, up to the decimals shown.
 */
#include "ParameterTable.h"

#include "../dsp/EffectParam.h"
#include "EffectFactory.h"
#include "Processor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{
using Kind = ParameterFacts::Kind;
// none marks parameters that belong to no effect slot; they pair with effect index −1.
constexpr int delay = Processor::delaySlot, reverb = Processor::reverbSlot, none = -1;

// Choice names come from effectName, so choice i of a program parameter names effect first + i.
std::vector<std::string> programNames (int first, int last)
{
    std::vector<std::string> names;
    for (int effect = first; effect <= last; ++effect)
        names.emplace_back (effectName (effect));
    return names;
}

// Percent parameters run from 0 to 100 %, with default 50 and no decimals.
ParameterFacts percent (const char* id, const char* name, int slot, int effectIndex)
{
    return { id, name, Kind::continuous, 0.0f, 100.0f, 1.0f, 1.0f, 50.0f, "%", 0, {}, slot, effectIndex, 100.0f };
}

// Toggles span 0 to 1; the default bool becomes 1 or 0.
ParameterFacts toggle (const char* id, const char* name, bool defaultValue, int slot, int effectIndex)
{
    return { id, name, Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0f, defaultValue ? 1.0f : 0.0f, "", 0, {}, slot, effectIndex, 1.0f };
}

std::string lowered (std::string text)
{
    // Cast through unsigned char because tolower on a negative char is undefined.
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
    return text;
}

std::string trimmed (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t\r\n");
    if (first == std::string::npos)
        return {};
    // Example: "  7 ms \n" gives "7 ms"; text that is all white space gives an empty string.
    return text.substr (first, text.find_last_not_of (" \t\r\n") - first + 1);
}

// A leading decimal number, a point as the separator whatever the locale,
// followed by nothing but white space and, optionally, the unit.
std::optional<float> leadingNumber (const std::string& text, const std::string& unit)
{
    double number = 0.0;
    const char* const end = text.data() + text.size();
    // from_chars reads with a point whatever the C locale and accepts no leading plus sign or
    // white space; its one caller trims the text first.
    const auto [rest, error] = std::from_chars (text.data(), end, number);
    // Infinity and NaN, which from_chars can read as "inf" or "nan", are refused.
    if (error != std::errc() || ! std::isfinite (number))
        return std::nullopt;

    const auto after = trimmed (std::string (rest, end));
    // The unit is compared without regard to case: for a ms parameter "400 MS" reads as 400 but
    // "400 s" is refused; with an empty unit, any trailing text is refused.
    if (! after.empty() && lowered (after) != lowered (unit))
        return std::nullopt;
    return static_cast<float> (number);
}
} // namespace

const std::array<ParameterFacts, numParameters>& parameterTable()
{
    // A function-local static, built once on first call; its order is the parameter index used by
    // presets and by the layout.
    static const std::array<ParameterFacts, numParameters> table {
        ParameterFacts { "delayProgram", "Delay Program", Kind::choice, 1.0f, 6.0f, 1.0f, 1.0f, 1.0f, "", 0, programNames (1, 6), none, -1, 1.0f },
        toggle ("delayState", "Delay State", true, delay, EffectParam::state),
        ParameterFacts { "delayTime", "Delay Time", Kind::continuous, 10.0f, 2000.0f, 1.0f, 0.5f, 400.0f, "ms", 0, {}, delay, EffectParam::time, 1.0f },
        percent ("delayFeedback", "Delay Feedback", delay, EffectParam::feedback),
        percent ("delayTone", "Delay Tone", delay, EffectParam::tone),
        percent ("delayModDepth", "Delay Mod Depth", delay, EffectParam::modDepth),
        ParameterFacts { "delayModRate", "Delay Mod Rate", Kind::continuous, 0.1f, 10.0f, 0.01f, 0.5f, 2.5f, "Hz", 2, {}, delay, EffectParam::modRate, 1.0f },
        percent ("delayLevel", "Delay Level", delay, EffectParam::level),
        ParameterFacts { "subdivision", "Subdivision", Kind::choice, 0.0f, 14.0f, 1.0f, 1.0f, 0.0f, "", 0,
                        { "1/4", "1/8", "1/16", "1/2", "1/1", "1/4 dotted", "1/8 dotted", "1/16 dotted", "1/2 dotted",
                          "1/1 dotted", "1/4 triplet", "1/8 triplet", "1/16 triplet", "1/2 triplet", "1/1 triplet" },
                        none, -1, 1.0f },
        toggle ("tempoSync", "Tempo Sync", false, none, -1),
        ParameterFacts { "reverbProgram", "Reverb Program", Kind::choice, 7.0f, 11.0f, 1.0f, 1.0f, 11.0f, "", 0, programNames (7, 11), none, -1, 1.0f },
        toggle ("reverbState", "Reverb State", true, reverb, EffectParam::state),
        percent ("reverbFeedback", "Reverb Feedback", reverb, EffectParam::feedback),
        percent ("reverbTone", "Reverb Tone", reverb, EffectParam::tone),
        percent ("reverbModDepth", "Reverb Mod Depth", reverb, EffectParam::modDepth),
        ParameterFacts { "reverbModRate", "Reverb Mod Rate", Kind::continuous, 0.1f, 10.0f, 0.01f, 0.25f, 1.0f, "Hz", 2, {}, reverb, EffectParam::modRate, 1.0f },
        percent ("reverbShimmer", "Reverb Shimmer", reverb, EffectParam::shimmer),
        percent ("reverbLevel", "Reverb Level", reverb, EffectParam::level),
        toggle ("dryState", "Dry State", true, none, -1),
        ParameterFacts { "routingMode", "Routing Mode", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0f, 1.0f, "", 0,
                        { "Parallel", "Delay \xe2\x86\x92 Reverb", "Reverb \xe2\x86\x92 Delay" }, none, -1, 1.0f },
        toggle ("trails", "Trails", true, none, -1),
    };
    return table;
}

const ParameterFacts* findParameterFacts (const std::string& id)
{
    const auto& table = parameterTable();
    // Linear search by exact, case-sensitive ID; an unknown ID gives null.
    const auto found = std::find_if (table.begin(), table.end(), [&id] (const ParameterFacts& facts) { return id == facts.id; });
    return found != table.end() ? &*found : nullptr;
}

std::string valueText (const ParameterFacts& facts, float value)
{
    switch (facts.kind)
    {
        case Kind::choice:
        {
            // Clamped, then offset by the minimum: for reverbProgram (7 to 11), value 9 gives
            // choice 2, "Spring".
            const auto index = static_cast<long> (std::lround (std::clamp (value, facts.minimum, facts.maximum) - facts.minimum));
            return facts.choices[static_cast<size_t> (index)];
        }
        // Any value from 0.5 up shows as On.
        case Kind::toggle: return value >= 0.5f ? "On" : "Off";
        case Kind::continuous:
        default:
        {
            char text[32];
            // Example: 2.5 with two decimals and unit Hz gives "2.50 Hz".
            std::snprintf (text, sizeof (text), "%.*f", facts.decimals, static_cast<double> (value));
            // Whatever the locale, a point.
            std::replace (text, text + sizeof (text), ',', '.');
            return std::string (text) + " " + facts.unit;
        }
    }
}

std::optional<float> valueFromText (const ParameterFacts& facts, const std::string& text)
{
    const auto typed = trimmed (text);
    if (typed.empty())
        return std::nullopt;

    // Choice names match without regard to case and give minimum + index; text that matches no
    // name falls through to be read as a number, so "8" also reads for reverbProgram.
    if (facts.kind == Kind::choice)
        for (size_t i = 0; i < facts.choices.size(); ++i)
            if (lowered (typed) == lowered (facts.choices[i]))
                return facts.minimum + static_cast<float> (i);

    // Other words fall through to the number reading below, which rounds at 0.5 to 0 or 1.
    if (facts.kind == Kind::toggle)
    {
        const auto word = lowered (typed);
        if (word == "on" || word == "yes" || word == "true")
            return 1.0f;
        if (word == "off" || word == "no" || word == "false")
            return 0.0f;
    }

    const auto number = leadingNumber (typed, facts.unit);
    // Numbers for choice and continuous parameters come back unclamped and unrounded;
    // readFactoryPresets clamps them itself.
    if (! number.has_value() || facts.kind != Kind::toggle)
        return number;
    return *number >= 0.5f ? 1.0f : 0.0f;
}
