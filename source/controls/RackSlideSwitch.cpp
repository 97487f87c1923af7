/*
 * Places a slide switch and its caption: when tall, the switch is centred in a square at one end
 * and the caption is centred in the gap left over; when wide, the height splits into a two-thirds
 * switch band and a one-third caption band.
 */
#include "controls/RackSlideSwitch.h"

#include "controls/EdgeRounding.h"

namespace mirevault
{

SlideSwitchLayout layOutSlideSwitch (float w, float h, float a, int captionPosition, float s, float c)
{
    // A zero, negative or NaN ratio becomes 1, so sh = sw / a stays finite.
    if (! (a > 0.0f))
        a = 1.0f;

    if (h > w)
    {
        // Only the tall layout returns placed false for an unknown position; the wide branch
        // treats any value but 1 as above.
        if (captionPosition != 0 && captionPosition != 1)
            return {};

        const auto sw = s * w, sh = sw / a;
        const auto x = (w - sw) / 2;
        if (captionPosition == 1)
        {
            // Example: w 100, h 200, a 2, s 1, c 0.5 gives a 100 by 50 switch at y 25 and a
            // caption 62.5 high at y 106.25.
            const auto y = (w - sh) / 2;
            const auto g = h - (y + sh);
            return { roundedByEdges (x, y, sw, sh), roundedByEdges (0, y + sh + (g - c * g) / 2, w, c * g), true };
        }
        const auto y = (h - w) + (w - sh) / 2;
        const auto g = y;
        return { roundedByEdges (x, y, sw, sh), roundedByEdges (0, (g - c * g) / 2, w, c * g), true };
    }

    const auto switchBand = 2 * h / 3, captionBand = h / 3;
    const auto sh = s * switchBand, sw = a * sh, ch = c * captionBand;
    const auto switchTop = captionPosition == 1 ? 0.0f : captionBand;
    const auto captionTop = captionPosition == 1 ? switchBand : 0.0f;
    return { roundedByEdges ((w - sw) / 2, switchTop + (switchBand - sh) / 2, sw, sh),
             roundedByEdges (0, captionTop + (captionBand - ch) / 2, w, ch), true };
}

} // namespace mirevault
