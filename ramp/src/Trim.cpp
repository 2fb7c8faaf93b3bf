/*
 * Strips spaces and control characters from both ends, returning a view into the caller's
 * characters.
 */
#include "ramp/Trim.h"

namespace ramp {

namespace {
bool IsBlank(char c) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative.
    return static_cast<unsigned char>(c) <= 0x20;
}
} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace ramp
