#pragma once

#include "CheckedExtended.h"

#include <optional>
#include <string_view>

namespace ramp {

// Reads a trimmed UTF-8 real text: [sign] digits [separator digits] [(e|E) [sign] digits], at least
// one digit or the separator before the exponent. Exponent digits are read while the exponent
// is below 500, so 0..4999 are whole and longer exponents leave digits over. The result is
// correctly rounded to extended precision; nothing for a value beyond its range or any other
// form.
std::optional<checked::Extended> ReadRealValue(std::string_view trimmed, char32_t separator);

// The same reading; what does not read raises ERampError
// "'<text>' is not a valid floating point value".
checked::Extended ParseRealText(std::string_view trimmed, char32_t separator);

} // namespace ramp
