#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ramp {

// Length of the well-formed UTF-8 sequence that starts `text`, or 0 when it is malformed
// (overlong forms, surrogates and code points above U+10FFFF included) or `text` is empty.
std::size_t Utf8SequenceLength(std::string_view text);

// The one code point that `text` encodes, or nothing when it is empty, malformed or longer.
std::optional<char32_t> SingleCodePoint(std::string_view text);

// Appends the UTF-8 form of the code point `c`.
void AppendUtf8(std::string& out, char32_t c);

} // namespace ramp
