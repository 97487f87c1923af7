#pragma once

// How controls read and change a parameter: whole-number comparisons that no
// value can make undefined, and changes made as host edits, inside a gesture
// so that hosts recording touch automation see them, and only when the value
// really changes.

#include <juce_audio_processors/juce_audio_processors.h>

namespace mirevault
{

// v rounded or truncated to an integer; NaN counts as 0 and values beyond
// ±1e9 are held there.
int roundedToInt (double v);
int truncatedToInt (double v);

// The parameter's current value in its own units.
float currentValueOf (const juce::RangedAudioParameter&);

// Sets the parameter to newValue (its own units) as one host edit; nothing is
// sent when its current value, rounded, already equals newValue rounded.
void setWholeValue (juce::RangedAudioParameter&, int newValue);

// Sets the parameter to newValue as one host edit, unless it already holds
// that value within float tolerance. Returns whether it sent anything.
bool setValue (juce::RangedAudioParameter&, float newValue);

} // namespace mirevault
