#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ramp {

// Reads a trimmed integer text: [sign] then decimal digits within the 32-bit signed range, or
// "$", "x", "X", "0x" or "0X" and one to eight significant hexadecimal digits whose 32-bit
// pattern is taken as signed. Anything else raises ERampError
// "'<text>' is not a valid integer value".
std::int32_t ParseIntegerText(std::string_view trimmed);

// The same reading, with nothing for a text that is not an integer.
std::optional<std::int32_t> ReadIntegerText(std::string_view trimmed);

} // namespace ramp
