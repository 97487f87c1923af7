#pragma once

// The colours every picture shares. The first three are the editor's own.

#include <juce_graphics/juce_graphics.h>

namespace artwork::palette
{
const juce::Colour light { 0xffdbdbdb };
const juce::Colour grey { 0xff909090 };
const juce::Colour accent { 0xff008d9f };

// Printed legends on the dark panels.
const juce::Colour ink { 0xffd2d6d8 };
const juce::Colour dimInk { 0xff7d8589 };

// Enclosure and button bodies, darkest to lightest.
const juce::Colour recess { 0xff0b0d0e };
const juce::Colour panelDeep { 0xff15191b };
const juce::Colour panel { 0xff22282b };
const juce::Colour panelLight { 0xff30373b };
const juce::Colour bodyEdge { 0xff3c4448 };

// Bare metal: nuts, bezels, footswitch caps.
const juce::Colour steelBright { 0xffe9ecee };
const juce::Colour steel { 0xffa3a9ad };
const juce::Colour steelDark { 0xff4a5055 };

// Light sources: the accent lit up, and the two status colours.
const juce::Colour accentLit { 0xff14c8de };
const juce::Colour delayLit { 0xffffa23a };
const juce::Colour reverbLit { 0xff3ee6a0 };
const juce::Colour delaySwitchGlow { 0xff12c4e0 };
const juce::Colour reverbSwitchGlow { 0xff1fdcc0 };
} // namespace artwork::palette
