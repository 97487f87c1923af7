/*
 * Tests the saved-state block the processor writes and reads back: its byte layout, round trips
 * into fresh instances, and how a restore treats malformed, out-of-range, oddly formatted or very
 * deep input. Most tests build XML text with paramsXml and param, wrap it with blockWithText, pass
 * it to restore, and then read values back with valueOf or allValues. Many cases first set
 * delayTime to a marker (123 or 250), so a refused block shows as that marker surviving. Where no
 * marker is set, 400 is the value a fresh processor still holds after a refused restore, as the
 * null-data case shows.
 */
#include "ProcessorHelpers.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <cstring>

namespace
{
// Produces the declaration, a space, then the root wrapping the children, which is the prefix
// checked in the layout test. The root is a parameter so that tests can try other or lower-case
// names.
juce::String paramsXml (const juce::String& root, const juce::String& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
}

// Writes id before value, the order the plug-in writes. The value goes in unescaped, so a test can
// pass character references such as "7&#48;0".
juce::String param (const juce::String& id, const juce::String& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

void restore (MirevaultAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

// A failed finiteness ASSERT returns from this helper, which skips the range checks for every id
// after it.
void expectAllFiniteAndInRange (const MirevaultAudioProcessor& processor)
{
    for (const auto& id : processor.parameterIDs)
    {
        const auto* parameter = processor.parameters.getParameter (id);
        const float value = valueOf (processor, id);
        ASSERT_TRUE (std::isfinite (value)) << id;
        EXPECT_GE (value, parameter->getNormalisableRange().start) << id;
        EXPECT_LE (value, parameter->getNormalisableRange().end) << id;
    }
}
} // namespace

// Layout: bytes 0–3 are the tag, bytes 4–7 hold the text length, then the text, then a zero byte.
// The length counts neither the eight header bytes nor the terminator, so a 1000-byte block stores
// 991.
TEST (State, IsTheMagicTheLengthSingleLineXmlAndAZeroByte)
{
    MirevaultAudioProcessor processor;
    const auto block = stateOf (processor);
    const auto* bytes = static_cast<const char*> (block.getData());
    ASSERT_GT (block.getSize(), 9u);

    EXPECT_EQ (std::string (bytes, 4), "VC2!");
    uint32_t length = 0;
    std::memcpy (&length, bytes + 4, 4);
    EXPECT_EQ (length, block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    // The text starts at byte 8 and is exactly length bytes long, which keeps the trailing zero
    // byte out of it.
    const juce::String text (juce::CharPointer_UTF8 (bytes + 8), length);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Parameters>"));
    // containsAnyOf fails on either character, so the text must hold neither a carriage return nor
    // a newline.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    // Untouched trees list the parameters in byte order of their IDs, id before value.
    EXPECT_TRUE (text.contains ("<PARAM id=\"delayFeedback\" value=\"50.0\"/><PARAM id=\"delayLevel\""));
    EXPECT_TRUE (text.endsWith ("<PARAM id=\"trails\" value=\"1.0\"/></Parameters>"));
}

// Sets every parameter, including fractional values such as 7.25 and 0.37 and switches set to 0.
// The fresh instance is never prepared, so the restore must work on its own.
TEST (State, RestoresEveryParameterIntoAFreshInstance)
{
    auto source = makePreparedProcessor();
    const std::pair<const char*, float> changes[] = {
        { "delayProgram", 6 },    { "delayState", 0 },    { "delayTime", 1234 },     { "delayFeedback", 77 },
        { "delayTone", 12 },      { "delayModDepth", 3 }, { "delayModRate", 7.25f }, { "delayLevel", 99 },
        { "subdivision", 13 },    { "tempoSync", 1 },     { "reverbProgram", 8 },    { "reverbState", 0 },
        { "reverbFeedback", 1 },  { "reverbTone", 100 },  { "reverbModDepth", 0 },   { "reverbModRate", 0.37f },
        { "reverbShimmer", 64 },  { "reverbLevel", 5 },   { "dryState", 0 },         { "routingMode", 2 },
        { "trails", 0 },
    };
    for (const auto& [id, value] : changes)
        setValue (*source, id, value);

    MirevaultAudioProcessor fresh;
    restore (fresh, stateOf (*source));
    // Compares the whole value set, so any parameter that is left out or altered fails the test,
    // not just the ones listed.
    EXPECT_EQ (allValues (fresh), allValues (*source));
    for (const auto& [id, value] : changes)
        EXPECT_FLOAT_EQ (valueOf (fresh, id), value) << id;
}

// Children that are not parameters (editor, editorSize) travel inside the block and come back with
// their properties.
TEST (State, KeepsChildrenTheEditorStoredThroughARoundTrip)
{
    MirevaultAudioProcessor source;
    source.parameters.state.getOrCreateChildWithName ("editor", nullptr).setProperty (source.themeID, 0, nullptr);
    source.parameters.state.getOrCreateChildWithName ("editorSize", nullptr).setProperty ("rackWidth", 1000, nullptr);

    MirevaultAudioProcessor fresh;
    restore (fresh, stateOf (source));
    EXPECT_EQ (static_cast<int> (fresh.parameters.state.getChildWithName ("editor")[fresh.themeID]), 0);
    EXPECT_EQ (static_cast<int> (fresh.parameters.state.getChildWithName ("editorSize")["rackWidth"]), 1000);
}

TEST (State, BlocksThatDoNotParseChangeNothing)
{
    const auto valid = paramsXml ("Parameters", param ("delayTime", "999"));
    auto wrongMagic = blockWithText (valid);
    // Corrupts the first byte of the tag while the XML stays valid.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = blockWithText (valid);
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);

    // "eight bytes" is a header whose length of 5 claims text that is not present. "other root" is
    // valid XML under a root name the restore does not accept.
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "eight bytes", juce::MemoryBlock ("VC2!\x05\0\0\0", 8) },
        { "wrong magic", wrongMagic },
        { "zero length", zeroLength },
        { "not XML", blockWithText ("this is not xml at all") },
        { "other root", blockWithText (paramsXml ("Settings", param ("delayTime", "999"))) },
    };

    for (const auto& [what, block] : cases)
    {
        // A new processor for each case, with delayTime marked at 123, so a partial apply would
        // show up in allValues.
        MirevaultAudioProcessor processor;
        setValue (processor, "delayTime", 123.0f);
        const auto before = allValues (processor);
        restore (processor, block);
        EXPECT_EQ (allValues (processor), before) << what;
    }

    MirevaultAudioProcessor processor;
    // Null data with a nonzero size must be ignored rather than read.
    processor.setStateInformation (nullptr, 100);
    EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 400.0f);
}

// Numbers outside the range are clamped: for delayTime, 5000 becomes 2000 and -3 becomes 10. Text
// that is not a number, NaN, infinity and an empty value are refused, so the marker 250 stays.
TEST (State, BadValuesAreClampedOrLeftAsTheyWere)
{
    struct Case
    {
        const char* id;
        const char* stored;
        float expected;
    };

    // 1e300 still parses, so it is clamped to 2000. delayModRate 0.015 is raised to 0.1, and
    // subdivision 3.6 becomes 4.
    const Case cases[] = {
        { "delayTime", "5000", 2000 },       { "delayTime", "-3", 10 },       { "delayTime", "1e300", 2000 },
        { "delayTime", "nan", 250 },         { "delayTime", "inf", 250 },     { "delayTime", "abc", 250 },
        { "delayTime", "", 250 },            { "reverbProgram", "2", 7 },     { "routingMode", "7", 2 },
        { "delayFeedback", "-1e9", 0 },      { "delayModRate", "0.015", 0.1f }, { "subdivision", "3.6", 4 },
    };

    for (const auto& c : cases)
    {
        MirevaultAudioProcessor processor;
        setValue (processor, "delayTime", 250.0f);
        restore (processor, blockWithText (paramsXml ("Parameters", param (c.id, c.stored))));
        EXPECT_FLOAT_EQ (valueOf (processor, c.id), c.expected) << c.id << " = \"" << c.stored << "\"";
        // Whatever the case, no other parameter may end up non-finite or out of range.
        expectAllFiniteAndInRange (processor);
    }
}

TEST (State, AcceptsALowerCaseRootUnknownIdsAndDuplicates)
{
    MirevaultAudioProcessor processor;
    // The lower-case root is accepted, and the unknown id is skipped without refusing the block.
    // With two delayLevel entries the later one wins, giving 20.
    restore (processor, blockWithText (paramsXml ("parameters",
                                                  param ("delayTime", "700") + param ("noSuchThing", "3")
                                                      + param ("delayLevel", "10") + param ("delayLevel", "20"))));
    EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 700.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "delayLevel"), 20.0f);
    expectAllFiniteAndInRange (processor);
}

// What a restore keeps is saved exactly as if the values had been set by hand.
TEST (State, SavesWhatItKeptInTheFormItWrites)
{
    // Trace of the restore below: the PARAM nested in <extra> is not a direct child of the root,
    // so it is ignored. delayTime 640 is replaced by "7&#48;0", which decodes to 700. 3.6 becomes
    // 4, noSuchThing is dropped, and the editor child keeps its theme but loses colour. That
    // leaves what is set here by hand.
    MirevaultAudioProcessor expected;
    setValue (expected, "delayTime", 700.0f);
    setValue (expected, "subdivision", 4.0f);
    expected.parameters.state.getOrCreateChildWithName ("editor", nullptr).setProperty (expected.themeID, 0, nullptr);

    MirevaultAudioProcessor processor;
    restore (processor, blockWithText (paramsXml ("Parameters",
                                                  "<extra><PARAM id=\"delayLevel\" value=\"1\"/></extra>"
                                                      + param ("delayTime", "640") + param ("delayTime", "7&#48;0")
                                                      + param ("subdivision", "3.6") + param ("noSuchThing", "1")
                                                      + "<editor theme=\"0\" colour=\"red\"/>")));
    // The saved blocks must match byte for byte, not just in their values.
    EXPECT_EQ (stateOf (processor), stateOf (expected));
}

TEST (State, AStoredLengthLongerThanTheBlockUsesTheBytesPresent)
{
    auto block = blockWithText (paramsXml ("Parameters", param ("delayTime", "888")));
    // 0x7fffffff is far beyond the block's size. The restore reads the bytes that are present
    // instead of refusing, so 888 is applied.
    const uint32_t huge = 0x7fffffff;
    std::memcpy (static_cast<char*> (block.getData()) + 4, &huge, 4);

    MirevaultAudioProcessor processor;
    restore (processor, block);
    EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 888.0f);
}

// A host that restores from a worker thread may save or read the parameters
// as soon as the call returns; the algorithms are rebuilt by then too.
TEST (State, ARestoreFromAnotherThreadHoldsWhenItReturns)
{
    auto processor = makePreparedProcessor();
    auto source = makePreparedProcessor();
    setValue (*source, "delayTime", 640.0f);
    setValue (*source, "delayProgram", 6.0f);
    setValue (*source, "delayFeedback", 100.0f);
    const auto block = stateOf (*source);

    // join() comes before any check, so the assertions see the state as it stands once the call on
    // the other thread has returned.
    std::thread other ([&] { restore (*processor, block); });
    other.join();

    EXPECT_EQ (allValues (*processor), allValues (*source));
    // The processor's own saved block must equal the source's, not merely its values.
    EXPECT_EQ (stateOf (*processor), block);
    // Only the new Digital delay at full feedback rings for ever.
    EXPECT_EQ (processor->getTailLengthSeconds(), std::numeric_limits<double>::infinity());
}

TEST (State, ReadsStoredNumbersTheSameInEveryLocale)
{
    auto source = makePreparedProcessor();
    setValue (*source, "delayTime", 1234.0f);
    setValue (*source, "delayModRate", 7.25f);
    setValue (*source, "reverbModRate", 0.37f);
    const auto block = stateOf (*source);

    // Hosts built on common toolkits take the number format from the environment.
    const std::string previous = std::setlocale (LC_ALL, nullptr);
    // The test fails rather than skips when the machine lacks this locale.
    ASSERT_NE (std::setlocale (LC_ALL, "de_DE.UTF-8"), nullptr) << "the test needs the de_DE.UTF-8 locale";
    // Confirms that the switch took effect: the C library now expects a comma, while the block
    // stores numbers with a point.
    EXPECT_STREQ (std::localeconv()->decimal_point, ",");

    MirevaultAudioProcessor processor;
    restore (processor, block);
    const auto restored = allValues (processor);
    // The previous locale is restored before the checks, so tests that run later are not parsed
    // under the comma locale.
    std::setlocale (LC_ALL, previous.c_str());

    EXPECT_EQ (restored, allValues (*source));
}

TEST (State, ReadsOnlyTheNumberFormsItWrites)
{
    struct Case
    {
        const char* stored;
        float expected; // 250 where the text is refused
    };

    // Accepted: plain decimals, integers and exponent form; -3 parses and is clamped to 10.
    // Refused, leaving 250: hex, hex float, a decimal comma, a leading plus, an inner space, an
    // exponent with no digits, 1e400 (beyond double) and a leading dot.
    const Case cases[] = {
        { "1234.0", 1234 }, { "1234", 1234 }, { "1.5e3", 1500 }, { "-3", 10 },
        { "0x400", 250 },   { "0x1p10", 250 }, { "1234,0", 250 }, { "+700", 250 },
        { "12 34", 250 },   { "1e", 250 },     { "1e400", 250 },  { ".5", 250 },
        // Zero, however large its exponent: the value the check reads is the value used.
        { "0e99999999999", 10 },
    };

    for (const auto& c : cases)
    {
        MirevaultAudioProcessor processor;
        setValue (processor, "delayTime", 250.0f);
        restore (processor, blockWithText (paramsXml ("Parameters", param ("delayTime", c.stored))));
        EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), c.expected) << "\"" << c.stored << "\"";
    }
}

TEST (State, RefusesNestingDeeperThanItEverWrites)
{
    std::string levels;
    for (int level = 0; level < 100000; ++level)
        levels += "<a>";
    for (int level = 0; level < 100000; ++level)
        levels += "</a>";
    const juce::String deep (levels);

    MirevaultAudioProcessor processor;
    // 100000 open levels refuse the whole block, even though a valid delayTime comes before them,
    // so 400 stays.
    restore (processor, blockWithText (paramsXml ("Parameters", param ("delayTime", "640") + deep)));
    EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 400.0f);

    // Closing tags hidden where the parser does not look cannot pay for the opening ones.
    std::string closings;
    for (int level = 0; level < 100000; ++level)
        closings += "</a>";
    // The three prefixes put 100000 closing tags inside a comment, inside CDATA, or bare before
    // any opener. Each is followed by 100000 openers, and each block must still be refused.
    for (const auto& hiding : { "<!--" + closings + "-->", "<![CDATA[" + closings + "]]>", closings })
    {
        std::string opened = hiding;
        for (int level = 0; level < 100000; ++level)
            opened += "<a>";
        restore (processor, blockWithText (paramsXml ("Parameters", param ("delayTime", "640") + juce::String (opened))));
        EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 400.0f);
    }

    // Attribute values may hold anything, and a few levels more than today's are fine.
    restore (processor, blockWithText (paramsXml ("Parameters", "<x v=\"</a>\"><y><z/></y></x>" + param ("delayTime", "640"))));
    // A "</a>" inside an attribute value is not a closing tag, and three levels of nesting are
    // accepted, so 640 is applied.
    EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 640.0f);
}

TEST (State, IgnoresTextThatIsNotValidUtf8)
{
    // A truncated multi-byte character at the end of an unterminated attribute.
    auto block = blockWithText (paramsXml ("Parameters", param ("delayTime", "700")).dropLastCharacters (30) + "\"");
    // The last byte is the zero terminator, so this overwrites the final text byte with 0xf0: a
    // lead byte for four-byte UTF-8 with no continuation bytes after it.
    static_cast<char*> (block.getData())[block.getSize() - 2] = static_cast<char> (0xf0);

    MirevaultAudioProcessor processor;
    restore (processor, block);
    EXPECT_FLOAT_EQ (valueOf (processor, "delayTime"), 400.0f);
}

TEST (State, SurvivesRandomAndMutatedBlocks)
{
    auto processor = makePreparedProcessor();
    const auto valid = stateOf (*processor);
    juce::Random random (1234);

    // Every third round is 0–199 random bytes. The others take the valid block and apply 1–8
    // edits, each either a random byte or a cut at that position.
    for (int round = 0; round < 3000; ++round)
    {
        juce::MemoryBlock block;
        if (round % 3 == 0)
        {
            block.setSize (static_cast<size_t> (random.nextInt (200)));
            for (size_t i = 0; i < block.getSize(); ++i)
                block[i] = static_cast<char> (random.nextInt (256));
        }
        else
        {
            block = valid;
            const int mutations = 1 + random.nextInt (8);
            for (int m = 0; m < mutations; ++m)
            {
                // nextInt would get 0 once the block is empty, and the break below stops the loop
                // before that can happen.
                const auto at = static_cast<size_t> (random.nextInt (static_cast<int> (block.getSize())));
                if (random.nextBool())
                    block[at] = static_cast<char> (random.nextInt (256));
                else
                    block.setSize (at, false);
                if (block.getSize() == 0)
                    break;
            }
        }

        // Every restore lands on the same processor. Nothing is checked per round: the test needs
        // only that no block crashes, and the final values are checked once at the end.
        restore (*processor, block);
    }

    expectAllFiniteAndInRange (*processor);
}
