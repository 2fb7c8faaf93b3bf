#pragma once

#include <optional>
#include <string_view>

namespace ramp {

// Whether an entry can take `c` as its decimal separator. Not a digit, a sign or an exponent
// letter, which would make texts ambiguous, nor a character no one can see apart or type
// (a blank, any Unicode white space; a control, invisible or format character; a
// noncharacter), with which a text that reads shows no separator at all and a document
// written with it does not read back.
bool IsUsableDecimalSeparator(char32_t c);

// The decimal separator that `text` (UTF-8) names when it is one usable character; nothing
// otherwise.
std::optional<char32_t> UsableDecimalSeparator(std::string_view text);

// The decimal separator that a locale's decimal-point text (UTF-8) names: its one character,
// or "." when it names none, more than one or one that is not usable.
char32_t SeparatorFromLocaleText(std::string_view decimalPoint);

// The user's decimal separator, read afresh: that of the environment's numeric locale (LC_ALL,
// LC_NUMERIC, LANG), or on Windows of the user's regional settings.
char32_t EnvironmentDecimalSeparator();

} // namespace ramp
