#pragma once

#include <string_view>

namespace ramp {

// Strips leading and trailing bytes 0x00..0x20 (space and control characters); multi-byte
// UTF-8 sequences, the full-width space among them, are never touched.
std::string_view TrimBlanks(std::string_view text);

} // namespace ramp
