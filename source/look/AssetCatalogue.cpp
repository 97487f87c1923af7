#include "look/AssetCatalogue.h"

#include "look/AssetTable.h"

#include <MirevaultAssets.h>

namespace mirevault::assets
{
namespace
{
// The framework names a resource after its file: the dot becomes an
// underscore, characters not allowed in identifiers are dropped.
EmbeddedData findResource (const juce::String& resourceName)
{
    int size = 0;
    const auto* bytes = MirevaultAssets::getNamedResource (resourceName.toRawUTF8(), size);
    return { bytes, bytes != nullptr ? size : 0 };
}

const Asset* entryFor (int number)
{
    static const std::vector<Asset> entries = [] {
        std::vector<Asset> all;
        forEachAsset ([&all] (const Asset& asset) { all.push_back (asset); });
        return all;
    }();

    for (const auto& entry : entries)
        if (entry.number == number)
            return &entry;
    return nullptr;
}
} // namespace

EmbeddedData find (int number)
{
    const auto* entry = entryFor (number);
    if (entry == nullptr)
        return {};
    return findResource ("asset_" + juce::String (number) + "_" + extensionOf (entry->kind));
}

EmbeddedData findFile (const char* fileName)
{
    return findResource (juce::String (fileName).removeCharacters ("-").replaceCharacter ('.', '_'));
}

std::unique_ptr<juce::Drawable> loadDrawable (const EmbeddedData& data)
{
    if (! data.isValid())
        return {};
    return juce::Drawable::createFromImageData (data.bytes, (size_t) data.size);
}

std::unique_ptr<juce::Drawable> loadDrawable (int number)
{
    return loadDrawable (find (number));
}

// Decoded once and shared while anything holds it: every editor and every
// style showing a picture draws from the same pixels.
juce::Image loadImage (const EmbeddedData& data)
{
    if (! data.isValid())
        return {};
    return juce::ImageCache::getFromMemory (data.bytes, data.size);
}

juce::Image loadImage (int number)
{
    return loadImage (find (number));
}

float aspectRatioOf (const juce::Image& image, float fallback)
{
    if (! image.isValid() || image.getHeight() <= 0)
        return fallback;
    return (float) image.getWidth() / (float) image.getHeight();
}

} // namespace mirevault::assets
