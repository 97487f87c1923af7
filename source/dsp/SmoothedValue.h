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

    void advance()
    {
        const double goal = getTarget();
        if (current != goal)
            current += (goal - current) * 0.001;
    }

    double current;

private:
    std::atomic<double> target;
};
