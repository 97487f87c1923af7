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
inline juce::String of (const ParameterFacts& facts, float value) { return juce::String::fromUTF8 (valueText (facts, value).c_str()); }

inline float read (const ParameterFacts& facts, const juce::String& text, float current)
{
    return valueFromText (facts, text.toStdString()).value_or (current);
}
} // namespace ParameterText

class SafeFloatParameter : public FiniteParameter<juce::AudioParameterFloat>
{
public:
    explicit SafeFloatParameter (const ParameterFacts& facts)
        : FiniteParameter ({ facts.id, 1 }, facts.name, juce::NormalisableRange<float> (facts.minimum, facts.maximum, facts.step, facts.skew),
                           facts.defaultValue,
                           juce::AudioParameterFloatAttributes()
                               .withStringFromValueFunction ([&facts] (float value, int) { return ParameterText::of (facts, value); })
                               .withValueFromStringFunction ([this, &facts] (const juce::String& text)
                                                             { return ParameterText::read (facts, text, get()); }))
    {
    }
};

class SafeBoolParameter : public FiniteParameter<juce::AudioParameterBool>
{
public:
    explicit SafeBoolParameter (const ParameterFacts& facts)
        : FiniteParameter ({ facts.id, 1 }, facts.name, facts.defaultValue >= 0.5f,
                           juce::AudioParameterBoolAttributes()
                               .withStringFromValueFunction ([&facts] (bool value, int) { return ParameterText::of (facts, value ? 1.0f : 0.0f); })
                               .withValueFromStringFunction ([this, &facts] (const juce::String& text)
                                                             { return ParameterText::read (facts, text, get() ? 1.0f : 0.0f) >= 0.5f; }))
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
    explicit DiscreteIntParameter (const ParameterFacts& facts)
        : AudioParameterInt ({ facts.id, 1 }, facts.name, static_cast<int> (facts.minimum), static_cast<int> (facts.maximum),
                             static_cast<int> (facts.defaultValue),
                             juce::AudioParameterIntAttributes()
                                 .withStringFromValueFunction ([&facts] (int value, int) { return ParameterText::of (facts, static_cast<float> (value)); })
                                 .withValueFromStringFunction ([this, &facts] (const juce::String& text)
                                                               { return juce::roundToInt (ParameterText::read (facts, text, static_cast<float> (get()))); })),
          wholeNumbers (facts.minimum, facts.maximum,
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
