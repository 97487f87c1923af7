/*
 * Integer conversions that clamp before casting, so the cast is always defined, and parameter
 * writes that skip unchanged values. Each write is wrapped in a begin and end gesture so the host
 * sees one edit. Values pass between the parameter's units and its 0–1 range through the
 * parameter's own conversions.
 */
#include "controls/ParameterEdit.h"

#include <cmath>
#include <limits>

namespace mirevault
{
namespace
{
constexpr double largest = 1.0e9;

double held (double v)
{
    // NaN becomes 0, and other values are clamped to ±1e9, well inside int range, so the
    // conversion below is defined.
    return std::isnan (v) ? 0.0 : juce::jlimit (-largest, largest, v);
}

void sendAsOneEdit (juce::RangedAudioParameter& parameter, float newValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (newValue));
    parameter.endChangeGesture();
}
} // namespace

int roundedToInt (double v)
{
    // lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return (int) std::lround (held (v));
}

int truncatedToInt (double v)
{
    // The cast truncates toward zero: -2.7 gives -2.
    return (int) held (v);
}

float currentValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

void setWholeValue (juce::RangedAudioParameter& parameter, int newValue)
{
    // The comparison is made after rounding: a current value of 3.4 against newValue 3 sends
    // nothing.
    if (roundedToInt (currentValueOf (parameter)) != newValue)
        sendAsOneEdit (parameter, (float) newValue);
}

bool setValue (juce::RangedAudioParameter& parameter, float newValue)
{
    const auto current = currentValueOf (parameter);
    const auto difference = std::abs (newValue - current);
    // The tolerance is relative: near 1000, differences under about 1.2e-4 count as equal. The
    // test against min catches equal values near zero, where the relative tolerance underflows.
    const auto tolerance = std::numeric_limits<float>::epsilon() * juce::jmax (std::abs (newValue), std::abs (current));
    if (difference <= std::numeric_limits<float>::min() || difference <= tolerance)
        return false;

    sendAsOneEdit (parameter, newValue);
    return true;
}

} // namespace mirevault
