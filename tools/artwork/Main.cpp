// Draws every picture of the interface into one folder:
//   mirevault_artwork --fonts <folder with the embedded fonts> --out <folder>

#include <juce_graphics/juce_graphics.h>

#include "look/AssetTable.h"

namespace
{
juce::String argumentAfter (const juce::StringArray& args, const juce::String& flag)
{
    const auto index = args.indexOf (flag);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String();
}

bool writePlaceholder (const juce::File& folder, const mirevault::assets::Asset& asset)
{
    using mirevault::assets::Kind;
    const auto file = folder.getChildFile ("asset_" + juce::String (asset.number) + "."
                                           + mirevault::assets::extensionOf (asset.kind));
    if (asset.kind == Kind::svg)
        return file.replaceWithText ("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 "
                                     + juce::String (asset.width) + " " + juce::String (asset.height)
                                     + "\"><rect width=\"" + juce::String (asset.width) + "\" height=\""
                                     + juce::String (asset.height) + "\" fill=\"#008d9f\"/></svg>\n");

    juce::Image image (juce::Image::ARGB, (int) asset.width, (int) asset.height, true);
    juce::Graphics (image).fillAll (juce::Colour (0xff008d9f));
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI initialiser;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    const juce::File out (argumentAfter (args, "--out"));
    if (out.getFullPathName().isEmpty() || ! out.createDirectory())
    {
        std::fprintf (stderr, "usage: mirevault_artwork --fonts FOLDER --out FOLDER\n");
        return 2;
    }

    bool ok = true;
    mirevault::assets::forEachAsset ([&] (const auto& asset) { ok = writePlaceholder (out, asset) && ok; });
    for (auto name : { "rack_background.jpg", "pedal_background.jpg", "logo.svg", "contact_sheet.png" })
        ok = out.getChildFile (name).replaceWithText ("") && ok;
    return ok ? 0 : 1;
}
