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

// Whether `c` breaks or steers a line of text: the C0 controls, DEL, the C1 controls (U+0080 to
// U+009F, NEL among them), the line and paragraph separators U+2028 and U+2029, which
// Unicode-aware readers take as line breaks, and the bidirectional controls (U+061C, U+200E,
// U+200F, U+202A to U+202E, U+2066 to U+2069), which make a line read in another order than it
// is stored, so that source code shows other than what it does.
bool IsControlCharacter(char32_t c);

} // namespace ramp
