/*
 * Tests the tempo sync that, during processBlock, writes a note length at the host's tempo into
 * delayTime. FixedTempo is a play head that reports a tempo or nothing at all. syncedTo prepares a
 * processor wired to it, with a subdivision chosen and sync on, and processOneBlock runs one
 * silent block so that the sync acts. The tests check the stored milliseconds after rounding and
 * clamping, the cases that leave delayTime alone, the multiplier table, and that the host hears
 * about a change only once.
 */
#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace
{
class FixedTempo : public juce::AudioPlayHead
{
public:
    explicit FixedTempo (std::optional<double> beatsPerMinute) : bpm (beatsPerMinute) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        // Only the tempo is filled in, and only when one was given; every other position field
        // stays unset.
        PositionInfo position;
        if (bpm)
            position.setBpm (*bpm);
        return position;
    }

private:
    std::optional<double> bpm;
};

// A processor synced to the play head's tempo in the given note value.
std::unique_ptr<MirevaultAudioProcessor> syncedTo (FixedTempo& head, int subdivision)
{
    auto processor = makePreparedProcessor();
    // The processor keeps only a pointer, so head must outlive any block it processes. Tests
    // detach it with setPlayHead (nullptr) before the head goes out of scope.
    processor->setPlayHead (&head);
    setValue (*processor, "subdivision", static_cast<float> (subdivision));
    setValue (*processor, "tempoSync", 1.0f);
    return processor;
}

void processOneBlock (MirevaultAudioProcessor& processor)
{
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}
} // namespace

TEST (TempoSync, WritesTheNoteLengthAtTheHostTempoIntoDelayTime)
{
    struct Case
    {
        double bpm;
        int subdivision;
        float expectedMs;
    };

    // At 120 BPM a beat is 500 ms. Subdivision 6 gives 375 and subdivision 11 gives 166.67, stored
    // as 167. At 60 BPM subdivision 9 exceeds the range and is clamped to 2000. At 2000 BPM
    // subdivision 12 gives 5 ms, raised to 10.
    const Case cases[] = {
        { 120, 0, 500 },  { 120, 6, 375 },  { 120, 11, 167 }, { 60, 4, 2000 },
        { 60, 9, 2000 },  { 300, 12, 33 },  { 600, 2, 25 },   { 2000, 12, 10 },
        { 90, 14, 1778 }, { 140, 13, 571 },
    };

    for (const auto& c : cases)
    {
        FixedTempo head (c.bpm);
        auto processor = syncedTo (head, c.subdivision);
        processOneBlock (*processor);
        EXPECT_FLOAT_EQ (valueOf (*processor, "delayTime"), c.expectedMs) << c.bpm << " BPM, subdivision " << c.subdivision;
    }
}

TEST (TempoSync, LeavesDelayTimeAloneWithoutTempoOrWhenOff)
{
    auto processor = makePreparedProcessor();
    setValue (*processor, "delayTime", 321.0f);

    // First with no play head at all, then with a head that reports no tempo.
    processOneBlock (*processor); // no play head
    FixedTempo noTempo (std::nullopt);
    processor->setPlayHead (&noTempo);
    setValue (*processor, "tempoSync", 1.0f);
    processOneBlock (*processor);
    EXPECT_FLOAT_EQ (valueOf (*processor, "delayTime"), 321.0f);

    FixedTempo tempo (120.0);
    processor->setPlayHead (&tempo);
    setValue (*processor, "tempoSync", 0.0f);
    processOneBlock (*processor);
    EXPECT_FLOAT_EQ (valueOf (*processor, "delayTime"), 321.0f);

    // The same head with sync back on writes 500, which shows that sync being off was the only
    // reason for the earlier 321.
    setValue (*processor, "tempoSync", 1.0f);
    processOneBlock (*processor);
    EXPECT_FLOAT_EQ (valueOf (*processor, "delayTime"), 500.0f);
    processor->setPlayHead (nullptr);
}

TEST (TempoSync, SubdivisionMultipliersAreNoteLengthsInBeats)
{
    EXPECT_DOUBLE_EQ (MirevaultAudioProcessor::subdivisionMultiplier (10), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ (MirevaultAudioProcessor::subdivisionMultiplier (7), 0.375);
    EXPECT_DOUBLE_EQ (MirevaultAudioProcessor::subdivisionMultiplier (0), 1.0);
    // An index of 15 or -1 falls back to 1.0, the same as index 0.
    EXPECT_DOUBLE_EQ (MirevaultAudioProcessor::subdivisionMultiplier (15), 1.0);
    EXPECT_DOUBLE_EQ (MirevaultAudioProcessor::subdivisionMultiplier (-1), 1.0);
}

namespace
{
// Counts what a host hears about "delayTime".
struct DelayTimeNotifications : public juce::AudioProcessorListener
{
    // Registers when constructed and unregisters when destroyed. It is declared after the
    // processor, so it goes first and the processor never calls a destroyed listener.
    explicit DelayTimeNotifications (MirevaultAudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~DelayTimeNotifications() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        // Counts only index 2, the index this test takes as delayTime's.
        if (index == 2)
            ++count;
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    MirevaultAudioProcessor& processor;
    int count = 0;
};
} // namespace

// A host recording automation writes a point for every notification.
TEST (TempoSync, TellsTheHostOnlyWhenTheStoredTimeChanges)
{
    struct Case
    {
        double bpm;
        int subdivision;
        const char* why;
    };

    // Each case makes the computed time differ from the stored one by rounding or clamping.
    // Comparing the stored result keeps the later blocks from notifying again.
    const Case cases[] = {
        { 120, 0, "a whole number of milliseconds" },
        { 120, 11, "166.67 ms is stored as 167" },
        { 60, 9, "6000 ms is stored as 2000" },
        { 2000, 12, "5 ms is stored as 10" },
    };

    for (const auto& c : cases)
    {
        FixedTempo head (c.bpm);
        auto processor = syncedTo (head, c.subdivision);
        DelayTimeNotifications heard (*processor);
        for (int n = 0; n < 100; ++n)
            processOneBlock (*processor);
        // Exactly one notification across 100 blocks: the first write, and no repeats.
        EXPECT_EQ (heard.count, 1) << c.why;
        processor->setPlayHead (nullptr);
    }
}

TEST (TempoSync, ATempoThatIsNotAPositiveNumberLeavesDelayTimeAlone)
{
    // Zero, a negative tempo, NaN and infinity all count as no usable tempo.
    for (const double bpm : { 0.0, -120.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        auto processor = makePreparedProcessor();
        setValue (*processor, "delayTime", 321.0f);
        FixedTempo head (bpm);
        processor->setPlayHead (&head);
        setValue (*processor, "tempoSync", 1.0f);
        processOneBlock (*processor);
        EXPECT_FLOAT_EQ (valueOf (*processor, "delayTime"), 321.0f) << bpm << " BPM";
        processor->setPlayHead (nullptr);
    }
}
