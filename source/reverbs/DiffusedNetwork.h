#pragma once

#include "OnePoleLowpass.h"
#include "dsp/Lfo.h"
#include "dsp/Line.h"
#include "dsp/SoftLimit.h"

#include <array>

// The constants that shape one diffused network.
struct NetworkShape
{
    double diffuserBaseMs;
    double diffuserRatio;
    double diffuserGain;
    double networkBaseMs;
    double networkRatio;
    double dampingHz;
};

// Allpass diffusers feeding four modulated, interpolated, damped lines that
// recirculate through a 4 x 4 Householder matrix. The input enters lines 0
// and 1; line 2 is tapped for the output and line 3 for the shimmer.
class DiffusedNetwork
{
public:
    static constexpr int numDiffusers = 4;
    static constexpr int numLines = 4;
    static constexpr double maximumDepthMs = 1.0;

    explicit DiffusedNetwork (const NetworkShape& shape);

    void prepare (double sampleRate);
    void reset();
    void release();

    struct Sample
    {
        double diffused; // the input after the diffusers
        double output;   // line 2 after mixing
        double shimmer;  // line 3 after mixing
    };

    // One sample. The taps read at wave (l / 4 + offset + phase) x depth around
    // their delays, all four before any write.
    inline Sample process (double x, double phaseOffset, double phase, double depthMs, double feedback)
    {
        for (int k = 0; k < numDiffusers; ++k)
        {
            auto& line = diffuserLines[static_cast<size_t> (k)];
            const double r = line.readAt (diffuserDelays[static_cast<size_t> (k)]);
            const double v = x + shape.diffuserGain * r;
            line.write (v);
            x = r - shape.diffuserGain * v;
        }

        std::array<double, numLines> o {};
        for (size_t l = 0; l < numLines; ++l)
        {
            const double m = waveform (LfoShape::sine, 0.5, wrap (static_cast<double> (l) * 0.25 + phaseOffset + phase));
            const double t = m * depthMs / 1000.0 * sampleRate + networkDelays[l];
            o[l] = damping[l].lowpass (networkLines[l].readInterpolated (t));
        }

        const double h = -0.5 * (o[0] + o[1] + o[2] + o[3]);
        networkLines[0].write (softLimit (feedback * (o[0] + h) + x));
        networkLines[1].write (softLimit (feedback * (o[1] + h) + x));
        networkLines[2].write (softLimit (feedback * (o[2] + h)));
        networkLines[3].write (softLimit (feedback * (o[3] + h)));
        return { x, o[2] + h, o[3] + h };
    }

    // Seconds for an impulse to die 90 dB away at the given recirculation
    // gain, starting from `level`: the diffusers ring, then every pass through
    // the network costs one factor of the gain.
    double tailSeconds (double feedback, double level) const;

    const std::array<int, numDiffusers>& getDiffuserDelays() const { return diffuserDelays; }
    const std::array<int, numLines>& getNetworkDelays() const { return networkDelays; }

private:
    const NetworkShape shape;
    double sampleRate = 48000.0;
    std::array<OnePoleLowpass, numLines> damping;
    std::array<Line, numLines> networkLines;
    std::array<Line, numDiffusers> diffuserLines;
    std::array<int, numDiffusers> diffuserDelays {};
    std::array<int, numLines> networkDelays {};
};
