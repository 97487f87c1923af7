#pragma once

// The numbered pictures as drawn, before they are written: each family adds
// its own, and writing checks them against the asset table.

#include "SvgPicture.h"

#include <map>
#include <variant>
#include <vector>

namespace artwork
{
using Picture = std::variant<juce::Image, SvgPicture>;

class Catalogue
{
public:
    void add (int number, Picture picture);

    // Writes asset_<number>.<png|svg> for every asset of the table. False,
    // with the reasons in problems, if a picture is missing, drawn twice,
    // superfluous, of the wrong kind or size, or a vector picture strays
    // outside its viewBox.
    bool writeAll (const juce::File& folder, juce::StringArray& problems) const;

private:
    std::map<int, Picture> pictures;
    std::vector<int> drawnTwice;
};
} // namespace artwork
