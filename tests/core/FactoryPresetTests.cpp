// The factory presets: a complete, readable starting point for every model,
// routing and classic use, each safe under full-scale noise, reached through
// the host's program list.

#include "ProcessorHelpers.h"
#include "processor/FactoryPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
// Reads one parameter's value from a preset by finding that parameter's position in
// parameterTable, so preset.values must be ordered like the table. The id must name a table entry
// for the pointer difference to be a valid index.
float valueIn (const FactoryPreset& preset, const char* id)
{
    const auto* facts = findParameterFacts (id);
    return preset.values[static_cast<size_t> (facts - parameterTable().data())];
}
} // namespace

TEST (FactoryPresets, ReadWithoutProblemsAndCoverEveryModelRoutingAndRhythm)
{
    juce::StringArray problems;
    const auto presets = readFactoryPresets (factoryPresetFile(), problems);
    // Joining the problems into the failure message shows every complaint the reader raised.
    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
    ASSERT_GE (presets.size(), 24u);

    std::set<juce::String> names;
    std::set<int> delays, reverbs, routings, syncedNotes;
    // Each program is counted only while its effect's switch reads as on (at least 0.5), so a
    // preset with the effect off adds nothing to the coverage sets.
    for (const auto& preset : presets)
    {
        // std::set::insert returns false in second when the name was already present, which
        // catches duplicate names.
        EXPECT_TRUE (names.insert (preset.name).second) << "two presets named " << preset.name;
        EXPECT_TRUE (preset.category.isNotEmpty() && preset.purpose.isNotEmpty()) << preset.name;
        if (valueIn (preset, "delayState") >= 0.5f)
            delays.insert (static_cast<int> (valueIn (preset, "delayProgram")));
        if (valueIn (preset, "reverbState") >= 0.5f)
            reverbs.insert (static_cast<int> (valueIn (preset, "reverbProgram")));
        routings.insert (static_cast<int> (valueIn (preset, "routingMode")));
        if (valueIn (preset, "tempoSync") >= 0.5f)
            syncedNotes.insert (static_cast<int> (valueIn (preset, "subdivision")));
    }
    // Delay programs are numbered 1 to 6 and reverb programs 7 to 11; equality demands that each
    // appears in some preset with its effect on, and that nothing else does.
    EXPECT_EQ (delays, (std::set<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ (reverbs, (std::set<int> { 7, 8, 9, 10, 11 }));
    EXPECT_EQ (routings, (std::set<int> { 0, 1, 2 }));
    EXPECT_TRUE (syncedNotes.count (6) == 1 && syncedNotes.count (11) == 1) << "a dotted eighth and an eighth triplet";

    // The first preset must be named Default and match every parameter's default exactly, not
    // approximately.
    ASSERT_EQ (presets.front().name, "Default");
    for (size_t i = 0; i < parameterTable().size(); ++i)
        EXPECT_EQ (presets.front().values[i], parameterTable()[i].defaultValue) << parameterTable()[i].id;
}

TEST (FactoryPresets, ANameOrValueNoParameterReadsIsNamedAndLeftOut)
{
    juce::StringArray problems;
    // Three values: "soon" cannot be read as a time and "warp" names no parameter, giving the two
    // problems expected. "Plate" is accepted as the name of a reverb program and reads as 8.
    const auto presets = readFactoryPresets ("<FactoryPresets><Preset name=\"X\" category=\"c\" purpose=\"p\">"
                                             "<Value id=\"delayTime\" value=\"soon\"/><Value id=\"warp\" value=\"1\"/>"
                                             "<Value id=\"reverbProgram\" value=\"Plate\"/></Preset></FactoryPresets>",
                                             problems);
    ASSERT_EQ (presets.size(), 1u);
    EXPECT_EQ (problems.size(), 2);
    // The unreadable time is left out, so delayTime keeps 400.
    EXPECT_EQ (valueIn (presets[0], "delayTime"), 400.0f);
    EXPECT_EQ (valueIn (presets[0], "reverbProgram"), 8.0f);

    // A document whose root is not FactoryPresets yields no presets.
    EXPECT_TRUE (readFactoryPresets ("<Other/>", problems).empty());
}

// Selecting a preset from the host's list sets every parameter to it.
TEST (FactoryPresets, AreTheHostsProgramList)
{
    auto processor = makePreparedProcessor();
    const auto& presets = factoryPresets();
    ASSERT_EQ (processor->getNumPrograms(), static_cast<int> (presets.size()));

    // Visits a middle preset, the last one, then 0. Ending on 0 lets the past-the-end call below
    // show that the current program stays unchanged.
    for (const int index : { 3, static_cast<int> (presets.size()) - 1, 0 })
    {
        processor->setCurrentProgram (index);
        EXPECT_EQ (processor->getCurrentProgram(), index);
        EXPECT_EQ (processor->getProgramName (index), presets[static_cast<size_t> (index)].name);
        for (size_t i = 0; i < parameterTable().size(); ++i)
        {
            auto* parameter = processor->parameters.getParameter (parameterTable()[i].id);
            // Values make a round trip through the 0-to-1 normalised range, so the match is
            // allowed half a parameter step.
            EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), presets[static_cast<size_t> (index)].values[i],
                         parameterTable()[i].step * 0.5f)
                << presets[static_cast<size_t> (index)].name << ": " << parameterTable()[i].id;
        }
    }
    processor->setCurrentProgram (static_cast<int> (presets.size())); // past the end: nothing changes
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}

// Full-scale noise through every preset, then its tail: finite, and within
// +12 dBFS throughout.
TEST (FactoryPresets, EveryPresetStaysFiniteAndWithinTwelveDecibelsUnderFullScaleNoise)
{
    const auto& presets = factoryPresets();
    for (int index = 0; index < static_cast<int> (presets.size()); ++index)
    {
        // Each preset gets a fresh processor, so no tail from an earlier preset is heard.
        auto processor = makePreparedProcessor (48000.0, 512);
        processor->setNonRealtime (true); // the programs are built as the preset is selected
        processor->setCurrentProgram (index);

        juce::MidiBuffer midi;
        // Seeding with the index makes each preset's noise repeatable.
        juce::Random random (static_cast<juce::int64> (index));
        float loudest = 0.0f;
        bool finite = true;
        // 2 * 48000 / 512 gives 187 blocks, about two seconds. The first 93 blocks carry noise and
        // the rest are silent, so the tail is measured too.
        for (int block = 0; block < 2 * 48000 / 512; ++block)
        {
            juce::AudioBuffer<float> audio (2, 512);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    audio.setSample (ch, i, block < 48000 / 512 ? 2.0f * random.nextFloat() - 1.0f : 0.0f);
            processor->processBlock (audio, midi);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 512; ++i)
                    finite = finite && std::isfinite (audio.getSample (ch, i));
            // getMagnitude over the whole block takes the peak across both channels.
            loudest = std::max (loudest, audio.getMagnitude (0, 512));
        }
        EXPECT_TRUE (finite) << presets[static_cast<size_t> (index)].name;
        // 3.9811 is 10^(12/20), which is +12 dBFS as a linear peak.
        EXPECT_LE (loudest, 3.9811f) << presets[static_cast<size_t> (index)].name;
    }
}
