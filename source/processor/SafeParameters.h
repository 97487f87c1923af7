#pragma once

#include "ParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <type_traits>

// The three kinds of host parameter, as the framework makes them from the
// parameter table, except that they refuse what is not a number. A host that
// sets NaN, or a text that names no finite value ("nan", "inf", nothing),
// leaves the parameter at its previous value, so nothing downstream ever sees
// it: not the listeners, not the algorithms, not the stored state.

// Catches a NaN set as a normalised value: the framework stores the value, then
// calls valueChanged(); its listeners are told only afterwards, and they read
// the value back from the parameter.
template <typename Parameter>
class FiniteParameter : public Parameter
{
public:
    using Parameter::Parameter;

protected:
    void valueChanged (decltype (std::declval<const Parameter&>().get())) override
    {
        const float normalised = asParameter().getValue();
        if (std::isfinite (normalised))
        {
            lastFinite.store (normalised, std::memory_order_relaxed);
            return;
        }

        // Put the last finite value back, without telling anyone twice.
        asParameter().setValue (lastFinite.load (std::memory_order_relaxed));
    }

private:
    // The framework keeps each kind's value accessors private; the general
    // parameter interface reaches them.
    juce::AudioProcessorParameter& asParameter() { return *this; }

    std::atomic<float> lastFinite { asParameter().getValue() };
};

// The text a host shows and parses, from the parameter table; text that names
// no finite value leaves the parameter where it is.
namespace ParameterText
{
inline juce::String of (const ParameterSpec& spec, float value) { return juce::String::fromUTF8 (valueText (spec, value).c_str()); }

inline float read (const ParameterSpec& spec, const juce::String& text, float current)
{
    return valueFromText (spec, text.toStdString()).value_or (current);
}
} // namespace ParameterText

class SafeFloatParameter : public FiniteParameter<juce::AudioParameterFloat>
{
public:
    explicit SafeFloatParameter (const ParameterSpec& spec)
        : FiniteParameter ({ spec.id, 1 }, spec.name, juce::NormalisableRange<float> (spec.minimum, spec.maximum, spec.step, spec.skew),
                           spec.defaultValue,
                           juce::AudioParameterFloatAttributes()
                               .withStringFromValueFunction ([&spec] (float value, int) { return ParameterText::of (spec, value); })
                               .withValueFromStringFunction ([this, &spec] (const juce::String& text)
                                                             { return ParameterText::read (spec, text, get()); }))
    {
    }
};

class SafeBoolParameter : public FiniteParameter<juce::AudioParameterBool>
{
public:
    explicit SafeBoolParameter (const ParameterSpec& spec)
        : FiniteParameter ({ spec.id, 1 }, spec.name, spec.defaultValue >= 0.5f,
                           juce::AudioParameterBoolAttributes()
                               .withStringFromValueFunction ([&spec] (bool value, int) { return ParameterText::of (spec, value ? 1.0f : 0.0f); })
                               .withValueFromStringFunction ([this, &spec] (const juce::String& text)
                                                             { return ParameterText::read (spec, text, get() ? 1.0f : 0.0f) >= 0.5f; }))
    {
    }
};

// Whole-number parameters (programs, note values, routing) are lists of
// choices: hosts show them as such and never sweep through the values between.
// The framework rounds a NaN to some whole number before anything could see
// it, so here the range itself maps NaN to the current value.
class DiscreteIntParameter : public juce::AudioParameterInt
{
public:
    explicit DiscreteIntParameter (const ParameterSpec& spec)
        : AudioParameterInt ({ spec.id, 1 }, spec.name, static_cast<int> (spec.minimum), static_cast<int> (spec.maximum),
                             static_cast<int> (spec.defaultValue),
                             juce::AudioParameterIntAttributes()
                                 .withStringFromValueFunction ([&spec] (int value, int) { return ParameterText::of (spec, static_cast<float> (value)); })
                                 .withValueFromStringFunction ([this, &spec] (const juce::String& text)
                                                               { return juce::roundToInt (ParameterText::read (spec, text, static_cast<float> (get()))); })),
          wholeNumbers (spec.minimum, spec.maximum,
                        [] (float start, float end, float v) { return juce::jlimit (start, end, v * (end - start) + start); },
                        [] (float start, float end, float v) { return juce::jlimit (0.0f, 1.0f, (v - start) / (end - start)); },
                        [this] (float start, float end, float v)
                        {
                            return std::isnan (v) ? static_cast<float> (get())
                                                  : static_cast<float> (juce::roundToInt (juce::jlimit (start, end, v)));
                        })
    {
        wholeNumbers.interval = 1.0f;
    }

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return wholeNumbers; }
    bool isDiscrete() const override { return true; }

private:
    juce::NormalisableRange<float> wholeNumbers;
};
