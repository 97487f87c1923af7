/*
 * Splits a line at each right arrow, draws the pieces as text and fills a drawn arrow between each
 * pair of neighbours. When the line is too wide for the area, the font is squeezed sideways until
 * it fits. Arrow size and gaps come from the cap height of the unsqueezed font and are then
 * multiplied by the final horizontal scale, so text and arrows narrow together.
 */
#include "controls/ArrowText.h"

#include "look/ArrowPath.h"

namespace mirevault
{

void drawWithArrows (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<int> area,
                     juce::Justification justification)
{
    juce::StringArray pieces;
    // Text without an arrow gives one piece; "A→B→" gives "A", "B" and "", so a trailing arrow is
    // still drawn.
    for (auto rest = text;;)
    {
        const auto at = rest.indexOfChar (rightArrow);
        pieces.add (rest.substring (0, at < 0 ? rest.length() : at));
        if (at < 0)
            break;
        rest = rest.substring (at + 1);
    }

    // The arrow's length, its gaps and its thickness follow the capitals, in
    // the proportions of the printed pills.
    const auto capHeight = 0.7f * font.getAscent();
    auto shrunk = font;
    const auto widthOf = [&] (const juce::Font& f) {
        auto width = 0.0f;
        for (const auto& piece : pieces)
            width += f.getStringWidthFloat (piece);
        // Each of the pieces-1 arrows takes gap + length + gap = 0.35 + 1.25 + 0.35 = 1.95 cap
        // heights, times the horizontal scale.
        return width + (float) (pieces.size() - 1) * f.getHorizontalScale() * 1.95f * capHeight;
    };
    // The font is only ever narrowed, never widened: a natural width of 200 in a 150-wide area
    // multiplies the scale by 0.75.
    if (const auto natural = widthOf (font); natural > (float) area.getWidth() && natural > 0.0f)
        shrunk = font.withHorizontalScale (font.getHorizontalScale() * (float) area.getWidth() / natural);

    const auto scale = shrunk.getHorizontalScale();
    const auto gap = 0.35f * capHeight * scale, length = 1.25f * capHeight * scale;
    const auto width = widthOf (shrunk);
    auto x = justification.testFlags (juce::Justification::right)               ? (float) area.getRight() - width
             : justification.testFlags (juce::Justification::horizontallyCentred) ? area.toFloat().getCentreX() - width / 2
                                                                                 : (float) area.getX();
    // The baseline puts the span from ascent to descent at the vertical centre: its top is at
    // centreY - (ascent + descent) / 2.
    const auto baseline = area.toFloat().getCentreY() + (shrunk.getAscent() - shrunk.getDescent()) / 2;

    g.setFont (shrunk);
    for (int i = 0; i < pieces.size(); ++i)
    {
        if (i > 0)
        {
            // The arrow sits at half the cap height above the baseline and is 0.2 cap heights
            // thick.
            g.fillPath (rightArrowPath (x + gap, x + gap + length, baseline - capHeight / 2, 0.2f * capHeight));
            x += 2 * gap + length;
        }
        // x stays fractional and is rounded only here, so rounding does not build up from piece to
        // piece.
        g.drawSingleLineText (pieces[i], juce::roundToInt (x), juce::roundToInt (baseline));
        x += shrunk.getStringWidthFloat (pieces[i]);
    }
}

} // namespace mirevault
