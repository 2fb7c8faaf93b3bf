/*
 * Reduces a locale's decimal separator text to one code point, or '.' when SingleCodePoint yields
 * none.
 */
#include "ramp/DecimalSeparator.h"

#include "ramp/Utf8.h"

namespace ramp {

char32_t SeparatorFromLocaleText(std::string_view decimalPoint) {
    return SingleCodePoint(decimalPoint).value_or(U'.');
}

} // namespace ramp
