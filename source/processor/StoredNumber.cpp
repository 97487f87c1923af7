/*
 * Reads a stored number in two stages. hasStoredForm() checks the text against the one shape
 * stored states hold, then std::from_chars converts it without consulting the locale.
 */
#include "processor/StoredNumber.h"

#include <charconv>
#include <cmath>

namespace mirevault
{
namespace
{
bool isDigit (char c) { return c >= '0' && c <= '9'; }

// Moves past the digits at `at`; whether there was at least one.
bool skipDigits (std::string_view text, size_t& at)
{
    const auto from = at;
    while (at < text.size() && isDigit (text[at]))
        ++at;
    return at > from;
}

bool hasStoredForm (std::string_view text)
{
    size_t at = text.substr (0, 1) == "-" ? 1 : 0;
    if (! skipDigits (text, at))
        return false;
    // The point needs digits on both sides, so "1." and ".5" are refused, as are a leading '+',
    // spaces, "inf" and "nan".
    if (text.substr (at, 1) == "." && ! skipDigits (text, ++at))
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
    {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+'))
            ++at;
        if (! skipDigits (text, at))
            return false;
    }
    return at == text.size();
}
} // namespace

std::optional<double> readStoredNumber (std::string_view text)
{
    if (! hasStoredForm (text))
        return std::nullopt;

    double number = 0.0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), number);
    // A value too large for a double, such as "1e999", fails the conversion and gives nothing.
    if (error != std::errc() || end != text.data() + text.size() || ! std::isfinite (number))
        return std::nullopt;
    return number;
}

} // namespace mirevault
