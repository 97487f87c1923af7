// A saved state mutated from fixed seeds, two thousand blocks to a seed, each
// seed's run in a child process within a time limit. No block may crash or
// hang a restore; restored over the defaults, a block either changes nothing
// or is kept in the plug-in's own form, which reads back to itself.

#include "ChildProcess.h"
#include "ProcessorHelpers.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>

namespace
{
// Pieces of the syntax a restore must refuse or keep whole, and values at its edges.
constexpr std::string_view splices[] {
    "<?p?>",      "<?p </a>?>", "<!--",        "-->",          "<![CDATA[", "]]>",
    "<!DOCTYPE a [<!ENTITY e \"x\">]>",        "&e;",          "&lt;",      "&#x41;",
    "&#0;",       "<a>",        "</a>",        "<a/>",         "\"",        "'",
    "=",          " ",          "0e99999999999", "1e400",      "-",         ".",
    "\xf0\x9f",   "\xc0\xaf",   "<PARAM id=\"delayTime\" value=\"9\"/>",   "<editor theme=\"0\"/>",
    "</Parameters>", "<Parameters>",
};

size_t below (std::mt19937& random, size_t end)
{
    return end == 0 ? 0 : random() % end;
}

void setStoredLength (std::string& bytes, std::uint32_t length)
{
    length = juce::ByteOrder::swapIfBigEndian (length);
    std::memcpy (bytes.data() + 4, &length, 4);
}

juce::MemoryBlock mutated (const juce::MemoryBlock& original, std::mt19937& random)
{
    std::string bytes (static_cast<const char*> (original.getData()), original.getSize());

    for (auto edits = 1 + below (random, 4); edits > 0; --edits)
    {
        const auto at = below (random, bytes.size() + 1);
        switch (below (random, 6))
        {
            case 0:
                if (at < bytes.size())
                    bytes[at] = static_cast<char> (random());
                break;
            case 1: bytes.insert (at, splices[below (random, std::size (splices))]); break;
            case 2: bytes.erase (std::min (at, bytes.size()), below (random, 16)); break;
            case 3: bytes.insert (at, bytes.substr (std::min (at, bytes.size()), below (random, 64))); break;
            case 4: bytes.resize (at); break;
            default:
                if (bytes.size() >= 8)
                {
                    const std::uint32_t lengths[] { 0, static_cast<std::uint32_t> (bytes.size() - 8), 0xffffffff,
                                                    static_cast<std::uint32_t> (random()) };
                    setStoredLength (bytes, lengths[below (random, std::size (lengths))]);
                }
        }
    }

    // Most blocks get a length that matches their text, or nearly all would
    // be read cut short.
    if (bytes.size() >= 9 && below (random, 4) != 0)
        setStoredLength (bytes, static_cast<std::uint32_t> (bytes.size() - 9));
    return { bytes.data(), bytes.size() };
}

// Whether every mutated block, restored over the baseline, was refused
// without a trace or kept in the plug-in's form, with enough of them kept to
// reach the keeping paths.
bool restoresEveryMutation (MirevaultAudioProcessor& processor, const juce::MemoryBlock& seedState,
                            const juce::MemoryBlock& baseline, unsigned seed)
{
    constexpr int blocks = 2000, enoughKept = 100;
    std::mt19937 random (seed);
    int kept = 0;

    for (int i = 0; i < blocks; ++i)
    {
        const auto block = mutated (seedState, random);
        processor.setStateInformation (baseline.getData(), static_cast<int> (baseline.getSize()));
        const auto before = stateOf (processor);
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        const auto after = stateOf (processor);
        if (after == before)
            continue;

        processor.setStateInformation (after.getData(), static_cast<int> (after.getSize()));
        if (! holdsOnlyWhatThePluginWrites (after, processor.parameterIDs.size()) || stateOf (processor) != after)
            return false;
        ++kept;
    }
    return kept >= enoughKept;
}
} // namespace

TEST (StateFuzz, MutatedBlocksAreRefusedOrKeptInThePluginsForm)
{
    auto processor = makePreparedProcessor();
    // Every kept block differs from the baseline, the defaults.
    const auto baseline = stateOf (*processor);
    const std::pair<const char*, float> changes[] { { "delayTime", 777 }, { "delayModRate", 7.25f }, { "reverbProgram", 9 } };
    for (const auto& [id, value] : changes)
        setValue (*processor, id, value);
    processor->parameters.state.getOrCreateChildWithName ("editor", nullptr).setProperty ("theme", 0, nullptr);
    auto sizes = processor->parameters.state.getOrCreateChildWithName ("editorSize", nullptr);
    sizes.setProperty ("rackWidth", 1000, nullptr);
    sizes.setProperty ("rackHeight", 250, nullptr);
    const auto seedState = stateOf (*processor);

    for (const unsigned seed : { 1u, 2u, 3u, 4u })
    {
        const auto outcome = runInChild ([&] { return restoresEveryMutation (*processor, seedState, baseline, seed); },
                                         std::chrono::seconds (60));
        EXPECT_EQ (outcome, ChildOutcome::passed) << "seed " << seed << ": " << describe (outcome);
    }
}
