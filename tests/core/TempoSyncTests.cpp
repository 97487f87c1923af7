#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

namespace
{
class FixedTempo : public juce::AudioPlayHead
{
public:
    explicit FixedTempo (std::optional<double> beatsPerMinute) : bpm (beatsPerMinute) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        if (bpm)
            position.setBpm (*bpm);
        return position;
    }

private:
    std::optional<double> bpm;
};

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

    const Case cases[] = {
        { 120, 0, 500 },  { 120, 6, 375 },  { 120, 11, 167 }, { 60, 4, 2000 },
        { 60, 9, 2000 },  { 300, 12, 33 },  { 600, 2, 25 },   { 2000, 12, 10 },
        { 90, 14, 1778 }, { 140, 13, 571 },
    };

    for (const auto& c : cases)
    {
        auto processor = makePreparedProcessor();
        FixedTempo head (c.bpm);
        processor->setPlayHead (&head);
        setValue (*processor, "subdivision", static_cast<float> (c.subdivision));
        setValue (*processor, "tempoSync", 1.0f);
        processOneBlock (*processor);
        EXPECT_FLOAT_EQ (valueOf (*processor, "delayTime"), c.expectedMs) << c.bpm << " BPM, subdivision " << c.subdivision;
    }
}

TEST (TempoSync, LeavesDelayTimeAloneWithoutTempoOrWhenOff)
{
    auto processor = makePreparedProcessor();
    setValue (*processor, "delayTime", 321.0f);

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
    EXPECT_DOUBLE_EQ (MirevaultAudioProcessor::subdivisionMultiplier (15), 1.0);
    EXPECT_DOUBLE_EQ (MirevaultAudioProcessor::subdivisionMultiplier (-1), 1.0);
}
