/*
 * Maps a numbered button or switch style to three asset numbers (normal, over, pressed) and loads
 * them as shared drawables or images. Note-button styles from 41 upward are computed from the note
 * asset tables, and every other known style is looked up in a fixed table. An unknown style has
 * all zeros, and a zero slot is left empty. Both loaders go through assetsOf, so they agree on
 * which asset fills which slot, and a number repeated within one style is loaded once with its
 * pointer shared.
 */
#include "look/RackDrawables.h"

#include "look/AssetCatalogue.h"
#include "look/AssetTable.h"

#include <map>

namespace mirevault
{
namespace
{
struct StyleAssets
{
    RackDrawables::Style style;
    std::array<int, 3> assets; // normal, over, pressed
};

// clang-format off
constexpr StyleAssets fixedStyles[] {
    { 0, { 98, 99, 97 } },     { 15, { 90, 91, 89 } },
    { 5, { 37, 39, 38 } },     { 9, { 29, 30, 28 } },     { 12, { 41, 42, 40 } },
    { 39, { 148, 149, 147 } }, { 40, { 150, 151, 147 } },
    { 27, { 135, 138, 136 } }, { 29, { 137, 132, 136 } },
    { 25, { 135, 131, 129 } }, { 21, { 130, 133, 129 } },
    { 28, { 135, 141, 139 } }, { 30, { 140, 134, 139 } },
    { 23, { 135, 135, 135 } },
    { 35, { 68, 68, 68 } },    { 34, { 65, 65, 65 } },    { 33, { 62, 62, 62 } },
    { 77, { 94, 94, 94 } },
    { 38, { 77, 78, 76 } },    { 36, { 74, 75, 73 } },    { 37, { 80, 81, 79 } },
    { 74, { 162, 163, 163 } }, { 75, { 164, 165, 165 } }, { 76, { 167, 168, 168 } },
    { 71, { 169, 170, 170 } }, { 72, { 171, 172, 172 } }, { 73, { 173, 174, 174 } },
};
// clang-format on

constexpr RackDrawables::Style firstNoteStyle = 41;

// Note button i: off style 41 + 2i (normal, over, pressed); on style 42 + 2i
// shows the on picture in its first two slots and shares the pressed one.
bool noteStyleAssets (RackDrawables::Style style, std::array<int, 3>& assets)
{
    // Example: style 44 gives index 3, which is note 1 in its on style, so slots 0 and 1 get base
    // + on and slot 2 gets base + pressed.
    const auto index = style - firstNoteStyle;
    // Each note has two styles, so the accepted range covers 2 × noteCount styles.
    if (index < 0 || index >= 2 * assets::noteCount)
        return false;

    const auto base = assets::note::baseNumber[(size_t) (index / 2)];
    const bool on = (index % 2) == 1;
    const auto pressed = base + assets::note::pressed;
    assets = on ? std::array<int, 3> { base + assets::note::on, base + assets::note::on, pressed }
                : std::array<int, 3> { base + assets::note::normal, base + assets::note::over, pressed };
    return true;
}

// Loads each distinct asset of a style once and shares it between its slots.
template <typename Loaded, typename Load>
std::array<Loaded, 3> loadSlots (RackDrawables::Style style, Load&& load)
{
    std::array<Loaded, 3> slots;
    // Keyed by asset number and local to one call, so sharing happens only within one style's set;
    // every call loads new objects.
    std::map<int, Loaded> loaded;
    const auto numbers = RackDrawables::assetsOf (style);

    for (size_t slot = 0; slot < slots.size(); ++slot)
    {
        // Zero marks an unused slot; its pointer stays null.
        if (numbers[slot] == 0)
            continue;
        auto found = loaded.find (numbers[slot]);
        if (found == loaded.end())
            found = loaded.emplace (numbers[slot], load (numbers[slot])).first;
        slots[slot] = found->second;
    }
    return slots;
}
} // namespace

std::array<int, 3> RackDrawables::assetsOf (Style style)
{
    std::array<int, 3> assets {};
    // Note styles are tried first, so a style in the note range never reaches the fixed table.
    if (noteStyleAssets (style, assets))
        return assets;

    for (const auto& entry : fixedStyles)
        if (entry.style == style)
            return entry.assets;
    return {};
}

RackDrawables::DrawableSet RackDrawables::createDrawables (Style style)
{
    return loadSlots<std::shared_ptr<juce::Drawable>> (style, [] (int number) {
        return std::shared_ptr<juce::Drawable> (assets::loadDrawable (number));
    });
}

RackDrawables::ImageSet RackDrawables::createImages (Style style)
{
    return loadSlots<std::shared_ptr<juce::Image>> (
        style, [] (int number) { return std::make_shared<juce::Image> (assets::loadImage (number)); });
}

RackDrawables::RackDrawables (Style style, Type type)
{
    // Only one of the two sets is filled; the other keeps three null pointers.
    if (type == bitmap)
        images = createImages (style);
    else
        drawables = createDrawables (style);
}

} // namespace mirevault
