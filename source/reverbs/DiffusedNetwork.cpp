#include "DiffusedNetwork.h"

#include "PrimeDelay.h"
#include "dsp/TailLength.h"

#include <cmath>

DiffusedNetwork::DiffusedNetwork (const NetworkShape& networkShape) : shape (networkShape)
{
    for (auto& filter : damping)
        filter.setCutoff (shape.dampingHz);
}

void DiffusedNetwork::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    samplesPerMs = sampleRate / 1000.0;

    for (auto& filter : damping)
        filter.prepare (sampleRate);

    for (int k = 0; k < numDiffusers; ++k)
        diffuserDelays[static_cast<size_t> (k)] = primeDelay (shape.diffuserBaseMs, shape.diffuserRatio, k, sampleRate);
    for (int l = 0; l < numLines; ++l)
        networkDelays[static_cast<size_t> (l)] = primeDelay (shape.networkBaseMs, shape.networkRatio, l, sampleRate);

    // A diffuser line is only ever read at its own delay, and a network line
    // at most the largest excursion beyond its delay: sized to just that, the
    // reads are the same as from any longer line.
    const int excursion = static_cast<int> (std::ceil (maximumDepthMs / 1000.0 * sampleRate));
    for (size_t k = 0; k < diffuserLines.size(); ++k)
        diffuserLines[k].setSize (diffuserDelays[k]);
    for (size_t l = 0; l < networkLines.size(); ++l)
        networkLines[l].setSize (networkDelays[l] + excursion + 3);
}

void DiffusedNetwork::diffuse (double* samples, int numSamples)
{
    for (auto& line : diffuserLines)
        runSchroederAllpass (line, -shape.diffuserGain, samples, numSamples);
}

void DiffusedNetwork::reset()
{
    for (auto& filter : damping)
        filter.state = 0.0;
    for (auto& line : diffuserLines)
        line.clear();
    for (auto& line : networkLines)
        line.clear();
}

void DiffusedNetwork::release()
{
    for (auto& line : diffuserLines)
        line.release();
    for (auto& line : networkLines)
        line.release();
}

double DiffusedNetwork::tailSeconds (double feedback, double level) const
{
    const double diffusion = diffusionSeconds (shape.diffuserBaseMs, shape.diffuserRatio, numDiffusers, shape.diffuserGain);
    // The mixing matrix spreads every pass over all four lines, so a pass
    // lasts about as long as the average line.
    double meanLine = maximumDepthMs;
    for (int l = 0; l < numLines; ++l)
        meanLine += shape.networkBaseMs * std::pow (shape.networkRatio, l) / numLines;
    return diffusion + meanLine / 1000.0 * (1.0 + passesToTailFloor (feedback, level));
}
