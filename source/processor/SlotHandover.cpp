#include "SlotHandover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double pi = 3.141592653589793;

// A raised-cosine fade from 1 down to 0 over `length` samples, at `position`.
inline double fadingOut (int position, int length)
{
    if (position <= 0)
        return 1.0;
    if (position >= length)
        return 0.0;
    return 0.5 + 0.5 * std::cos (pi * static_cast<double> (position) / length);
}
} // namespace

AudioEffect* SlotHandover::endHandover()
{
    AudioEffect* const old = outgoing;
    outgoing = nullptr;
    incomingFadeLength = 0;
    return old;
}

void SlotHandover::beginBlock (bool trails, const Lengths& lengths)
{
    if (pending.load() != nullptr || emptyOffered.load())
    {
        const bool cut = cutOffered.load();
        if (outgoing != nullptr)
        {
            if (cut)
                outputFadeEnd = age; // finished at once, passed on after this block
            else
                fadeOutQuickly (lengths);
        }
        else if (AudioEffect* const fresh = pending.exchange (nullptr); fresh != nullptr || emptyOffered.exchange (false))
        {
            if (cut)
                cutOver (fresh);
            else
                handOver (fresh, trails, lengths);
        }
    }

    if (snapPending.exchange (false))
        if (AudioEffect* const effect = current.load())
            effect->snapToTargets();
}

void SlotHandover::handOver (AudioEffect* fresh, bool trails, const Lengths& lengths)
{
    AudioEffect* const old = current.exchange (fresh);
    outgoing = old;
    age = 0;
    // An empty slot has nothing to hand over from.
    incomingFadeLength = old != nullptr ? lengths.crossfade : 0;
    if (old == nullptr)
        return;

    if (! trails)
    {
        inputFadeLength = 0;
        outputFadeStart = 0;
        outputFadeEnd = lengths.crossfade;
        return;
    }

    inputFadeLength = lengths.crossfade;
    const double tail = old->getTailSeconds();
    if (tail <= longestSpillSeconds)
    {
        outputFadeStart = lengths.crossfade + static_cast<int> (std::ceil (tail * lengths.sampleRate));
        outputFadeEnd = outputFadeStart + lengths.quickFade;
    }
    else
    {
        outputFadeStart = lengths.crossfade;
        outputFadeEnd = outputFadeStart + lengths.sustainFade;
    }
}

void SlotHandover::cutOver (AudioEffect* fresh)
{
    outgoing = current.exchange (fresh);
    age = 0;
    incomingFadeLength = 0;
    inputFadeLength = 0;
    outputFadeStart = 0;
    outputFadeEnd = 0; // never heard again, passed on after this block
}

// A further change while the old algorithm still rings: it fades out from
// where it is, at once; the offer waits until it has.
void SlotHandover::fadeOutQuickly (const Lengths& lengths)
{
    if (age >= outputFadeStart && outputFadeEnd - age <= lengths.quickFade)
        return; // already on its way out, no slower than a quick fade

    const double left = fadingOut (age - outputFadeStart, outputFadeEnd - outputFadeStart);
    // Start a quick fade at the gain it has now, so it never jumps.
    const int startOffset = static_cast<int> (std::lround (std::acos (2.0 * left - 1.0) / pi * lengths.quickFade));
    outputFadeStart = age - startOffset;
    outputFadeEnd = outputFadeStart + lengths.quickFade;
}

void SlotHandover::run (double* block, double* scratch, int numSamples)
{
    const bool handingOver = outgoing != nullptr && age < outputFadeEnd;

    if (handingOver)
    {
        for (int i = 0; i < numSamples; ++i)
            scratch[i] = block[i] * (inputFadeLength > 0 ? fadingOut (age + i, inputFadeLength) : 1.0);
        outgoing->process (scratch, numSamples);
        for (int i = 0; i < numSamples; ++i)
            scratch[i] *= fadingOut (age + i - outputFadeStart, outputFadeEnd - outputFadeStart);
    }

    if (age < incomingFadeLength)
        for (int i = 0; i < numSamples; ++i)
            block[i] *= 1.0 - fadingOut (age + i, incomingFadeLength);

    if (AudioEffect* const effect = current.load())
        effect->process (block, numSamples);

    if (handingOver)
        for (int i = 0; i < numSamples; ++i)
            block[i] += scratch[i];

    age = std::min (age + numSamples, std::numeric_limits<int>::max() - numSamples);
}
