#pragma once

#include <string>
#include <string_view>

namespace formats {

// `text` with every byte that is not part of a well-formed UTF-8 sequence, and every control
// character, replaced by U+FFFD, so user text cannot garble a terminal or a document.
std::string Printable(std::string_view text);

// True when `text` is well-formed UTF-8 without control characters.
bool IsPrintable(std::string_view text);

// Appends `text` as the inside of a JSON string: quotes, backslashes and control characters
// escaped, malformed UTF-8 replaced by U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace formats
