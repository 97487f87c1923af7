/*
 * Builds a repeatable stereo test signal by adding synthesised voices into one zeroed buffer.
 * Plucks circulate noise through a delay line that is averaged on each pass, and the drum is a
 * falling-pitch sine plus decaying noise. Every voice draws from one seeded generator, so a given
 * sample rate always yields the same samples, but reordering the calls changes each voice's noise.
 */
#include "DemoSignal.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double pi = 3.141592653589793;

// A plucked string (Karplus-Strong): a burst of noise circulating in a
// slightly damped delay line as long as one period of the note.
void addPluck (juce::AudioBuffer<float>& out, double sampleRate, double startSeconds, double frequency,
               double seconds, float gain, float pan, juce::Random& random)
{
    // The delay line is one period long and at least two samples: 48000 Hz at 220 Hz gives 218
    // samples.
    const auto period = static_cast<size_t> (juce::jmax (2.0, sampleRate / frequency));
    std::vector<float> line (period);
    for (auto& s : line)
        s = random.nextFloat() * 2.0f - 1.0f;

    const int start = static_cast<int> (startSeconds * sampleRate);
    // A note running past the buffer end is cut; a start beyond the end gives a negative length
    // and adds nothing.
    const int length = juce::jmin (static_cast<int> (seconds * sampleRate), out.getNumSamples() - start);
    const int fade = static_cast<int> (0.05 * sampleRate); // the string is damped, not cut
    size_t index = 0;

    for (int i = 0; i < length; ++i)
    {
        const size_t next = (index + 1) % period;
        // Over the last 0.05 s the output ramps linearly to zero: at 48000 Hz, 1200 samples before
        // the end the factor is 0.5.
        const float sample = line[index] * juce::jmin (1.0f, static_cast<float> (length - i) / static_cast<float> (fade));
        // A factor just under 0.5 both smooths and shrinks the loop on each pass, so the note
        // dulls and decays.
        line[index] = 0.498f * (line[index] + line[next]);
        index = next;

        out.addSample (0, start + i, sample * gain * (1.0f - pan));
        out.addSample (1, start + i, sample * gain * pan);
    }
}

// A drum hit: a pitch-dropping sine body with a short noise attack.
void addDrum (juce::AudioBuffer<float>& out, double sampleRate, double startSeconds, juce::Random& random)
{
    const int start = static_cast<int> (startSeconds * sampleRate);
    const int length = juce::jmin (static_cast<int> (0.5 * sampleRate), out.getNumSamples() - start);
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sampleRate;
        // Phase is accumulated so the sine stays continuous while its frequency falls from 160 Hz
        // towards 50 Hz; at 0.1 s it is about 55 Hz.
        phase += 2.0 * pi * (50.0 + 110.0 * std::exp (-t * 30.0)) / sampleRate;
        const double body = std::sin (phase) * std::exp (-t * 9.0);
        const double click = (random.nextDouble() * 2.0 - 1.0) * std::exp (-t * 80.0) * 0.4;
        const auto sample = static_cast<float> (0.5 * (body + click));
        out.addSample (0, start + i, sample);
        out.addSample (1, start + i, sample);
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate)
{
    const double seconds = 7.0;
    juce::AudioBuffer<float> out (2, static_cast<int> (seconds * sampleRate));
    out.clear();
    juce::Random random (20261213);

    const double notes[] = { 220.0, 261.63, 329.63, 440.0, 392.0, 329.63, 293.66, 220.0 };
    // Eight notes start 0.3 s apart from 0.1 s on alternating sides. The last pluck ends at 4.6 s,
    // which leaves about 2.4 s of silence.
    for (int i = 0; i < 8; ++i)
        addPluck (out, sampleRate, 0.1 + 0.3 * i, notes[i], 1.5, 0.35f, i % 2 == 0 ? 0.35f : 0.65f, random);

    addDrum (out, sampleRate, 2.8, random);
    addPluck (out, sampleRate, 3.4, 110.0, 1.2, 0.4f, 0.5f, random);
    return out;
}
