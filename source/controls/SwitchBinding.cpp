/*
 * Binds a switch to an integer-valued parameter or value-tree property, or to nothing, and turns
 * its clicks into new values. The constructor registers with at most one source, and the
 * destructor unregisters from that same one. Parameter changes go through latest to the changed
 * callback, while property changes call it directly with current(). The click laws compute a new
 * value from current() and the parameter's range and hand it to set().
 */
#include "controls/SwitchBinding.h"

#include "controls/ParameterEdit.h"

namespace mirevault
{
namespace
{
// Runs work under the lock when one is given and directly otherwise, returning its result, so
// current() can read a property through it.
template <typename Work>
auto underLock (juce::CriticalSection* lock, Work&& work)
{
    if (lock == nullptr)
        return work();
    const juce::ScopedLock held (*lock);
    return work();
}
} // namespace

SwitchBinding::SwitchBinding (const BindingTarget& target, Changed onChange)
    : lock (target.lock),
      id (target.id),
      changed (std::move (onChange)),
      latest ([this] (float v) { changed (truncatedToInt (v)); })
{
    if (id.isEmpty())
        return;

    if (target.parameters != nullptr)
    {
        parameter = target.parameters->getParameter (id);
        // A missing parameter leaves parameters null, so the destructor never removes a listener
        // that was never added.
        if (parameter == nullptr)
            return;
        parameters = target.parameters;
        parameters->addParameterListener (id, this);
    }
    else if (target.valueTree != nullptr)
    {
        valueTree = target.valueTree;
        underLock (lock, [this] { valueTree->addListener (this); });
    }
}

SwitchBinding::~SwitchBinding()
{
    // After this, no notification can reach the switch, on any thread.
    if (parameters != nullptr)
        parameters->removeParameterListener (id, this);
    if (valueTree != nullptr)
        underLock (lock, [this] { valueTree->removeListener (this); });
}

int SwitchBinding::current() const
{
    if (parameter != nullptr)
        return roundedToInt (currentValueOf (*parameter));
    if (valueTree != nullptr)
        return underLock (lock, [this] {
            return roundedToInt ((double) valueTree->getProperty (juce::Identifier (id), 0));
        });
    // An empty id, or a parameter the tree lacks, leaves both pointers null and ends here.
    return 0;
}

int SwitchBinding::rangeStart() const
{
    return parameter != nullptr ? truncatedToInt (parameter->getNormalisableRange().start) : 0;
}

int SwitchBinding::rangeEnd() const
{
    return parameter != nullptr ? truncatedToInt (parameter->getNormalisableRange().end) : 0;
}

void SwitchBinding::set (int newValue)
{
    if (parameter != nullptr)
        setWholeValue (*parameter, newValue);
    else if (valueTree != nullptr && current() != newValue)
        underLock (lock, [this, newValue] { valueTree->setProperty (juce::Identifier (id), newValue, nullptr); });
}

void SwitchBinding::click (Law law, int value)
{
    switch (law)
    {
        case Law::select:
            set (value);
            break;
        case Law::toggle:
            // With value 5, a bound 3 becomes 0 and a bound 0 becomes 5.
            set (current() != 0 ? 0 : value);
            break;
        case Law::cycle:
            cycle();
            break;
    }
}

void SwitchBinding::cycle()
{
    if (parameter == nullptr)
        return;

    const auto now = current();
    // Over a range 0 to 4, the value 2 steps to 3 and 4 wraps to 0. Property bindings are left as
    // they are.
    set (now >= juce::jmax (rangeStart(), rangeEnd()) ? rangeStart() : now + 1);
}

void SwitchBinding::advance (int positions)
{
    if (positions <= 0)
        return;

    const auto base = rangeStart();
    // With base 0 and 3 positions, current 2 gives 0 and current 0 gives 1. A negative remainder
    // such as -2 is moved up to 1.
    const auto offset = (current() - base + 1) % positions;
    set (base + (offset < 0 ? offset + positions : offset));
}

void SwitchBinding::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID == id)
        latest.post (newValue);
}

void SwitchBinding::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (valueTree != nullptr && tree == *valueTree && property.toString() == id)
        changed (current());
}

// The tree now refers to another one (a restored state): show its value.
void SwitchBinding::valueTreeRedirected (juce::ValueTree&)
{
    changed (current());
}

} // namespace mirevault
