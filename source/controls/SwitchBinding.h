#pragma once

// What a switch is bound to: a parameter of the processor's tree, a property
// of a value tree (the editor's own settings), or nothing. It tells its switch
// of every change on the message thread, whoever made it, and carries out the
// switch's clicks as host edits or property changes.

#include "controls/LatestValue.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace mirevault
{

struct BindingTarget
{
    // Bound to the parameter when the tree has it; unbound otherwise.
    static BindingTarget parameter (juce::AudioProcessorValueTreeState* tree, const juce::String& id)
    {
        return { tree, nullptr, id, nullptr };
    }

    // Bound to a property of the tree; changes, and joining or leaving the
    // tree's listeners, hold the lock when there is one.
    static BindingTarget property (juce::ValueTree* valueTree, const juce::String& name,
                                   juce::CriticalSection* lock = nullptr)
    {
        return { nullptr, valueTree, name, lock };
    }

    juce::AudioProcessorValueTreeState* parameters;
    juce::ValueTree* valueTree;
    juce::String id;
    juce::CriticalSection* lock;
};

class SwitchBinding : private juce::AudioProcessorValueTreeState::Listener, private juce::ValueTree::Listener
{
public:
    // Called on the message thread with the bound value, truncated to an integer.
    using Changed = std::function<void (int)>;

    SwitchBinding (const BindingTarget& target, Changed changed);
    ~SwitchBinding() override;

    // The bound value rounded to an integer; 0 when unbound.
    int current() const;

    // Start and end of the parameter's range, truncated; 0 and 0 otherwise.
    int rangeStart() const;
    int rangeEnd() const;

    // Changes the bound value; nothing happens when it already holds it.
    void set (int newValue);

    // The click laws of the value switches: select sets the value, toggle
    // sets 0 when the bound value is not 0 and the value otherwise, cycle
    // steps through the parameter's range.
    enum class Law
    {
        select,
        toggle,
        cycle
    };
    void click (Law, int value);

    // The click law of the position switches: the next of positions values.
    void advance (int positions);

private:
    void cycle();
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    juce::AudioProcessorValueTreeState* parameters = nullptr;
    juce::RangedAudioParameter* parameter = nullptr;
    juce::ValueTree* valueTree = nullptr;
    juce::CriticalSection* lock = nullptr;
    juce::String id;
    Changed changed;
    LatestValue latest;
};

} // namespace mirevault
