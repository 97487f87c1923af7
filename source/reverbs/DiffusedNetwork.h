#pragma once

#include "OnePoleLowpass.h"
#include "SchroederAllpass.h"
#include "dsp/Sine.h"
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

    // One sample through the allpass diffusers. Each line is exactly as long
    // as its delay, so the oldest sample is the one read.
    inline double diffuse (double x)
    {
        for (auto& line : diffuserLines)
            x = schroederAllpass (line, -shape.diffuserGain, x);
        return x;
    }

    // A whole block through the diffusers, one diffuser after the other (they
    // feed nothing back, so the order of the work does not change a sample).
    void diffuse (double* samples, int numSamples);

    // One diffused sample into the lines. The taps read at the sine of their
    // own phase x depth around their delays, all four before any write; they
    // sit a quarter cycle apart, so they read s, c, -s and -c of `wave`.
    inline Sample recirculate (double x, SineCosine wave, double depthMs, double feedback, LoopLimit limit)
    {
        const double swing = depthMs * samplesPerMs;
        const std::array<double, numLines> m { wave.sine, wave.cosine, -wave.sine, -wave.cosine };
        std::array<double, numLines> o {};
        for (size_t l = 0; l < numLines; ++l)
            o[l] = damping[l].lowpass (networkLines[l].readInterpolated (m[l] * swing + networkDelays[l]));

        const double h = -0.5 * (o[0] + o[1] + o[2] + o[3]);
        networkLines[0].write (limit (feedback * (o[0] + h) + x));
        networkLines[1].write (limit (feedback * (o[1] + h) + x));
        networkLines[2].write (limit (feedback * (o[2] + h)));
        networkLines[3].write (limit (feedback * (o[3] + h)));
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
    double samplesPerMs = 48.0;
    std::array<OnePoleLowpass, numLines> damping;
    std::array<Line, numLines> networkLines;
    std::array<Line, numDiffusers> diffuserLines;
    std::array<int, numDiffusers> diffuserDelays {};
    std::array<int, numLines> networkDelays {};
};
