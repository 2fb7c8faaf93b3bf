#pragma once

#include <string_view>

namespace ramp {

// The process-wide decimal separator used to read real texts. Until someone sets it, it is
// the one named by the environment's C locale (LC_ALL / LC_NUMERIC / LANG).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator a locale's decimal-point text stands for: that text if it is a single ASCII
// character, otherwise ".".
char SeparatorFromLocaleText(std::string_view decimalPoint);

} // namespace ramp
