#pragma once

#include "dsp/OnePole.h"

// The damping element of the reverbs: memory += (x - memory) x coefficient.
using OnePoleLowpass = OnePole;
