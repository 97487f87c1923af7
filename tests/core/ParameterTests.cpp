/*
 * Checks the processor's published parameters and its fixed host answers against expectations
 * written out here. A 21-row table gives each parameter's ID, name, kind, range, skew, default and
 * host step count in publishing order. One test compares every field against it, and another
 * drives each row through NaN input and then checks the stored state and processed audio for
 * anything non-finite. The rest cover clamping and rounding, fixed host queries and the accepted
 * channel layouts.
 */
#include "ProcessorHelpers.h"
#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The JUCE parameter class each row must have, checked with dynamic_cast in isOfKind.
enum Kind
{
    integer,
    toggle,
    continuous
};

struct Expected
{
    const char* id;
    const char* name;
    Kind kind;
    // Range fields as NormalisableRange holds them; the default is in plain units, not 0..1.
    float start, end, interval, skew, defaultValue;
    int steps; // what hosts are told; continuous ones have the framework's default
};

// Taken from the framework, so continuous rows match whatever default step count it reports.
const int continuousSteps = juce::AudioProcessor::getDefaultNumParameterSteps();

// Integers and switches have an interval of 1 and no skew.
const Expected table[] = {
    { "delayProgram", "Delay Program", integer, 1, 6, 1, 1, 1, 6 },
    { "delayState", "Delay State", toggle, 0, 1, 1, 1, 1, 2 },
    { "delayTime", "Delay Time", continuous, 10, 2000, 1, 0.5f, 400, continuousSteps },
    { "delayFeedback", "Delay Feedback", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "delayTone", "Delay Tone", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "delayModDepth", "Delay Mod Depth", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "delayModRate", "Delay Mod Rate", continuous, 0.1f, 10, 0.01f, 0.5f, 2.5f, continuousSteps },
    { "delayLevel", "Delay Level", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "subdivision", "Subdivision", integer, 0, 14, 1, 1, 0, 15 },
    { "tempoSync", "Tempo Sync", toggle, 0, 1, 1, 1, 0, 2 },
    { "reverbProgram", "Reverb Program", integer, 7, 11, 1, 1, 11, 5 },
    { "reverbState", "Reverb State", toggle, 0, 1, 1, 1, 1, 2 },
    { "reverbFeedback", "Reverb Feedback", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "reverbTone", "Reverb Tone", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "reverbModDepth", "Reverb Mod Depth", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "reverbModRate", "Reverb Mod Rate", continuous, 0.1f, 10, 0.01f, 0.25f, 1, continuousSteps },
    { "reverbShimmer", "Reverb Shimmer", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "reverbLevel", "Reverb Level", continuous, 0, 100, 1, 1, 50, continuousSteps },
    { "dryState", "Dry State", toggle, 0, 1, 1, 1, 1, 2 },
    { "routingMode", "Routing Mode", integer, 0, 2, 1, 1, 1, 3 },
    { "trails", "Trails", toggle, 0, 1, 1, 1, 1, 2 },
};

// Returns false for a value outside the three listed kinds, which the switch does not cover.
bool isOfKind (juce::AudioProcessorParameter* parameter, Kind kind)
{
    switch (kind)
    {
        case integer: return dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr;
        case toggle: return dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        case continuous: return dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr;
    }
    return false;
}
} // namespace

TEST (Parameters, AreListedInOrderWithTheirNamesRangesAndDefaults)
{
    MirevaultAudioProcessor processor;
    const auto& published = processor.getParameters();
    // An exact count, so an added or removed parameter fails here before the loop reads past
    // either list.
    ASSERT_EQ (published.size(), 21);

    for (int i = 0; i < 21; ++i)
    {
        const auto& e = table[i];
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (published[i]);
        ASSERT_NE (parameter, nullptr);
        SCOPED_TRACE (e.id);
        EXPECT_EQ (parameter->getParameterID(), e.id);
        // parameterIDs must list the same IDs in the same order as getParameters.
        EXPECT_EQ (processor.parameterIDs[static_cast<size_t> (i)], e.id);
        EXPECT_EQ (parameter->getName (64), e.name);
        EXPECT_TRUE (parameter->getLabel().isEmpty());

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.start);
        EXPECT_FLOAT_EQ (range.end, e.end);
        EXPECT_FLOAT_EQ (range.interval, e.interval);
        EXPECT_FLOAT_EQ (range.skew, e.skew);
        EXPECT_FALSE (range.symmetricSkew);
        // getDefaultValue is normalised, so it is converted back to plain units first; delayTime's
        // default comes back as 400.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), e.defaultValue);
        EXPECT_FLOAT_EQ (valueOf (processor, e.id), e.defaultValue);

        // Programs, note values and routings are lists: no host sweeps through in-between values.
        EXPECT_TRUE (isOfKind (parameter, e.kind));
        EXPECT_EQ (parameter->isDiscrete(), e.kind != continuous);
        EXPECT_EQ (parameter->isBoolean(), e.kind == toggle);
        // Integer parameters report end - start + 1 steps, so reverbProgram's 7..11 gives 5, and
        // toggles give 2.
        EXPECT_EQ (parameter->getNumSteps(), e.steps);
    }
}

// Whatever a host sends, a parameter never holds a value that is not a
// number: NaN (as a value or as the text "nan") leaves it where it was, and
// neither the algorithms nor the stored state ever see it.
TEST (Parameters, ANonFiniteValueKeepsThePreviousOne)
{
    auto processor = makePreparedProcessor();
    for (const auto& e : table)
        setValue (*processor, e.id, e.kind == continuous ? e.start + (e.end - e.start) * 0.3f : e.end);
    const auto before = allValues (*processor);

    for (const auto& e : table)
    {
        SCOPED_TRACE (e.id);
        auto* parameter = processor->parameters.getParameter (e.id);
        parameter->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        // Checks the text path as well as the raw NaN value.
        parameter->setValueNotifyingHost (parameter->getValueForText ("nan"));
        EXPECT_FLOAT_EQ (valueOf (*processor, e.id), before.at (e.id));
        EXPECT_TRUE (std::isfinite (parameter->getValue()));
    }

    const auto state = stateOf (*processor).toString();
    // Searched case-insensitively, so nan, NaN, inf or Infinity anywhere in the state text fails
    // the test.
    EXPECT_FALSE (state.containsIgnoreCase ("nan"));
    EXPECT_FALSE (state.containsIgnoreCase ("inf"));

    juce::AudioBuffer<float> block (2, 512);
    juce::MidiBuffer midi;
    for (int n = 0; n < 40; ++n)
    {
        for (int i = 0; i < 512; ++i)
            for (int ch = 0; ch < 2; ++ch)
                block.setSample (ch, i, 0.5f * std::sin (0.05f * static_cast<float> (n * 512 + i)));
        processor->processBlock (block, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (block.getSample (ch, i)));
    }
    // The output must not have been silenced just to stay finite.
    EXPECT_GT (block.getMagnitude (0, 512), 0.01f);
}

TEST (Parameters, DelayTimeClampsToItsRangeAndIsStoredInWholeMilliseconds)
{
    MirevaultAudioProcessor processor;
    auto* time = processor.parameters.getParameter ("delayTime");
    // Values outside 10..2000 clamp to the ends of the normalised range.
    EXPECT_FLOAT_EQ (time->convertTo0to1 (2500.0f), 1.0f);
    EXPECT_FLOAT_EQ (time->convertTo0to1 (5.0f), 0.0f);

    // The 1 ms interval rounds 166.67 to 167. A reverbProgram of 3 lies below its 7..11 range and
    // clamps up to 7.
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
    // One program per factory preset, with program 0 named Default.
    EXPECT_EQ (processor.getNumPrograms(), static_cast<int> (factoryPresets().size()));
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

    // Only mono to mono, mono to stereo and stereo to stereo are accepted. The other cases cover a
    // disabled bus, a narrower output and three-channel sets.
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
