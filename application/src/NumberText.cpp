/*
 * Writes doubles as text with a chosen decimal separator. Each public method picks a notation and
 * a precision, has Printed write the number with a point, and passes the result through Local,
 * which puts the separator in the point's place.
 */
#include "application/NumberText.h"

#include "ramp/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace application {

namespace {

enum class TNotation { Fixed, Scientific, General };

// What printf writes in the C locale, whatever locale the program runs in.
std::string Printed(double value, TNotation notation, int precision) {
    // Handled ahead of both branches, so the spelling does not depend on the library. These words
    // hold no point, so Local leaves them alone.
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
    // The largest double has 309 digits before the point in fixed notation, which leaves about 90
    // places for sign, point and decimals.
    char digits[400];
#ifdef __cpp_lib_to_chars
    const std::chars_format format = notation == TNotation::Fixed ? std::chars_format::fixed
                                     : notation == TNotation::Scientific
                                         ? std::chars_format::scientific
                                         : std::chars_format::general;
    return {digits, std::to_chars(digits, std::end(digits), value, format, precision).ptr};
#else
    // A standard library without to_chars of doubles (the libc++ of Debian's emscripten) has the
    // C locale only.
    const char* const format = notation == TNotation::Fixed        ? "%.*f"
                               : notation == TNotation::Scientific ? "%.*e"
                                                                   : "%.*g";
    const int length = std::snprintf(digits, sizeof digits, format, precision, value);
    return {digits, static_cast<std::size_t>(std::max(length, 0))};
#endif
}

} // namespace

TNumberText::TNumberText(char32_t separator) {
    ramp::AppendUtf8(separator_, separator);
}

std::string TNumberText::Local(std::string text) const {
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, separator_);
    return text;
}

std::string TNumberText::Quantity(double value) const {
    // The exponent is read from the rounded text, so a carry counts: 99999.7 prints as
    // "1.0000e+05" and gives 5, not 4.
    const std::string scientific = Printed(value, TNotation::Scientific, 4);
    const std::size_t e = scientific.find('e');
    const int exponent = e == std::string::npos ? 0 : std::stoi(scientific.substr(e + 1));
    if (!std::isfinite(value) || exponent < -5 || exponent >= 15)
        return Local(scientific);
    // Five significant digits need 4 - exponent decimals: 0.0123456 has exponent -2, so six
    // decimals, "0.012346".
    return Local(Printed(value, TNotation::Fixed, std::max(0, 4 - exponent)));
}

std::string TNumberText::Exact(double value) const {
    // General notation drops trailing zeros, so 0.5 stays "0.5", and turns to an exponent for very
    // large or small values.
    return Local(Printed(value, TNotation::General, 12));
}

std::string TNumberText::Fixed(double value, int decimals) const {
    return Local(Printed(value, TNotation::Fixed, decimals));
}

} // namespace application
