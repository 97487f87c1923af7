#pragma once

#include <atomic>

// A (current, target) pair. Any thread may set the target; the audio thread
// moves the current value toward it by 0.001 of the distance per sample.
class SmoothedValue
{
public:
    explicit SmoothedValue (double initial) : current (initial), target (initial) {}

    void setTarget (double value) { target.store (value, std::memory_order_relaxed); }
    double getTarget() const { return target.load (std::memory_order_relaxed); }

    // Once a step no longer moves the value (a few units in the last place
    // short of the target), it lands on the target and stays there.
    void advance()
    {
        const double goal = getTarget();
        if (current != goal)
        {
            const double next = current + (goal - current) * step;
            current = next == current ? goal : next;
        }
    }

    bool isSettled() const { return current == getTarget(); }

    // Jumps to the target; only while no other thread processes.
    void snap() { current = getTarget(); }

    double current;

    // Share of the remaining distance covered per sample.
    static constexpr double step = 0.001;

private:
    std::atomic<double> target;
};
