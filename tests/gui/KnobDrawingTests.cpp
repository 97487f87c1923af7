// Knobs drawn from pictures: which ring step shows at a position, the pointer
// turned to the position's angle, and nothing drawn into an empty component.

#include "look/PedalRotarySliderLookAndFeel.h"
#include "look/RackRotarySliderLookAndFeel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mirevault;

namespace
{
// The sweep runs from 7π/6 to 17π/6, which is 300° measured clockwise from twelve o'clock, the
// same convention pointerAngle returns; because 17π/6 is past 2π, the angle tests compare through
// wrappedDifference.
constexpr float startAngle = 7.0f * juce::MathConstants<float>::pi / 6.0f;
constexpr float endAngle = 17.0f * juce::MathConstants<float>::pi / 6.0f;

// The image is cleared on creation, so every pixel starts at alpha 0, and it is held in software
// memory so the tests can read pixels back with getPixelAt.
juce::Image transparent (int side)
{
    return juce::Image (juce::Image::ARGB, side, side, true, juce::SoftwareImageType());
}

// A pointer picture with one white dot straight above the centre.
juce::Image dotOverlay (int side)
{
    auto image = transparent (side);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    const auto s = (float) side;
    // The dot's centre sits at s/12 + s/12 = s/6 below the top on the vertical centre line, about
    // 120.8 px down in a 725 px picture, so the unturned pointer reads as angle 0.
    g.fillEllipse (s / 2 - s / 12, s / 12, s / 6, s / 6);
    return image;
}

// Ring step i fills its whole view box with a colour of its own.
std::array<std::unique_ptr<juce::Drawable>, RackRotarySliderLookAndFeel::ringSteps> colouredRings()
{
    std::array<std::unique_ptr<juce::Drawable>, RackRotarySliderLookAndFeel::ringSteps> rings;
    for (int i = 0; i < RackRotarySliderLookAndFeel::ringSteps; ++i)
    {
        auto rect = std::make_unique<juce::DrawablePath>();
        juce::Path box;
        // Every step gets the same box, so whichever step is drawn covers the same area, and the
        // step can be read from a single centre pixel.
        box.addRectangle (0.0f, 0.0f, 46.57349f, 49.96114f);
        rect->setPath (box);
        // Red is 10 × i, which is at most 200 for step 20 and so fits a uint8; the red channel
        // alone tells which step was drawn.
        rect->setFill (juce::Colour ((juce::uint8) (10 * i), 40, 200));
        rings[(size_t) i] = std::move (rect);
    }
    return rings;
}

// The image is at least 1 × 1 so there is always a pixel to read, while drawRotarySlider still
// receives the true size, including 0 × 0.
juce::Image drawKnob (juce::LookAndFeel& lookAndFeel, int width, int height, float position)
{
    juce::Slider slider;
    juce::Image image (juce::Image::ARGB, juce::jmax (width, 1), juce::jmax (height, 1), true);
    juce::Graphics g (image);
    lookAndFeel.drawRotarySlider (g, 0, 0, width, height, position, startAngle, endAngle, slider);
    return image;
}

// Angle of the centroid of the lit pixels about the picture's centre,
// clockwise from twelve o'clock.
float pointerAngle (const juce::Image& image)
{
    // Each pixel is weighted by its alpha and counted at its centre (+0.5), so a soft-edged dot
    // still yields a sub-pixel centroid.
    double sx = 0, sy = 0, total = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto alpha = image.getPixelAt (x, y).getAlpha();
            sx += alpha * (x + 0.5);
            sy += alpha * (y + 0.5);
            total += alpha;
        }
    const auto dx = sx / total - image.getWidth() / 2.0, dy = sy / total - image.getHeight() / 2.0;
    // Image y grows downward, so -dy points up, and atan2 (dx, -dy) gives the angle from twelve
    // o'clock, clockwise: a centroid straight above gives 0 and one to the right gives π/2.
    return (float) std::atan2 (dx, -dy);
}

float wrappedDifference (float a, float b)
{
    // std::remainder folds the difference into [-π, π]. At position 1 the pointer sits at 17π/6 -
    // 2π = 5π/6, atan2 returns 5π/6, and 5π/6 - 17π/6 = -2π folds to 0.
    return std::remainder (a - b, juce::MathConstants<float>::twoPi);
}
} // namespace

TEST (RackKnob, RingStepFollowsThePosition)
{
    // The expectations match position × 20 rounded down and then clamped to 0..20: 0.049 gives
    // 0.98 and so step 0, 0.999 gives 19.98 and so step 19. Out-of-range values and ±infinity
    // clamp to the nearer end, and NaN gives step 0.
    const std::pair<float, int> cases[] { { 0.0f, 0 },     { 0.049f, 0 },   { 0.05f, 1 },          { 0.5f, 10 },
                                          { 0.999f, 19 },  { 1.0f, 20 },    { -0.5f, 0 },          { 1.5f, 20 },
                                          { std::nanf (""), 0 }, { INFINITY, 20 }, { -INFINITY, 0 } };
    for (auto [position, step] : cases)
        EXPECT_EQ (RackRotarySliderLookAndFeel::ringStepFor (position), step) << position;
}

TEST (RackKnob, DrawsTheRingStepOfThePositionConcentricWithTheKnob)
{
    // The knob and pointer pictures are fully transparent, so every lit pixel comes from the ring.
    RackRotarySliderLookAndFeel lookAndFeel (transparent (725), transparent (725), colouredRings());
    for (auto [position, step] : { std::pair { 0.0f, 0 }, { 0.999f, 19 }, { 1.0f, 20 } })
    {
        const auto image = drawKnob (lookAndFeel, 100, 100, position);
        EXPECT_EQ (image.getPixelAt (50, 50).getRed(), 10 * step) << position;

        // The ring is 0.85 × 0.94 of the side wide, centred.
        const auto r = 0.85f * 0.94f * 100.0f;
        // r = 79.9 and its half is 39.95, so the left edge falls at x ≈ 10.05: pixel 11 must be
        // opaque and pixel 8 empty. On the right the edge is at ≈ 89.95, so pixel 87 is inside and
        // pixel 91 outside; the gaps leave room for antialiased edges.
        EXPECT_EQ (image.getPixelAt ((int) (50 - r / 2) + 1, 50).getAlpha(), 255);
        EXPECT_EQ (image.getPixelAt ((int) (50 - r / 2) - 2, 50).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt ((int) (50 + r / 2) - 2, 50).getAlpha(), 255);
        EXPECT_EQ (image.getPixelAt ((int) (50 + r / 2) + 2, 50).getAlpha(), 0);
    }
}

TEST (PedalKnob, PointerTurnsToTheAngleOfThePosition)
{
    // Only the dot is visible, so the centroid of the lit pixels is the dot's centre after the
    // turn.
    PedalRotarySliderLookAndFeel lookAndFeel (transparent (725), dotOverlay (725));
    for (auto position : { 0.0f, 0.25f, 0.5f, 0.9f, 1.0f })
    {
        const auto image = drawKnob (lookAndFeel, 120, 120, position);
        const auto expected = startAngle + position * (endAngle - startAngle);
        // A tolerance of 1° absorbs the rounding of the rotated, resampled dot.
        EXPECT_NEAR (wrappedDifference (pointerAngle (image), expected), 0.0f, juce::degreesToRadians (1.0f))
            << position;
    }
}

TEST (RackKnob, PointerTurnsToTheAngleOfThePosition)
{
    std::array<std::unique_ptr<juce::Drawable>, RackRotarySliderLookAndFeel::ringSteps> noRings;
    // The ring array holds only null pointers, and the test relies on those steps drawing nothing:
    // any lit ring pixel would pull the centroid away from the dot.
    RackRotarySliderLookAndFeel lookAndFeel (transparent (725), dotOverlay (725), std::move (noRings));
    for (auto position : { 0.0f, 0.3f, 1.0f })
    {
        const auto image = drawKnob (lookAndFeel, 90, 90, position);
        const auto expected = startAngle + position * (endAngle - startAngle);
        EXPECT_NEAR (wrappedDifference (pointerAngle (image), expected), 0.0f, juce::degreesToRadians (1.0f))
            << position;
    }
}

TEST (PedalKnob, KnobFillsASquareCentredInAWideComponent)
{
    auto knob = transparent (725);
    juce::Graphics (knob).fillAll (juce::Colours::red);
    PedalRotarySliderLookAndFeel lookAndFeel (knob, transparent (725));

    // In a 160 × 100 component the knob is a 100 px square spanning x 30..130, so x 80 is inside
    // and x 5 and x 154 fall in the empty margins.
    const auto image = drawKnob (lookAndFeel, 160, 100, 0.0f);
    EXPECT_EQ (image.getPixelAt (80, 50).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (5, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (154, 50).getAlpha(), 0);
}

TEST (Knobs, AnEmptyComponentDrawsNothing)
{
    PedalRotarySliderLookAndFeel pedal (transparent (725), dotOverlay (725));
    RackRotarySliderLookAndFeel rack (transparent (725), dotOverlay (725), colouredRings());
    for (auto* lookAndFeel : { static_cast<juce::LookAndFeel*> (&pedal), static_cast<juce::LookAndFeel*> (&rack) })
    {
        // A 0 × 0 component must leave the single pixel of drawKnob's 1 × 1 image untouched.
        const auto image = drawKnob (*lookAndFeel, 0, 0, 0.5f);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    }
}

TEST (PedalKnob, NullPicturesDrawNothing)
{
    // Both pictures are default-constructed, null images.
    PedalRotarySliderLookAndFeel lookAndFeel ({}, {});
    const auto image = drawKnob (lookAndFeel, 50, 50, 0.5f);
    EXPECT_EQ (image.getPixelAt (25, 25).getAlpha(), 0);
}
