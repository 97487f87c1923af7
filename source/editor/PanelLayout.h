#pragma once

// Where everything sits on the two faces, as proportions of the editor's width
// W and height H. The editor places its controls from these rectangles and the
// artwork generator prints the panels (seats, cells, rings, legends) from the
// same ones, so print and controls cannot drift apart.
//
// A product of a constant and W or H is computed in double precision and then
// stored as a float; sums and differences of those are single precision.

#include <array>
#include <cstddef>

namespace mirevault::layout
{

struct Rect
{
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float centreX() const { return x + w / 2; }
    constexpr float centreY() const { return y + h / 2; }
};

// constant × size, in double precision, stored as a float.
constexpr float of (double proportion, float size)
{
    return (float) (proportion * (double) size);
}

namespace pedal
{
constexpr int programCount = 11;
constexpr int delayProgramCount = 6;

// Top-left corners of the eleven program captions (shares of W and H).
constexpr std::array<std::array<double, 2>, programCount> programLabelCorners { {
    { 0.086, 0.353 }, { 0.055, 0.31 }, { 0.045, 0.257 }, { 0.055, 0.204 }, { 0.086, 0.16 },
    { 0.184, 0.122 }, { 0.284, 0.16 }, { 0.311, 0.204 }, { 0.323, 0.257 }, { 0.311, 0.31 },
    { 0.284, 0.353 } } };

// Exact sines and cosines of 210° + 30° i, clockwise from twelve o'clock.
constexpr double halfRoot3 = 0.866025403784439;
constexpr std::array<double, programCount> ledSin { -0.5, -halfRoot3, -1.0, -halfRoot3, -0.5, 0.0,
                                                    0.5,  halfRoot3,  1.0, halfRoot3,  0.5 };
constexpr std::array<double, programCount> ledCos { -halfRoot3, -0.5, 0.0,       0.5,  halfRoot3, 1.0,
                                                    halfRoot3,  0.5,  0.0, -0.5, -halfRoot3 };

struct Face
{
    float W, H;

    float knobCell() const { return of (0.53, W) / 3; }
    float knobGroupHeight() const { return of (0.346, H) / 2; }
    float presetCell() const { return of (0.174857143, W) / 4; }
    float ledRadius() const { return of (0.085, W); }

    Rect settings() const { return { of (0.0065, W), of (0.0065, W), of (0.05, W), of (0.05, W) }; }

    Rect bypassSwitch (int k) const
    {
        return { of (0.121, W) + (k == 0 ? 0.0f : of (0.61, W)), of (0.718, H), of (0.148, W), of (0.148, W) };
    }

    Rect statusLed (int k) const
    {
        return { of (0.285, W) + (k == 0 ? 0.0f : of (0.38, W)), of (0.718, H) + (of (0.148, W) - of (0.05, W)) / 2,
                 of (0.05, W), of (0.05, W) };
    }

    Rect stateLabel (int k) const
    {
        return { statusLed (k).x + (of (0.05, W) - of (0.09, W)) / 2, of (0.85, H), of (0.09, W), of (0.024, H) };
    }

    Rect presetSwitch() const
    {
        return { of (0.48, W), of (0.718, H) + (of (0.148, W) - of (0.04, W)) / 2, of (0.04, W), of (0.04, W) };
    }

    Rect presetLabel() const
    {
        return { of (0.48, W) + (of (0.04, W) - of (0.17, W)) / 2, of (0.85, H), of (0.17, W), of (0.024, H) };
    }

    Rect presetLed (int i) const
    {
        const float q = presetCell();
        return { of (0.412571429, W) + (float) i * q + (q - 14 * q / 17) / 2, of (0.73, H), 14 * q / 17, of (0.036, W) };
    }

    Rect knobGroup (int i) const
    {
        const float c = knobCell(), g = knobGroupHeight();
        if (i < 3)
            return { of (0.355, W) + (float) i * c + 0.2f * c, of (0.133, H), 0.6f * c, g };
        return { of (0.355, W) + 0.5f * c + 0.2f * c + (i == 4 ? c : 0.0f), of (0.133, H) + 0.9f * g, 0.6f * c, g };
    }

    Rect programKnob() const { return { of (0.134, W), of (0.166, H), of (0.17, W), of (0.17, W) }; }

    Rect programLed (int i) const
    {
        const double r = (double) ledRadius();
        const auto index = (std::size_t) i;
        return { of (0.201, W) + (float) (r * ledSin[index]), of (0.246, H) - (float) (r * ledCos[index]),
                 of (0.036, W), of (0.036, W) };
    }

    Rect programLabel (int i) const
    {
        const auto& corner = programLabelCorners[(std::size_t) i];
        return { of (corner[0], W), of (corner[1], H), of (0.072, W), of (0.023, H) };
    }

    // Jack captions: 0, 1 input "MONO" "IN"; 2, 3 input "STEREO" "IN";
    // 4, 5 output "MONO" "OUT"; 6, 7 output "STEREO" "OUT".
    Rect jackLabel (int i) const
    {
        const float yS = of (0.438, H), yS2 = yS + of (0.03, H);
        const float yM = yS2 + of (0.14, H), yM2 = yM + of (0.03, H);
        const bool input = i < 4, stereo = (i % 4) >= 2, second = (i % 2) == 1;
        const float x = input ? of (0.065, W) + of (0.78, W) : of (0.065, W);
        const float y = stereo ? (second ? yS2 : yS) : (second ? yM2 : yM);
        return { x, y, of (0.09, W), of (0.024, H) };
    }

    Rect pill (int i) const
    {
        const float base = of (0.27, W) + of (0.185, W);
        if (i == 0)
            return { of (0.27, W), of (0.086, H), of (0.16, W), of (0.026, H) };
        if (i == 1)
            return { base + of (0.311, W), of (0.086, H), of (0.06, W), of (0.026, H) };
        return { base + of (0.311, W) - of (0.12, W), of (0.086, H) - of (0.005, H), of (0.06, W), of (0.04, H) };
    }

    Rect routingSwitch() const { return { of (0.27, W) + of (0.185, W), of (0.086, H), of (0.13, W), of (0.026, H) }; }

    Rect logo() const { return { of (0.35, W), of (0.54, H), of (0.3, W), of (0.12, H) }; }
};
} // namespace pedal

namespace rack
{
struct Face
{
    float W, H;

    float rowLength() const { return of (0.805, W); }

    Rect settingsClosed() const { return { of (0.0065, W), of (0.8649, H), of (0.1161, H), of (0.1161, H) }; }
    Rect settingsOpen() const { return { of (0.0065, W), of (0.0065, W), of (0.05, W), of (0.05, W) }; }

    Rect bypassSwitch (int k) const
    {
        return { of (0.056, W), of (0.117, H) + (k == 0 ? 0.0f : of (0.387, H)), of (0.27, H), of (0.27, H) };
    }

    Rect delayHeading() const { return { of (0.16, W), of (0.898, H), of (0.07, W), of (0.06, H) }; }
    Rect reverbHeading() const { return { of (0.16, W) + of (0.27, W), of (0.898, H), of (0.07, W), of (0.06, H) }; }

    Rect programSelector (int k) const
    {
        return { of (0.225, W) + (k == 0 ? 0.0f : of (0.28, W)), of (0.878, H), of (0.17, W), of (0.09, H) };
    }

    Rect hostSync() const { return { of (0.71, W), of (0.863, H), of (0.1, W), of (0.12, H) }; }

    // Element k of a knob row of n elements; row 0 is the delay row, 1 the reverb row.
    Rect knob (int row, int k, int n) const
    {
        const float L = rowLength();
        const auto e = (float) (0.98 * (double) L / (double) n);
        const float width = of (0.11, L);
        return { of (0.159, W) + of (0.01, L) + (float) k * e + (e - width) / 2,
                 of (0.093, H) + (row == 0 ? 0.0f : of (0.387, H)), width, of (0.318, H) };
    }

    // The band both rows span, for the printed wells behind them.
    Rect row (int r) const
    {
        const float L = rowLength();
        return { of (0.159, W) + of (0.01, L), of (0.093, H) + (r == 0 ? 0.0f : of (0.387, H)), of (0.98, L),
                 of (0.318, H) };
    }

    Rect logo() const { return { of (0.835, W), of (0.863, H), of (0.16, W), of (0.12, H) }; }
};
} // namespace rack

} // namespace mirevault::layout
