#pragma once

#include "../dsp/AudioEffect.h"

#include <memory>

// Builds the algorithm with the given Processor::Effect number, with every
// member at its construction default; any other number builds nothing.
std::unique_ptr<AudioEffect> createEffect (int effect);

// The display name of an algorithm number (1 to 11), or an empty string.
const char* effectName (int effect);
