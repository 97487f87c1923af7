#pragma once

// Every numbered picture of the interface: its kind, its size (pixels for
// bitmaps, the viewBox for vector pictures) and what it shows. The artwork
// generator draws from this table, the catalogue embeds and checks against it.
// Plain C++ so the generator needs nothing of the plug-in.

#include <array>
#include <cstddef>

namespace mirevault::assets
{

enum class Kind
{
    png,
    svg,
    jpeg
};

struct Asset
{
    int number;
    Kind kind;
    float width;
    float height;
    const char* role;
};

// File name of an asset inside the embedded data: "asset_<number>.<kind>".
constexpr const char* extensionOf (Kind kind)
{
    return kind == Kind::png ? "png" : kind == Kind::svg ? "svg" : "jpg";
}

namespace size
{
constexpr float footswitch = 512.0f;
constexpr float rackBypass = 425.0f;
constexpr float rackSlideWidth = 505.0f, rackSlideHeight = 321.0f;
constexpr float iconWidth = 6.34f, iconHeight = 6.49f;
constexpr float routingWidth = 400.6f, routingHeight = 73.2f;
constexpr float slideWidth = 121.0f, slideHeight = 77.0f;
constexpr float note = 141.73f;
constexpr float largeKnob = 940.0f, smallKnob = 725.0f;
constexpr float ringWidth = 46.57349f, ringHeight = 49.96114f;
// The ring's centre in its viewBox; it sits where the knob's centre does.
constexpr float ringCentre = 23.287f;
} // namespace size

// The subdivision buttons: four pictures per note value, numbered from a base.
namespace note
{
enum Picture
{
    pressed = 0,
    normal = 1,
    on = 2,
    over = 3
};

// Base number of each subdivision value's four pictures, by subdivision value
// (quarter, eighth, sixteenth, half, whole, the five dotted values, the five
// triplets, each group in that order).
constexpr std::array<int, 15> baseNumber { 215, 207, 219, 211, 243, 195, 187, 199,
                                           191, 203, 231, 223, 235, 227, 239 };
} // namespace note

namespace ring
{
constexpr int firstNumber = 101;
constexpr int steps = 21;
} // namespace ring

constexpr int largeKnobNumber = 122, largeOverlayNumber = 123;
constexpr int smallKnobNumber = 124, smallOverlayNumber = 125;

// clang-format off
constexpr std::array<Asset, 83> fixedAssets { {
    // Pedal footswitches (bypass): off set, delay on set, reverb on set.
    { 37, Kind::png, size::footswitch, size::footswitch, "footswitch off" },
    { 39, Kind::png, size::footswitch, size::footswitch, "footswitch off, over" },
    { 38, Kind::png, size::footswitch, size::footswitch, "footswitch off, pressed" },
    { 29, Kind::png, size::footswitch, size::footswitch, "footswitch delay on" },
    { 30, Kind::png, size::footswitch, size::footswitch, "footswitch delay on, over" },
    { 28, Kind::png, size::footswitch, size::footswitch, "footswitch delay on, pressed" },
    { 41, Kind::png, size::footswitch, size::footswitch, "footswitch reverb on" },
    { 42, Kind::png, size::footswitch, size::footswitch, "footswitch reverb on, over" },
    { 40, Kind::png, size::footswitch, size::footswitch, "footswitch reverb on, pressed" },
    { 94, Kind::png, size::footswitch, size::footswitch, "preset switch" },
    // LEDs: one dark lens shared by every off state, then the lit ones. An
    // LED under the pointer keeps reading on or off: lit and unlit have each
    // their own over picture.
    { 135, Kind::png, size::footswitch, size::footswitch, "LED off" },
    { 138, Kind::png, size::footswitch, size::footswitch, "program LED off, over" },
    { 136, Kind::png, size::footswitch, size::footswitch, "program LED pressed" },
    { 137, Kind::png, size::footswitch, size::footswitch, "program LED on" },
    { 132, Kind::png, size::footswitch, size::footswitch, "program LED on, over" },
    { 130, Kind::png, size::footswitch, size::footswitch, "delay LED on" },
    { 131, Kind::png, size::footswitch, size::footswitch, "delay LED off, over" },
    { 133, Kind::png, size::footswitch, size::footswitch, "delay LED on, over" },
    { 129, Kind::png, size::footswitch, size::footswitch, "delay LED pressed" },
    { 140, Kind::png, size::footswitch, size::footswitch, "reverb LED on" },
    { 141, Kind::png, size::footswitch, size::footswitch, "reverb LED off, over" },
    { 134, Kind::png, size::footswitch, size::footswitch, "reverb LED on, over" },
    { 139, Kind::png, size::footswitch, size::footswitch, "reverb LED pressed" },
    // Rack bypass buttons.
    { 148, Kind::png, size::rackBypass, size::rackBypass, "rack bypass off" },
    { 149, Kind::png, size::rackBypass, size::rackBypass, "rack bypass off, over" },
    { 147, Kind::png, size::rackBypass, size::rackBypass, "rack bypass pressed" },
    { 150, Kind::png, size::rackBypass, size::rackBypass, "rack bypass on" },
    { 151, Kind::png, size::rackBypass, size::rackBypass, "rack bypass on, over" },
    // Rack host-sync slide switch, bitmap: first, second and third position.
    { 169, Kind::png, size::rackSlideWidth, size::rackSlideHeight, "rack slide 1" },
    { 170, Kind::png, size::rackSlideWidth, size::rackSlideHeight, "rack slide 1, over" },
    { 171, Kind::png, size::rackSlideWidth, size::rackSlideHeight, "rack slide 2" },
    { 172, Kind::png, size::rackSlideWidth, size::rackSlideHeight, "rack slide 2, over" },
    { 173, Kind::png, size::rackSlideWidth, size::rackSlideHeight, "rack slide 3" },
    { 174, Kind::png, size::rackSlideWidth, size::rackSlideHeight, "rack slide 3, over" },
    // Settings gear and close button.
    { 90, Kind::svg, size::iconWidth, size::iconHeight, "gear" },
    { 91, Kind::svg, size::iconWidth, size::iconHeight, "gear, over" },
    { 89, Kind::svg, size::iconWidth, size::iconHeight, "gear, pressed" },
    { 98, Kind::svg, size::iconWidth, size::iconHeight, "close" },
    { 99, Kind::svg, size::iconWidth, size::iconHeight, "close, over" },
    { 97, Kind::svg, size::iconWidth, size::iconHeight, "close, pressed" },
    // Printed pills beside the routing switch.
    { 68, Kind::svg, 498.9f, 71.9f, "pill 1" },
    { 65, Kind::svg, 170.1f, 65.2f, "pill 2" },
    { 62, Kind::svg, 209.8f, 113.8f, "pill 3" },
    // Routing slide switch: three positions.
    { 77, Kind::svg, size::routingWidth, size::routingHeight, "routing 1" },
    { 78, Kind::svg, size::routingWidth, size::routingHeight, "routing 1, over" },
    { 76, Kind::svg, size::routingWidth, size::routingHeight, "routing 1, pressed" },
    { 74, Kind::svg, size::routingWidth, size::routingHeight, "routing 2" },
    { 75, Kind::svg, size::routingWidth, size::routingHeight, "routing 2, over" },
    { 73, Kind::svg, size::routingWidth, size::routingHeight, "routing 2, pressed" },
    { 80, Kind::svg, size::routingWidth, size::routingHeight, "routing 3" },
    { 81, Kind::svg, size::routingWidth, size::routingHeight, "routing 3, over" },
    { 79, Kind::svg, size::routingWidth, size::routingHeight, "routing 3, pressed" },
    // Small slide switch (host sync, settings): three positions.
    { 162, Kind::svg, size::slideWidth, size::slideHeight, "slide 1" },
    { 163, Kind::svg, size::slideWidth, size::slideHeight, "slide 1, over" },
    { 164, Kind::svg, size::slideWidth, size::slideHeight, "slide 2" },
    { 165, Kind::svg, size::slideWidth, size::slideHeight, "slide 2, over" },
    { 167, Kind::svg, size::slideWidth, size::slideHeight, "slide 3" },
    { 168, Kind::svg, size::slideWidth, size::slideHeight, "slide 3, over" },
    // Knobs and their pointers.
    { largeKnobNumber, Kind::png, size::largeKnob, size::largeKnob, "large knob" },
    { largeOverlayNumber, Kind::png, size::largeKnob, size::largeKnob, "large knob pointer" },
    { smallKnobNumber, Kind::png, size::smallKnob, size::smallKnob, "small knob" },
    { smallOverlayNumber, Kind::png, size::smallKnob, size::smallKnob, "small knob pointer" },
    // The rack knob's value ring, empty to full.
    { 101, Kind::svg, size::ringWidth, size::ringHeight, "ring 0" },
    { 102, Kind::svg, size::ringWidth, size::ringHeight, "ring 1" },
    { 103, Kind::svg, size::ringWidth, size::ringHeight, "ring 2" },
    { 104, Kind::svg, size::ringWidth, size::ringHeight, "ring 3" },
    { 105, Kind::svg, size::ringWidth, size::ringHeight, "ring 4" },
    { 106, Kind::svg, size::ringWidth, size::ringHeight, "ring 5" },
    { 107, Kind::svg, size::ringWidth, size::ringHeight, "ring 6" },
    { 108, Kind::svg, size::ringWidth, size::ringHeight, "ring 7" },
    { 109, Kind::svg, size::ringWidth, size::ringHeight, "ring 8" },
    { 110, Kind::svg, size::ringWidth, size::ringHeight, "ring 9" },
    { 111, Kind::svg, size::ringWidth, size::ringHeight, "ring 10" },
    { 112, Kind::svg, size::ringWidth, size::ringHeight, "ring 11" },
    { 113, Kind::svg, size::ringWidth, size::ringHeight, "ring 12" },
    { 114, Kind::svg, size::ringWidth, size::ringHeight, "ring 13" },
    { 115, Kind::svg, size::ringWidth, size::ringHeight, "ring 14" },
    { 116, Kind::svg, size::ringWidth, size::ringHeight, "ring 15" },
    { 117, Kind::svg, size::ringWidth, size::ringHeight, "ring 16" },
    { 118, Kind::svg, size::ringWidth, size::ringHeight, "ring 17" },
    { 119, Kind::svg, size::ringWidth, size::ringHeight, "ring 18" },
    { 120, Kind::svg, size::ringWidth, size::ringHeight, "ring 19" },
    { 121, Kind::svg, size::ringWidth, size::ringHeight, "ring 20" },
} };
// clang-format on

constexpr int noteCount = 15;
constexpr int notePicturesPerValue = 4;
constexpr std::size_t assetCount = fixedAssets.size() + noteCount * notePicturesPerValue;

// The editor's own pictures, embedded beside the numbered ones.
namespace editor
{
constexpr const char* rackBackground = "rack_background.jpg";
constexpr const char* pedalBackground = "pedal_background.jpg";
constexpr const char* logo = "logo.svg";
constexpr float rackWidth = 3840.0f, rackHeight = 1318.0f;
constexpr float pedalWidth = 3840.0f, pedalHeight = 3208.0f;
constexpr float logoWidth = 123.4f, logoHeight = 35.8f;
} // namespace editor

// Calls visit (asset) for all 143 numbered assets, note pictures included.
template <typename Visitor>
void forEachAsset (Visitor&& visit)
{
    for (const auto& asset : fixedAssets)
        visit (asset);

    static constexpr const char* pictureRoles[notePicturesPerValue] { "pressed", "off", "on", "over" };
    for (int value = 0; value < noteCount; ++value)
        for (int picture = 0; picture < notePicturesPerValue; ++picture)
            visit (Asset { note::baseNumber[(std::size_t) value] + picture, Kind::svg, size::note, size::note,
                           pictureRoles[picture] });
}

} // namespace mirevault::assets
