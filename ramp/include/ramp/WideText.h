#pragma once

// Windows only: its system calls take and give text as UTF-16.
#include <string>
#include <string_view>

namespace ramp {

// UTF-16 from UTF-8; a malformed sequence becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);

// UTF-8 from UTF-16; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

} // namespace ramp
