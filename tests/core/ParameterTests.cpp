#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

namespace
{
struct Expected
{
    const char* id;
    const char* name;
    float start, end, interval, skew, defaultValue;
};

// Integers and switches have an interval of 1 and no skew.
const Expected table[] = {
    { "delayProgram", "Delay Program", 1, 6, 1, 1, 1 },
    { "delayState", "Delay State", 0, 1, 1, 1, 1 },
    { "delayTime", "Delay Time", 10, 2000, 1, 0.5f, 400 },
    { "delayFeedback", "Delay Feedback", 0, 100, 1, 1, 50 },
    { "delayTone", "Delay Tone", 0, 100, 1, 1, 50 },
    { "delayModDepth", "Delay Mod Depth", 0, 100, 1, 1, 50 },
    { "delayModRate", "Delay Mod Rate", 0.1f, 10, 0.01f, 0.5f, 2.5f },
    { "delayLevel", "Delay Level", 0, 100, 1, 1, 50 },
    { "subdivision", "Subdivision", 0, 14, 1, 1, 0 },
    { "tempoSync", "Tempo Sync", 0, 1, 1, 1, 0 },
    { "reverbProgram", "Reverb Program", 7, 11, 1, 1, 11 },
    { "reverbState", "Reverb State", 0, 1, 1, 1, 1 },
    { "reverbFeedback", "Reverb Feedback", 0, 100, 1, 1, 50 },
    { "reverbTone", "Reverb Tone", 0, 100, 1, 1, 50 },
    { "reverbModDepth", "Reverb Mod Depth", 0, 100, 1, 1, 50 },
    { "reverbModRate", "Reverb Mod Rate", 0.1f, 10, 0.01f, 0.25f, 1 },
    { "reverbShimmer", "Reverb Shimmer", 0, 100, 1, 1, 50 },
    { "reverbLevel", "Reverb Level", 0, 100, 1, 1, 50 },
    { "dryState", "Dry State", 0, 1, 1, 1, 1 },
    { "routingMode", "Routing Mode", 0, 2, 1, 1, 1 },
    { "trails", "Trails", 0, 1, 1, 1, 1 },
};
} // namespace

TEST (Parameters, AreListedInOrderWithTheirNamesRangesAndDefaults)
{
    MirevaultAudioProcessor processor;
    const auto& published = processor.getParameters();
    ASSERT_EQ (published.size(), 21);

    for (int i = 0; i < 21; ++i)
    {
        const auto& e = table[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (published[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (e.id);
        EXPECT_EQ (parameter->getParameterID(), e.id);
        EXPECT_EQ (processor.parameterIDs[static_cast<size_t> (i)], e.id);
        EXPECT_EQ (parameter->getName (64), e.name);
        EXPECT_TRUE (parameter->getLabel().isEmpty());

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.start);
        EXPECT_FLOAT_EQ (range.end, e.end);
        EXPECT_FLOAT_EQ (range.interval, e.interval);
        EXPECT_FLOAT_EQ (range.skew, e.skew);
        EXPECT_FALSE (range.symmetricSkew);
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), e.defaultValue);
        EXPECT_FLOAT_EQ (valueOf (processor, e.id), e.defaultValue);
    }
}

TEST (Parameters, DelayTimeClampsToItsRangeAndIsStoredInWholeMilliseconds)
{
    MirevaultAudioProcessor processor;
    auto* time = processor.parameters.getParameter ("delayTime");
    EXPECT_FLOAT_EQ (time->convertTo0to1 (2500.0f), 1.0f);
    EXPECT_FLOAT_EQ (time->convertTo0to1 (5.0f), 0.0f);

    setValue (processor, "delayTime", 166.67f);
    EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 167.0f);
    setValue (processor, "reverbProgram", 3.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "reverbProgram"), 7.0f);
}

TEST (Processor, GivesTheHostItsFixedAnswers)
{
    MirevaultAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Mirevault");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.effectNames[10], "Hall");
}

TEST (Processor, AcceptsMonoToMonoMonoToStereoAndStereoToStereoOnly)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, out;
        bool supported;
    };

    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::mono(), Set::createLCR(), false },
    };

    MirevaultAudioProcessor processor;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}
