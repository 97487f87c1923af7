// Blocks made to crash, hang or bloat a restore. Each is restored in a child
// process within a time limit: a block that is refused changes nothing, and
// one that is kept is saved in the plug-in's own form, which reads back to
// itself. Small blocks are kept as files in hostile-states/; large ones are
// made here.

#include "ChildProcess.h"
#include "ProcessorHelpers.h"
#include "StateBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace
{
// Passed to runInChild for every case, small or large, as the bound on one restore.
constexpr std::chrono::seconds timeLimit { 10 };

// What a case demands of a restore: refused means the saved state must not change at all, and kept
// means it must change and then survive a save-and-restore round trip unchanged.
enum class Expect
{
    refused,
    kept
};

// Moves delayTime to 1234 so that a refused block which resets parameters leaves a visible
// difference between the two snapshots taken by stateOf.
std::unique_ptr<MirevaultAudioProcessor> processorWithSettings()
{
    auto processor = makePreparedProcessor();
    setValue (*processor, "delayTime", 1234.0f);
    // A kept block without editor settings drops these, so it always shows.
    processor->parameters.state.getOrCreateChildWithName ("editor", nullptr).setProperty ("theme", 1, nullptr);
    processor->parameters.state.getOrCreateChildWithName ("editorSize", nullptr).setProperty ("rackWidth", 999, nullptr);
    return processor;
}

// Snapshots the state, applies the block, and snapshots again. For refused, only byte equality of
// the two snapshots counts. For kept, the new snapshot must differ from the old one and must hold
// only what holdsOnlyWhatThePluginWrites allows for this parameter count.
bool restoresAsExpected (MirevaultAudioProcessor& processor, const juce::MemoryBlock& block, Expect expected)
{
    const auto before = stateOf (processor);
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    const auto after = stateOf (processor);
    if (expected == Expect::refused)
        return after == before;

    // Feeding the saved form back in must reproduce it byte for byte, so the plug-in's own form is
    // a fixed point; a form that drifts on each round trip fails the last comparison.
    processor.setStateInformation (after.getData(), static_cast<int> (after.getSize()));
    return after != before && holdsOnlyWhatThePluginWrites (after, processor.parameterIDs.size()) && stateOf (processor) == after;
}

// The processor is built before the child run and captured by reference. A crash, a hang or a
// false result there is reported with the case's name and its expected outcome.
void expectRestoredInAChild (const juce::MemoryBlock& block, Expect expected, const std::string& what)
{
    auto processor = processorWithSettings();
    const auto outcome = runInChild ([&] { return restoresAsExpected (*processor, block, expected); }, timeLimit);
    EXPECT_EQ (outcome, ChildOutcome::passed) << what << " (" << (expected == Expect::refused ? "refused" : "kept")
                                              << "): " << describe (outcome);
}

// Reads in binary mode so stored blocks reach blockWithText byte for byte, with no line-ending
// changes.
std::string contentsOf (const std::filesystem::path& file)
{
    std::ifstream in (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

// Reserves the full length first, then appends piece the given number of times. For example,
// repeated("</a>", 3) gives "</a></a></a>", and zero times gives an empty string.
std::string repeated (std::string_view piece, size_t times)
{
    std::string text;
    text.reserve (piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Two well-formed PARAM elements that lead several of the large documents, so those documents
// carry real settings alongside the hostile part.
const std::string settings = "<PARAM id=\"delayTime\" value=\"640.0\"/><PARAM id=\"delayFeedback\" value=\"100.0\"/>";
} // namespace

TEST (HostileStates, StoredBlocksAreRefusedOrKeptInThePluginsForm)
{
    // Files under refused must leave the state untouched, and files under canonical must be kept
    // in the plug-in's form.
    for (const auto& [folder, expected] : { std::pair ("refused", Expect::refused), std::pair ("canonical", Expect::kept) })
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator (std::filesystem::path (MIREVAULT_HOSTILE_STATES) / folder))
            files.push_back (entry.path());
        // Sorted so that failures appear in the same order on every run, whatever order the
        // directory listing gives.
        std::sort (files.begin(), files.end());
        // An empty folder would let the loop below pass with nothing checked.
        ASSERT_FALSE (files.empty()) << folder;

        for (const auto& file : files)
            expectRestoredInAChild (blockWithText (contentsOf (file)), expected, file.filename().string());
    }
}

TEST (HostileStates, LargeBlocksAreRefusedOrKeptInThePluginsForm)
{
    // The text is built only when its case runs, so the 50 MB strings exist one at a time.
    struct Case
    {
        const char* what;
        std::function<std::string()> text;
        Expect expected;
    };

    // Places hidden after the settings, then opening repeated 20000 times and 20000 closing tags.
    // For example, deep("<a>", "") nests 20000 a elements, which is 60000 + 80000 = 140000
    // characters after the settings.
    const auto deep = [] (std::string_view opening, std::string_view hidden) {
        return declaredDocument ("Parameters", settings + std::string (hidden) + repeated (opening, 20000) + repeated ("</a>", 20000));
    };

    // The opener "<a><?p </a>?>" is 13 characters, so 7400 copies make 96200, the 96 KB of the
    // first case's name. Each of its closing tags sits inside an instruction, so the real closings
    // come only in the trailing 7400 "</a>".
    const Case cases[] = {
        { "96 KB of levels whose closing tags hide in instructions",
          [] { return declaredDocument ("Parameters", settings + repeated ("<a><?p </a>?>", 7400) + repeated ("</a>", 7400)); },
          Expect::refused },
        { "an unbalanced quote before 20000 levels", [&] { return deep ("<a>", "<q '>"); }, Expect::refused },
        { "character data opened in an instruction before 20000 levels", [&] { return deep ("<a>", "<?p <![CDATA[?>"); },
          Expect::refused },
        { "a comment opened in an instruction before 20000 levels", [&] { return deep ("<a>", "<?p <!--?>"); },
          Expect::refused },
        { "20000 plain levels", [&] { return deep ("<a>", ""); }, Expect::refused },
        { "2000 references to an internal entity",
          [] {
              // An 8000-character entity referenced 2000 times would expand to 16,000,000
              // characters if it were substituted. The empty-element case is likewise 4 characters
              // times 12,500,000, which is 50 MB.
              return "<!DOCTYPE Parameters [<!ENTITY e \"" + repeated ("x", 8000) + "\">]><Parameters><a v=\""
                     + repeated ("&e;", 2000) + "\"/></Parameters>";
          },
          Expect::refused },
        { "50 MB of empty elements", [] { return declaredDocument ("Parameters", settings + repeated ("<a/>", 12'500'000)); },
          Expect::refused },
        { "a 50 MB attribute",
          [] { return declaredDocument ("Parameters", "<PARAM id=\"delayTime\" value=\"640\" x=\"" + repeated ("x", 50'000'000) + "\"/>"); },
          Expect::refused },
        { "500000 copies of a parameter",
          [] { return declaredDocument ("Parameters", repeated ("<PARAM id=\"delayTime\" value=\"640.0\"/>", 500'000)); },
          Expect::refused },
        { "200 KB of copies of a parameter and unknown elements, kept as one parameter",
          [] {
              // Each of the 3000 repeats carries an unknown attribute and an unknown nested
              // element. Being kept, the saved form must then pass holdsOnlyWhatThePluginWrites
              // and read back to itself.
              return declaredDocument ("Parameters",
                                       repeated ("<PARAM id=\"delayTime\" value=\"640.0\" x=\"y\"/><b c=\"d\"><e/></b>", 3000));
          },
          Expect::kept },
    };

    // expectRestoredInAChild uses EXPECT, not ASSERT, so every case is run and reported even after
    // an earlier one fails.
    for (const auto& c : cases)
        expectRestoredInAChild (blockWithText (c.text()), c.expected, c.what);
}
