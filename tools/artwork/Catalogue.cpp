/*
 * Holds the pictures each family adds under their asset numbers, then checks them against the
 * asset table and writes them out. All adds should come before writeAll, which walks the table
 * once, checking each picture's kind and size against its entry and writing it as a PNG or SVG
 * file. After the walk it also reports numbers added more than once and pictures that no asset
 * uses.
 */
#include "Catalogue.h"

#include "Raster.h"
#include "look/AssetTable.h"

#include <set>

namespace artwork
{
namespace assets = mirevault::assets;

void Catalogue::add (int number, Picture picture)
{
    // Only the first picture for a number is kept; any later one is only noted in drawnTwice.
    if (! pictures.emplace (number, std::move (picture)).second)
        drawnTwice.push_back (number);
}

namespace
{
juce::String checkBitmap (const juce::Image& image, const assets::Asset& asset)
{
    if (asset.kind != assets::Kind::png)
        return "drawn as a bitmap";
    if (image.getWidth() != (int) asset.width || image.getHeight() != (int) asset.height)
        return "drawn " + juce::String (image.getWidth()) + "x" + juce::String (image.getHeight());
    return {};
}

juce::String checkVector (const SvgPicture& svg, const assets::Asset& asset)
{
    if (asset.kind != assets::Kind::svg)
        return "drawn as a vector picture";
    // The viewBox must start at the origin with the asset's exact size, so a 40x40 asset needs the
    // viewBox 0 0 40 40.
    if (svg.viewBox() != juce::Rectangle<float> (0, 0, asset.width, asset.height))
        return "drawn with viewBox " + svg.viewBox().toString();
    if (! svg.staysInside())
        return "drawn outside its viewBox";
    return {};
}
} // namespace

bool Catalogue::writeAll (const juce::File& folder, juce::StringArray& problems) const
{
    std::set<int> written;
    assets::forEachAsset ([&] (const assets::Asset& asset) {
        const auto name = "asset_" + juce::String (asset.number) + "." + assets::extensionOf (asset.kind);
        const auto found = pictures.find (asset.number);
        if (found == pictures.end())
        {
            problems.add (name + ": not drawn");
            return;
        }
        // Recorded before the checks, so a picture that fails one is not reported a second time as
        // missing from the table.
        written.insert (asset.number);

        const auto* image = std::get_if<juce::Image> (&found->second);
        const auto problem = image != nullptr ? checkBitmap (*image, asset)
                                              : checkVector (std::get<SvgPicture> (found->second), asset);
        if (problem.isNotEmpty())
        {
            problems.add (name + ": " + problem);
            return;
        }

        const auto file = folder.getChildFile (name);
        const bool ok = image != nullptr ? writePng (*image, file)
                                         : file.replaceWithText (std::get<SvgPicture> (found->second).toSvg());
        if (! ok)
            problems.add (name + ": cannot write " + file.getFullPathName());
    });

    for (const auto number : drawnTwice)
        problems.add ("picture " + juce::String (number) + " is drawn twice");
    for (const auto& entry : pictures)
        if (written.count (entry.first) == 0)
            problems.add ("picture " + juce::String (entry.first) + " is not in the asset table");

    // Entries already in problems when called also make the result false.
    return problems.isEmpty();
}
} // namespace artwork
