#pragma once

#include "processor/PluginProcessor.h"

#include <memory>
#include <vector>

// A processor whose algorithms only write down what they are told, in the
// order they are told it. Instances are numbered in the order they are built.
class RecordingProcessor : public MirevaultAudioProcessor
{
public:
    struct Call
    {
        int instance, index; // index processed: a block was processed
        float value;
        bool operator== (const Call& other) const
        {
            return instance == other.instance && index == other.index && value == other.value;
        }
    };

    static constexpr int processed = -1;

    // Everything said since the last call.
    std::vector<Call> takeCalls()
    {
        auto taken = std::move (calls);
        calls.clear();
        return taken;
    }

    int numBuilt() const { return built; }

protected:
    std::unique_ptr<AudioEffect> buildEffect (int effect) const override
    {
        if (MirevaultAudioProcessor::buildEffect (effect) == nullptr)
            return nullptr;
        return std::make_unique<Recorder> (++built, calls);
    }

private:
    class Recorder : public AudioEffect
    {
    public:
        Recorder (int number, std::vector<Call>& log) : instance (number), calls (log) {}
        void prepare (double, int) override {}
        void setParam (int index, float value) override { calls.push_back ({ instance, index, value }); }
        void process (double* samples, int numSamples) override
        {
            std::fill (samples, samples + numSamples, 0.0);
            calls.push_back ({ instance, processed, 0.0f });
        }

    private:
        const int instance;
        std::vector<Call>& calls;
    };

    mutable std::vector<Call> calls;
    mutable int built = 0;
};
