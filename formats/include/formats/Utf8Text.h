#pragma once

#include <string>
#include <string_view>

namespace formats {

// Control characters here are those that break or steer a line: the C0 controls, DEL, the
// C1 controls (U+0080 to U+009F), the line and paragraph separators U+2028 and U+2029 and the
// bidirectional controls (ramp::IsControlCharacter).

// `text` with every byte that is not part of a well-formed UTF-8 sequence, and every control
// character, replaced by U+FFFD, so user text cannot garble a terminal or a document.
std::string Printable(std::string_view text);

// True when `text` is well-formed UTF-8 without control characters.
bool IsPrintable(std::string_view text);

// `text` cut after its 40th character, with an ellipsis: a key or value as a message quotes it,
// since a file or an argument may hold megabytes of it.
std::string Shortened(std::string_view text);

// Appends `text` as the inside of a JSON string: quotes, backslashes and control characters
// escaped (the controls as \uXXXX), malformed UTF-8 replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace formats
