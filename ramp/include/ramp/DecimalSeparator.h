#pragma once

#include <string_view>

namespace ramp {

// The decimal separator that a locale's decimal-point text (UTF-8) names: its one character,
// or "." when it names none or more than one.
char32_t SeparatorFromLocaleText(std::string_view decimalPoint);

// The user's decimal separator, read afresh: that of the environment's numeric locale (LC_ALL,
// LC_NUMERIC, LANG), or on Windows of the user's regional settings.
char32_t EnvironmentDecimalSeparator();

} // namespace ramp
