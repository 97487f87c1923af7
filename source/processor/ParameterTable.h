#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// Every host parameter in one place: what a host sees (ID, name, range,
// default, unit, how its value reads as text) and where the value goes (the
// slot and algorithm index it drives, and what it is divided by on the way).
// The parameter layout, the forwarding to the algorithms and the text hosts
// show are all made from this table.
struct ParameterFacts
{
    enum class Kind
    {
        choice,    // whole numbers from minimum, each with a name
        toggle,    // off or on
        continuous // a number in its unit
    };

    const char* id;
    const char* name;
    Kind kind;
    float minimum, maximum, step, skew, defaultValue;
    const char* unit;                 // after the number ("ms", "%", "Hz"), empty for none
    int decimals;                     // digits after the point in the value's text
    std::vector<std::string> choices; // the names of minimum, minimum + 1, ... (choices only)
    int slot;                         // the chain slot whose algorithm takes the value, -1 for none
    int effectIndex;                  // the algorithm's parameter index, -1 for none
    float divisor;                    // the algorithm takes value / divisor
};

constexpr size_t numParameters = 21;

// In the order hosts list them.
const std::array<ParameterFacts, numParameters>& parameterTable();

// The entry with this ID, or nothing.
const ParameterFacts* findParameterFacts (const std::string& id);

// The value as a host shows it: "400 ms", "2.50 Hz", "50 %", "Hall",
// "1/8 dotted", "Delay → Reverb", "On".
std::string valueText (const ParameterFacts& facts, float value);

// The value a typed text names: the forms valueText writes, a choice's name
// in any case, or a plain number (with or without the unit). Nothing for
// text that names no finite value.
std::optional<float> valueFromText (const ParameterFacts& facts, const std::string& text);
