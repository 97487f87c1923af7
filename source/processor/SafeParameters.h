#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <type_traits>

// The three kinds of host parameter, as the framework makes them, except that
// they refuse what is not a number. A host that sets NaN, or a text that names
// a number that is not finite ("nan", "inf"), leaves the parameter at its
// previous value, so nothing downstream ever sees it: not the listeners, not
// the algorithms, not the stored state.

namespace ParameterText
{
inline bool namesANonFiniteNumber (const juce::String& text) { return ! std::isfinite (text.getDoubleValue()); }
} // namespace ParameterText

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

class SafeFloatParameter : public FiniteParameter<juce::AudioParameterFloat>
{
public:
    SafeFloatParameter (const juce::ParameterID& id, const juce::String& parameterName, juce::NormalisableRange<float> valueRange,
                        float defaultValue)
        : FiniteParameter (id, parameterName, valueRange, defaultValue,
                           juce::AudioParameterFloatAttributes().withValueFromStringFunction ([this] (const juce::String& text)
                           { return ParameterText::namesANonFiniteNumber (text) ? get() : text.getFloatValue(); }))
    {
    }
};

class SafeBoolParameter : public FiniteParameter<juce::AudioParameterBool>
{
public:
    SafeBoolParameter (const juce::ParameterID& id, const juce::String& parameterName, bool defaultValue)
        : FiniteParameter (id, parameterName, defaultValue,
                           juce::AudioParameterBoolAttributes().withValueFromStringFunction ([this] (const juce::String& text)
                           { return ParameterText::namesANonFiniteNumber (text) ? get() : framework().getValueForText (text) >= 0.5f; }))
    {
    }

private:
    // The framework's own reading of "on", "no", "1" and the rest.
    static const juce::AudioProcessorParameter& framework()
    {
        static const juce::AudioParameterBool reference ({ "reference", 1 }, "reference", false);
        return reference;
    }
};

// Whole-number parameters (programs, note values, routing) are lists of
// choices: hosts show them as such and never sweep through the values between.
// The framework rounds a NaN to some whole number before anything could see
// it, so here the range itself maps NaN to the current value.
class DiscreteIntParameter : public juce::AudioParameterInt
{
public:
    DiscreteIntParameter (const juce::ParameterID& id, const juce::String& parameterName, int minimum, int maximum, int initial)
        : AudioParameterInt (id, parameterName, minimum, maximum, initial,
                             juce::AudioParameterIntAttributes().withValueFromStringFunction ([this] (const juce::String& text)
                             { return ParameterText::namesANonFiniteNumber (text) ? get() : text.getIntValue(); })),
          wholeNumbers (static_cast<float> (minimum), static_cast<float> (maximum),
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
