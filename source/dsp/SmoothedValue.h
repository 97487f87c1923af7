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
            current += (goal - current) * step;
    }

    // Jumps to the target; only while no other thread processes.
    void snap() { current = getTarget(); }

    double current;

    // Share of the remaining distance covered per sample.
    static constexpr double step = 0.001;

private:
    std::atomic<double> target;
};
