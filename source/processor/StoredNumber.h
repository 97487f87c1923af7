#pragma once

#include <optional>
#include <string_view>

namespace mirevault
{

// A number as a stored state holds it: an optional minus sign, digits,
// optionally a point and digits, optionally an exponent; read the same in
// every locale. Nothing for any other text or for a number a double cannot
// hold.
std::optional<double> readStoredNumber (std::string_view text);

} // namespace mirevault
