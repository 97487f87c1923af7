#pragma once

// What a switch is bound to: a parameter of the processor's tree, a property
// of a value tree (the editor's own settings), or nothing. It tells its switch
// of every change on the message thread, whoever made it, and carries out the
// switch's clicks as host edits or property changes.

#include "controls/LatestValue.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace mirevault
{

class SwitchBinding : private juce::AudioProcessorValueTreeState::Listener, private juce::ValueTree::Listener
{
public:
    // Called on the message thread with the bound value, truncated to an integer.
    using Changed = std::function<void (int)>;

    // Bound to the parameter when the tree has it; unbound otherwise.
    SwitchBinding (juce::AudioProcessorValueTreeState* tree, const juce::String& parameterID, Changed changed);

    // Bound to a property of the tree; unbound without a tree or a name.
    SwitchBinding (juce::ValueTree* valueTree, const juce::String& property, Changed changed);

    ~SwitchBinding() override;

    bool isBound() const { return parameter != nullptr || valueTree != nullptr; }
    bool isParameter() const { return parameter != nullptr; }

    // The bound value rounded to an integer; 0 when unbound.
    int current() const;

    // Start and end of the parameter's range, truncated; 0 and 0 otherwise.
    int rangeStart() const;
    int rangeEnd() const;

    // Changes the bound value; nothing happens when it already holds it.
    void set (int newValue);

    // The click laws of the value switches.
    void select (int value) { set (value); }
    void toggle (int value) { set (current() != 0 ? 0 : value); }
    void cycle();

    // The click law of the position switches: the next of positions values.
    void advance (int positions);

    const juce::String& getID() const { return id; }

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::AudioProcessorValueTreeState* parameters = nullptr;
    juce::RangedAudioParameter* parameter = nullptr;
    juce::ValueTree* valueTree = nullptr;
    juce::String id;
    Changed changed;
    LatestValue latest;
};

} // namespace mirevault
