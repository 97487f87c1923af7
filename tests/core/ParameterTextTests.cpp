// What a host shows of every parameter, and what it reads back from typed
// text: names for lists, numbers with their units for the rest.

#include "ProcessorHelpers.h"

#include <gtest/gtest.h>

namespace
{
juce::RangedAudioParameter& parameter (MirevaultAudioProcessor& processor, const char* id)
{
    return *processor.parameters.getParameter (id);
}

juce::String textOf (MirevaultAudioProcessor& processor, const char* id, float value)
{
    auto& p = parameter (processor, id);
    return p.getText (p.convertTo0to1 (value), 64);
}
} // namespace

TEST (ParameterText, EveryParameterReadsAsAMusicianWouldSayIt)
{
    MirevaultAudioProcessor processor;
    const std::tuple<const char*, float, const char*> cases[] = {
        { "delayProgram", 1, "Analog" },          { "delayProgram", 3, "Corvelle" },       { "delayProgram", 6, "Digital" },
        { "delayState", 1, "On" },                { "delayState", 0, "Off" },              { "delayTime", 400, "400 ms" },
        { "delayTime", 10, "10 ms" },             { "delayFeedback", 50, "50 %" },         { "delayTone", 0, "0 %" },
        { "delayModDepth", 100, "100 %" },        { "delayModRate", 2.5f, "2.50 Hz" },     { "delayLevel", 73, "73 %" },
        { "subdivision", 0, "1/4" },              { "subdivision", 6, "1/8 dotted" },      { "subdivision", 12, "1/16 triplet" },
        { "tempoSync", 0, "Off" },                { "reverbProgram", 7, "Shimmer" },       { "reverbProgram", 11, "Hall" },
        { "reverbState", 1, "On" },               { "reverbFeedback", 20, "20 %" },        { "reverbTone", 90, "90 %" },
        { "reverbModDepth", 5, "5 %" },           { "reverbModRate", 0.1f, "0.10 Hz" },    { "reverbShimmer", 50, "50 %" },
        { "reverbLevel", 100, "100 %" },          { "dryState", 1, "On" },                 { "routingMode", 0, "Parallel" },
        { "routingMode", 1, "Delay \xe2\x86\x92 Reverb" }, { "routingMode", 2, "Reverb \xe2\x86\x92 Delay" }, { "trails", 1, "On" },
    };
    for (const auto& [id, value, text] : cases)
        EXPECT_EQ (textOf (processor, id, value), juce::String::fromUTF8 (text)) << id << " = " << value;
}

// Every value a host shows reads back as itself, for every parameter.
TEST (ParameterText, EveryShownValueReadsBackAsItself)
{
    MirevaultAudioProcessor processor;
    for (const auto& facts : parameterTable())
    {
        auto& p = parameter (processor, facts.id);
        for (const float value : { facts.minimum, facts.defaultValue, facts.maximum, 0.5f * (facts.minimum + facts.maximum) })
        {
            const float normalised = p.convertTo0to1 (p.convertFrom0to1 (p.convertTo0to1 (value)));
            const auto text = p.getText (normalised, 64);
            EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (text)), p.convertFrom0to1 (normalised), facts.step * 0.5f + 1e-4f)
                << facts.id << ": " << text;
        }
    }
}

// Typed text: the names in any case, numbers with or without the unit, the
// words a switch understands. Text that names no value changes nothing.
TEST (ParameterText, TypedTextReadsAsTheValueItNames)
{
    MirevaultAudioProcessor processor;
    setValue (processor, "delayTime", 640.0f);
    setValue (processor, "reverbProgram", 9.0f);

    const std::tuple<const char*, const char*, float> cases[] = {
        { "reverbProgram", "hall", 11 },        { "reverbProgram", "Plate", 8 },     { "reverbProgram", "10", 10 },
        { "delayProgram", "multihead tape", 5 }, { "subdivision", "1/16 TRIPLET", 12 }, { "subdivision", "1/2 dotted", 8 },
        { "routingMode", "parallel", 0 },       { "delayTime", "350", 350 },         { "delayTime", "350 ms", 350 },
        { "delayTime", " 1200ms ", 1200 },      { "delayModRate", "7.5Hz", 7.5f },   { "delayFeedback", "12 %", 12 },
        { "trails", "off", 0 },                 { "trails", "On", 1 },               { "dryState", "0", 0 },
        // Nothing, a word that is no value, a unit that is not this one's, not a number: as it was.
        { "delayTime", "", 640 },               { "delayTime", "soon", 640 },        { "delayTime", "350 Hz", 640 },
        { "delayTime", "nan", 640 },            { "delayTime", "inf", 640 },         { "reverbProgram", "Cathedral", 9 },
    };
    for (const auto& [id, text, expected] : cases)
    {
        auto& p = parameter (processor, id);
        EXPECT_NEAR (p.convertFrom0to1 (p.getValueForText (juce::String::fromUTF8 (text))), expected, 0.01f) << id << ": \"" << text << "\"";
    }
}
