// The slide switches: a thumb riding in a slot, three detents. The routing
// and small switches are vector pictures; the rack's host-sync switch is the
// same design drawn into a bitmap.

#include "Families.h"
#include "Materials.h"
#include "Palette.h"
#include "Raster.h"
#include "look/AssetTable.h"

namespace artwork
{
namespace
{
namespace assets = mirevault::assets;

// The pointer state of a slide-switch picture, which sets the thumb's shade and the width and
// colour of its edge.
enum class State
{
    normal,
    over,
    pressed
};

// housing is the whole switch body, slot the track inside it, and thumbWidth the width of the
// moving block.
struct Geometry
{
    Area housing;
    Area slot;
    float thumbWidth;
};

// Positions run 0 to 2; thumbCentre divides the travel by detents - 1 = 2.
constexpr int detents = 3;

juce::Colour alpha (juce::Colour colour, float a)
{
    return colour.withAlpha (a);
}

// Draws into an SvgPicture from back to front: housing, lip, slot, slot shadow, detent marks,
// thumb, ribs and edge. position is expected to be 0 to 2; a larger value places the thumb past
// the slot's right end.
SvgPicture drawSlide (float width, float height, const Geometry& geometry, int position, State state)
{
    SvgPicture picture (width, height);
    const auto housing = geometry.housing;
    const auto radius = juce::jmin (housing.getHeight() / 2, 0.2f * housing.getHeight());

    // Housing: a dark plate with a lit upper lip.
    picture.fill (roundedBox (housing, radius),
                  linear (housing.getTopLeft(), housing.getBottomLeft(),
                          { { 0.0, palette::panelLight }, { 1.0, palette::panelDeep } }));
    const auto lip = 0.04f * housing.getHeight();
    picture.fill (roundedFrame (housing, radius, lip),
                  linear (housing.getTopLeft(), housing.getBottomLeft(),
                          { { 0.0, alpha (juce::Colours::white, 0.3f) },
                            { 0.5, alpha (juce::Colours::white, 0.0f) },
                            { 1.0, alpha (juce::Colours::black, 0.5f) } }));

    // Slot, shaded at the top where the housing overhangs it.
    const auto slot = geometry.slot;
    // The slot's corners follow the housing's curve: housing radius minus the slot's top inset,
    // kept between 0 and half the slot's height. With a housing 40 high, 8 − 4.4 gives 3.6.
    const auto slotRadius = juce::jmin (0.5f * slot.getHeight(), juce::jmax (0.0f, radius - (slot.getY() - housing.getY())));
    picture.fill (roundedBox (slot, slotRadius), juce::FillType (palette::recess));
    // A black gradient that fades out by 40% of the slot's height shades the part of the slot
    // under the housing.
    picture.fill (roundedBox (slot, slotRadius),
                  linear (slot.getTopLeft(), slot.getBottomLeft(),
                          { { 0.0, alpha (juce::Colours::black, 0.9f) }, { 0.4, alpha (juce::Colours::black, 0.0f) } }));

    const auto travel = slot.getWidth() - geometry.thumbWidth;
    // Detent 0 puts the thumb flush left and detent 2 flush right: slot x 10, width 100 and thumb
    // 30 give a travel of 70 and centres at 25, 60 and 95.
    auto thumbCentre = [&] (int detent) {
        return slot.getX() + geometry.thumbWidth / 2 + travel * (float) detent / (float) (detents - 1);
    };
    // Detents: dots in the slot, and printed ticks below it where there is room.
    const auto below = housing.getBottom() - slot.getBottom();
    for (int detent = 0; detent < detents; ++detent)
    {
        picture.fill (circle ({ thumbCentre (detent), slot.getCentreY() }, 0.09f * slot.getHeight()),
                      juce::FillType (palette::dimInk));
        // Vector switches have 0.11 h below a slot 0.78 h high, under the 0.312 h limit, so they
        // get no ticks. The rack switch has 0.27 of the housing below a slot 0.46 high, over
        // 0.184, so it does.
        if (below > 0.4f * slot.getHeight())
            picture.fill (roundedBox (Area (0.1f * below, 0.42f * below).withCentre ({ thumbCentre (detent), slot.getBottom() + 0.5f * below }),
                                      0.05f * below),
                          juce::FillType (palette::ink));
    }

    // Thumb: a ribbed metal block. Pressed it darkens, under the pointer its
    // edge lights in the accent.
    const auto thumb = Area (geometry.thumbWidth, slot.getHeight()).withCentre ({ thumbCentre (position), slot.getCentreY() });
    const auto thumbRadius = juce::jmin (slotRadius, 0.25f * thumb.getHeight());
    // One level darkens or lightens the three thumb stops and the grooves together.
    const auto level = state == State::pressed ? -0.3f : (state == State::over ? 0.08f : 0.0f);
    picture.fill (roundedBox (thumb, thumbRadius),
                  linear (thumb.getTopLeft(), thumb.getBottomLeft(),
                          { { 0.0, shade (palette::steelBright, level) },
                            { 0.45, shade (palette::steel, level) },
                            { 1.0, shade (palette::steelDark, level) } }));
    const auto ribWidth = 0.07f * geometry.thumbWidth, ribHeight = 0.56f * thumb.getHeight();
    for (int rib = -1; rib <= 1; ++rib)
    {
        // The three grooves sit at −0.22, 0 and +0.22 thumb widths from the centre; each gets a
        // half-width highlight shifted right by 0.6 groove width.
        const auto x = thumb.getCentreX() + (float) rib * 0.22f * geometry.thumbWidth;
        const auto groove = Area (ribWidth, ribHeight).withCentre ({ x, thumb.getCentreY() });
        picture.fill (roundedBox (groove, ribWidth / 2), juce::FillType (shade (palette::steelDark, level - 0.3f)));
        picture.fill (roundedBox (groove.translated (ribWidth * 0.6f, 0).withWidth (ribWidth * 0.5f), ribWidth / 4),
                      juce::FillType (alpha (juce::Colours::white, 0.45f)));
    }
    const auto edge = 0.07f * thumb.getHeight();
    // Under the pointer the edge is 1.6 times thicker and lit in the accent; otherwise it is a
    // thin translucent black.
    picture.fill (roundedFrame (thumb, thumbRadius, state == State::over ? 1.6f * edge : edge),
                  state == State::over ? juce::FillType (palette::accentLit)
                                       : juce::FillType (alpha (juce::Colours::black, 0.55f)));
    return picture;
}

SvgPicture drawVectorSlide (float width, float height, int position, State state)
{
    const auto housing = Area (0, 0, width, height);
    const auto slot = housing.reduced (0.11f * height);
    // The housing fills the whole picture, the slot is inset by 0.11 of the height on every side,
    // and the thumb is 30% of the slot's width.
    return drawSlide (width, height, { housing, slot, 0.3f * slot.getWidth() }, position, state);
}

juce::Image drawRackSlide (int position, State state)
{
    const auto width = assets::size::rackSlideWidth, height = assets::size::rackSlideHeight;
    // A shorter housing than the picture, centred, leaving room for its shadow.
    const auto housing = Area (0.95f * width, 0.8f * height).withCentre ({ width / 2, 0.47f * height });
    // The rack slot is inset by 7% of the housing's width and 27% of its height, leaving room
    // below it for the ticks.
    const auto slot = housing.reduced (0.07f * housing.getWidth(), 0.27f * housing.getHeight());
    const auto picture = drawSlide (width, height, { housing, slot, 0.28f * slot.getWidth() }, position, state);
    auto image = canvas ((int) width, (int) height);
    juce::Graphics g (image);
    // The shadow is drawn first, so the vector picture drawn over it leaves it showing only around
    // the housing; its corner radius matches the housing's.
    castShadow (g, roundedBox (housing, 0.2f * housing.getHeight()), 0.03f * height, 0.04f * height, 0.8f);
    picture.draw (g, picture.viewBox());
    return image;
}
} // namespace

void addSlideSwitches (Catalogue& catalogue)
{
    struct Entry
    {
        int number, position;
        State state;
    };

    // Each routing position has three pictures, one for each state.
    const Entry routing[] {
        { 77, 0, State::normal }, { 78, 0, State::over }, { 76, 0, State::pressed },
        { 74, 1, State::normal }, { 75, 1, State::over }, { 73, 1, State::pressed },
        { 80, 2, State::normal }, { 81, 2, State::over }, { 79, 2, State::pressed },
    };
    for (const auto& entry : routing)
        catalogue.add (entry.number, drawVectorSlide (assets::size::routingWidth, assets::size::routingHeight,
                                                      entry.position, entry.state));

    // The small switch's second picture of a position serves both pointer over and pressed.
    const Entry small[] {
        { 162, 0, State::normal }, { 163, 0, State::over }, { 164, 1, State::normal },
        { 165, 1, State::over },   { 167, 2, State::normal }, { 168, 2, State::over },
    };
    for (const auto& entry : small)
        catalogue.add (entry.number, drawVectorSlide (assets::size::slideWidth, assets::size::slideHeight,
                                                      entry.position, entry.state));

    // Like the small switch, the rack switch has only normal and over pictures, drawn as bitmaps
    // rather than vector pictures.
    const Entry rack[] {
        { 169, 0, State::normal }, { 170, 0, State::over }, { 171, 1, State::normal },
        { 172, 1, State::over },   { 173, 2, State::normal }, { 174, 2, State::over },
    };
    for (const auto& entry : rack)
        catalogue.add (entry.number, drawRackSlide (entry.position, entry.state));
}
} // namespace artwork
