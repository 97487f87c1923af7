// Draws every picture of the interface into one folder:
//   mirevault_artwork --fonts <folder with the embedded fonts> --out <folder> [--preview]
// The numbered assets of the asset table, the logo, both faces and a contact
// sheet; with --preview also the two faces composed with their controls.
// Everything is drawn the same way on every run, byte for byte.

#include "Backgrounds.h"
#include "ContactSheet.h"
#include "Families.h"
#include "Logo.h"
#include "Preview.h"
#include "Raster.h"
#include "SvgReading.h"
#include "look/AssetTable.h"

#include <cstdio>

namespace
{
namespace assets = mirevault::assets;

// Returns the value that follows the flag, or an empty string when the flag is absent or last,
// which main treats as a usage error.
juce::String argumentAfter (const juce::StringArray& args, const juce::String& flag)
{
    const auto index = args.indexOf (flag);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String();
}

// Each family adds its own numbered pictures; the catalogue then writes them all in one pass.
artwork::Catalogue drawAssets (const artwork::Lettering& lettering)
{
    artwork::Catalogue catalogue;
    artwork::addKnobs (catalogue);
    artwork::addFootswitches (catalogue);
    artwork::addLeds (catalogue);
    artwork::addRackBypass (catalogue);
    artwork::addSlideSwitches (catalogue);
    artwork::addIcons (catalogue);
    artwork::addPills (catalogue, lettering);
    artwork::addNotes (catalogue, lettering);
    artwork::addRing (catalogue);
    return catalogue;
}

// The logo is written even when it leaves its viewBox; that only adds a problem. Each failed write
// adds one line, and the later writes still run.
void writeEditorPictures (const juce::File& out, const artwork::Lettering& lettering, juce::StringArray& problems)
{
    const auto logo = artwork::drawLogo (lettering);
    if (! logo.staysInside())
        problems.add (juce::String (assets::editor::logo) + ": drawn outside its viewBox");
    if (! out.getChildFile (assets::editor::logo).replaceWithText (logo.toSvg()))
        problems.add (juce::String (assets::editor::logo) + ": cannot write");

    if (! artwork::writeJpeg (artwork::drawPedalBackground (lettering), out.getChildFile (assets::editor::pedalBackground)))
        problems.add (juce::String (assets::editor::pedalBackground) + ": cannot write");
    if (! artwork::writeJpeg (artwork::drawRackBackground (lettering), out.getChildFile (assets::editor::rackBackground)))
        problems.add (juce::String (assets::editor::rackBackground) + ": cannot write");
}

// Every vector picture, read back by JUCE's parser, must span exactly its viewBox.
void checkVectorBounds (const juce::File& out, juce::StringArray& problems)
{
    // Reads back files that were already written, so it must run after writeAll. It uses the same
    // asset_<number> naming as the contact sheet.
    assets::forEachAsset ([&] (const assets::Asset& asset) {
        if (asset.kind != assets::Kind::svg)
            return;
        const auto problem = artwork::checkSvgBounds (out.getChildFile ("asset_" + juce::String (asset.number) + ".svg"),
                                                      { 0, 0, asset.width, asset.height });
        if (problem.isNotEmpty())
            problems.add (problem);
    });
    const auto problem = artwork::checkSvgBounds (out.getChildFile (assets::editor::logo),
                                                  { 0, 0, assets::editor::logoWidth, assets::editor::logoHeight });
    if (problem.isNotEmpty())
        problems.add (problem);
}
} // namespace

int main (int argc, char* argv[])
{
    // Kept alive for all of main, so that JUCE's GUI subsystems are set up for the font and image
    // work below.
    juce::ScopedJuceInitialiser_GUI initialiser;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const juce::File fonts (argumentAfter (args, "--fonts"));
    const juce::File out (argumentAfter (args, "--out"));
    // An empty path, or a folder that cannot be created, exits with code 2. Font trouble and
    // drawing problems exit with 1.
    if (fonts.getFullPathName().isEmpty() || out.getFullPathName().isEmpty() || ! out.createDirectory())
    {
        std::fprintf (stderr, "usage: mirevault_artwork --fonts FOLDER --out FOLDER [--preview]\n");
        return 2;
    }

    juce::String error;
    const auto lettering = artwork::Lettering::load (fonts, error);
    if (lettering == nullptr)
    {
        std::fprintf (stderr, "mirevault_artwork: %s\n", error.toRawUTF8());
        return 1;
    }

    juce::StringArray problems;
    // Problems from every stage collect here rather than stopping the run.
    drawAssets (*lettering).writeAll (out, problems);
    writeEditorPictures (out, *lettering, problems);
    checkVectorBounds (out, problems);
    // The sheet and the previews are built only when everything before them succeeded. They read
    // the written pictures back, and drawPicture quietly skips a file that is missing or cannot be
    // read.
    if (problems.isEmpty() && ! artwork::writeContactSheet (out, *lettering))
        problems.add ("contact_sheet.png: cannot write");
    if (problems.isEmpty() && args.contains ("--preview") && ! artwork::writePreviews (out, *lettering))
        problems.add ("previews: cannot write");

    // Every problem is printed, and the exit code is then 1 if there was any.
    for (const auto& problem : problems)
        std::fprintf (stderr, "mirevault_artwork: %s\n", problem.toRawUTF8());
    return problems.isEmpty() ? 0 : 1;
}
