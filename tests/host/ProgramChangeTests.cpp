// Program changes, restores and the effect switches as a DAW drives them
// through the built VST3 bundle: what is in flight at a change rings on, no
// change clicks, a restored project starts in time, and an effect switched
// back on never replays what it held.
//
// The renders run offline, as a bounce does, so that a program change is
// heard exactly at the block the host sent it with.

#include "BuiltPlugin.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>
#include <vector>

namespace
{
using Setting = std::pair<const char*, const char*>;

struct Change
{
    double seconds;
    Setting setting;
};

int samplesAt (double seconds) { return static_cast<int> (std::lround (seconds * sampleRate)); }

juce::AudioBuffer<float> silence (double seconds)
{
    juce::AudioBuffer<float> audio (2, samplesAt (seconds));
    audio.clear();
    return audio;
}

// The input through a freshly loaded plug-in with the given settings, once
// they have settled; each change is sent with the first block starting at or
// after its time.
juce::AudioBuffer<float> renderOffline (const std::vector<Setting>& settings, juce::AudioBuffer<float> audio,
                                        const std::vector<Change>& changes = {})
{
    auto plugin = load();
    if (plugin == nullptr)
        return audio;
    // The plug-in hears of offline processing when it is prepared.
    plugin->setNonRealtime (true);
    plugin->releaseResources();
    plugin->prepareToPlay (sampleRate, blockSize);
    for (const auto& [id, value] : settings)
        EXPECT_TRUE (PluginHost::setParameter (*plugin, id, value)) << id;
    // Settings sent together glide from where the algorithm starts: let them arrive.
    auto settling = silence (3.0);
    PluginHost::render (*plugin, settling, blockSize);

    auto next = changes.begin();
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        for (; next != changes.end() && samplesAt (next->seconds) <= start; ++next)
            EXPECT_TRUE (PluginHost::setParameter (*plugin, next->setting.first, next->setting.second));
        const int length = std::min (blockSize, audio.getNumSamples() - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, length);
        PluginHost::render (*plugin, block, blockSize);
    }
    return audio;
}

juce::AudioBuffer<float> tone (double seconds)
{
    auto audio = silence (seconds);
    constexpr double step = 2.0 * 3.141592653589793 * 220.0 / sampleRate;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (ch, i, static_cast<float> (0.5 * std::sin (step * i)));
    return audio;
}

float peak (const juce::AudioBuffer<float>& audio, double from, double to)
{
    const int start = samplesAt (from);
    return audio.getMagnitude (start, std::min (audio.getNumSamples(), samplesAt (to)) - start);
}

// The left channel high-passed above 3 kHz (fourth-order Butterworth): what
// is left of a 220 Hz tone is mostly the steps and kinks a click is made of.
std::vector<double> aboveThreeKilohertz (const juce::AudioBuffer<float>& audio)
{
    std::vector<double> out (static_cast<size_t> (audio.getNumSamples()));
    for (int i = 0; i < audio.getNumSamples(); ++i)
        out[static_cast<size_t> (i)] = audio.getSample (0, i);

    for (const double q : { 0.5411961001461969, 1.3065629648763766 })
    {
        const double w = 2.0 * 3.141592653589793 * 3000.0 / sampleRate, alpha = std::sin (w) / (2.0 * q), c = std::cos (w);
        const double a0 = 1.0 + alpha;
        const double b0 = (1.0 + c) / 2.0 / a0, b1 = -(1.0 + c) / a0, b2 = b0, a1 = -2.0 * c / a0, a2 = (1.0 - alpha) / a0;
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        for (auto& sample : out)
        {
            const double y = b0 * sample + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = sample, y2 = y1, y1 = y;
            sample = y;
        }
    }
    return out;
}

// Energy in the 20 ms around a moment.
double energyAround (const std::vector<double>& signal, double seconds)
{
    double sum = 0.0;
    for (int i = samplesAt (seconds - 0.01); i < samplesAt (seconds + 0.01); ++i)
        sum += signal[static_cast<size_t> (i)] * signal[static_cast<size_t> (i)];
    return sum;
}

double decibels (double ratio) { return 10.0 * std::log10 (ratio); }
} // namespace

// A click, then a delay program change before its echoes: with trails they
// sound as if nothing had changed; without, they are gone with the old delay.
TEST (ProgramChange, EchoesInFlightRingOnWithTrails)
{
    auto click = silence (1.5);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = samplesAt (0.1); i < samplesAt (0.1) + 48; ++i)
            click.setSample (ch, i, 0.5f);

    for (const char* trails : { "1", "0" })
    {
        const std::vector<Setting> settings { { "delayProgram", "6" }, { "delayTime", "300" }, { "delayFeedback", "40" },
                                              { "delayModDepth", "0" }, { "reverbState", "0" }, { "dryState", "0" },
                                              { "routingMode", "0" }, { "trails", trails } };
        const auto unchanged = renderOffline (settings, click);
        const auto changed = renderOffline (settings, click, { { 0.25, { "delayProgram", "1" } } });

        for (const double echo : { 0.4, 0.7 })
        {
            const float expected = peak (unchanged, echo - 0.02, echo + 0.02), heard = peak (changed, echo - 0.02, echo + 0.02);
            ASSERT_GT (expected, 0.01f);
            if (trails[0] == '1')
                EXPECT_NEAR (20.0 * std::log10 (heard / expected), 0.0, 1.0) << "echo at " << echo << " s";
            else
                EXPECT_LT (heard, expected * 0.01f) << "echo at " << echo << " s, without trails";
        }
    }
}

// Under a held tone, high-passed above 3 kHz, neither the change nor the
// moment one delay time later stands more than 6 dB above the same moments
// of renders without a change, of the old program or of the new one.
TEST (ProgramChange, NoChangeClicksWithEitherEffectRunning)
{
    struct Case
    {
        Setting from, to;
    };
    const Case cases[] = {
        { { "delayProgram", "6" }, { "delayProgram", "1" } },   // Digital to Analog, the Hall running
        { { "delayProgram", "2" }, { "delayProgram", "3" } },   // BBD to Corvelle
        { { "reverbProgram", "8" }, { "reverbProgram", "9" } }, // Plate to Spring, the delay running
        { { "reverbProgram", "10" }, { "reverbProgram", "11" } },
        { { "reverbProgram", "7" }, { "reverbProgram", "8" } },
    };
    constexpr double changeAt = 1.0, delaySeconds = 0.25;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.from.first) + " " + c.from.second + " to " + c.to.second);
        std::vector<Setting> settings { { "delayTime", "250" }, { "dryState", "0" }, { "reverbLevel", "60" } };
        auto withNew = settings;
        settings.push_back (c.from);
        withNew.push_back (c.to);

        const auto oldOnly = aboveThreeKilohertz (renderOffline (settings, tone (1.6)));
        const auto newOnly = aboveThreeKilohertz (renderOffline (withNew, tone (1.6)));
        const auto changed = aboveThreeKilohertz (renderOffline (settings, tone (1.6), { { changeAt, c.to } }));

        for (const double moment : { changeAt, changeAt + delaySeconds })
        {
            const double reference = std::max (energyAround (oldOnly, moment), energyAround (newOnly, moment));
            const double above = decibels (energyAround (changed, moment) / reference);
            std::cout << c.from.first << " " << c.from.second << " -> " << c.to.second << ", " << moment << " s: "
                      << above << " dB against the renders without a change" << std::endl;
            EXPECT_LT (above, 6.0) << "at " << moment << " s";
        }
    }
}

// A project reopened with a 1500 ms delay: its first echo falls at 1500 ms,
// whether the host restores the state before it prepares the plug-in or after.
TEST (ProgramChange, ARestoredProjectStartsInTime)
{
    auto source = load();
    ASSERT_NE (source, nullptr);
    for (const auto& [id, value] : { Setting { "delayProgram", "6" }, Setting { "delayTime", "1500" }, Setting { "delayFeedback", "0" },
                                     Setting { "delayModDepth", "0" }, Setting { "reverbState", "0" }, Setting { "dryState", "0" } })
        ASSERT_TRUE (PluginHost::setParameter (*source, id, value)) << id;
    juce::MemoryBlock state;
    source->getStateInformation (state);

    for (const bool beforePrepare : { true, false })
    {
        auto plugin = load();
        ASSERT_NE (plugin, nullptr);
        if (beforePrepare)
            plugin->releaseResources();
        plugin->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        if (beforePrepare)
            plugin->prepareToPlay (sampleRate, blockSize);
        pumpMessages (20);

        auto audio = silence (2.0);
        audio.setSample (0, 0, 1.0f);
        audio.setSample (1, 0, 1.0f);
        PluginHost::render (*plugin, audio, blockSize);

        int echo = 0;
        for (int i = 1; i < audio.getNumSamples(); ++i)
            if (std::abs (audio.getSample (0, i)) > std::abs (audio.getSample (0, echo)))
                echo = i;
        std::cout << "first echo " << echo / sampleRate * 1000.0 << " ms, " << (beforePrepare ? "restored before prepare" : "restored after prepare") << std::endl;
        EXPECT_NEAR (echo / sampleRate * 1000.0, 1500.0, 1.0) << (beforePrepare ? "restored before prepare" : "restored after prepare");
    }
}

// Switched off without trails while it sounds, then on again in silence: an
// effect comes back with nothing louder than the tail it would have had.
TEST (ProgramChange, AnEffectSwitchedBackOnNeverReplaysWhatItHeld)
{
    auto burst = silence (4.0);
    juce::Random random (11);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samplesAt (0.05); ++i)
            burst.setSample (ch, i, random.nextFloat() - 0.5f);

    struct Case
    {
        Setting program;
        const char* state;
    };
    for (const auto& c : { Case { { "delayProgram", "1" }, "delayState" }, Case { { "reverbProgram", "11" }, "reverbState" } })
    {
        SCOPED_TRACE (c.state);
        const std::vector<Setting> settings { c.program, { "delayFeedback", "50" }, { "delayTime", "300" }, { "trails", "0" },
                                              { "dryState", "0" }, { "routingMode", "0" },
                                              { c.state[0] == 'd' ? "reverbState" : "delayState", "0" } };
        const auto natural = renderOffline (settings, burst);
        const auto switched = renderOffline (settings, burst, { { 0.2, { c.state, "0" } }, { 2.5, { c.state, "1" } } });

        EXPECT_LE (peak (switched, 2.5, 4.0), std::max (peak (natural, 2.5, 4.0), 1e-5f));
    }
}
