#pragma once

#include "../dsp/AudioEffect.h"

#include <array>
#include <atomic>

// One slot of a chain as the audio thread plays it: the algorithm playing,
// the one a program change replaced while it rings out, and the one built for
// the next change, waiting to take over. Another thread builds and offers a
// new algorithm; the audio thread takes it at the start of a block; nobody
// waits for anybody.
//
// At a hand-over the new algorithm's input fades in, so its first echo starts
// without a step. The old one either spills over (its input fades out and it
// rings on whole until its tail has died away, or fades out over a few
// seconds where its loop would sustain for ever) or, without trails, fades
// out. An offer that arrives while an old one still rings makes it fade out
// quickly first: never more than two algorithms run in a slot.
class SlotHandover
{
public:
    struct Lengths
    {
        int crossfade;   // the input fades and the fade-out without trails
        int quickFade;   // an old one cut short by a further change
        int sustainFade; // an old one whose loop would ring for ever
        double sampleRate;
    };

    // Tails longer than this are taken to sustain.
    static constexpr double longestSpillSeconds = 60.0;

    // Any thread but the audio thread, one at a time: offers a prepared,
    // settled algorithm (or nothing, to empty the slot) and returns the
    // earlier offer the audio thread had not taken yet. A cut takes over with
    // no fades at all: for a restored or newly prepared state, which should
    // sound as set from its first sample.
    AudioEffect* offer (AudioEffect* fresh, bool cut)
    {
        cutOffered.store (cut);
        emptyOffered.store (fresh == nullptr);
        return pending.exchange (fresh);
    }
    AudioEffect* withdrawOffer()
    {
        emptyOffered.store (false);
        return pending.exchange (nullptr);
    }

    AudioEffect* playing() const { return current.load(); }
    AudioEffect* offered() const { return pending.load(); }

    // Not while the audio thread plays: ends any hand-over and gives back the
    // algorithm that was ringing out, if any.
    AudioEffect* endHandover();
    AudioEffect* takePlaying() { return current.exchange (nullptr); }

    // Audio thread, at the start of a block: takes over an offered algorithm
    // when it may.
    void beginBlock (bool trails, const Lengths& lengths);

    // Audio thread: the block through the slot, the old algorithm mixed in.
    // `scratch` holds a block for the old one.
    void run (double* block, double* scratch, int numSamples);

    // Audio thread: an old algorithm whose hand-over is over, for the caller
    // to pass on for freeing; it is then forgotten here.
    AudioEffect* finishedOutgoing() const { return outgoing != nullptr && age >= outputFadeEnd ? outgoing : nullptr; }
    void forgetOutgoing() { outgoing = nullptr; }

    // Audio thread: settles the playing algorithm on its targets at the next block.
    void snapAtNextBlock() { snapPending.store (true); }

private:
    void fadeOutQuickly (const Lengths& lengths);
    void handOver (AudioEffect* fresh, bool trails, const Lengths& lengths);
    void cutOver (AudioEffect* fresh);

    std::atomic<AudioEffect*> current { nullptr }, pending { nullptr };
    std::atomic<bool> emptyOffered { false }, cutOffered { false }, snapPending { false };

    // Audio-thread state of the hand-over.
    AudioEffect* outgoing = nullptr;
    int age = 0;                   // samples since the hand-over
    int inputFadeLength = 0;       // the old one's input fades out over these (0: it keeps its input)
    int outputFadeStart = 0;       // then its output fades out from here ...
    int outputFadeEnd = 0;         // ... to here, where it is finished
    int incomingFadeLength = 0;    // the new one's input fades in over these
};
