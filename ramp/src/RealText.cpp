/*
 * Reads a real number with a caller-chosen decimal separator into the extended format.
 * ReadRealValue walks the text once, picking out sign, whole digits, fraction and exponent, then
 * rebuilds them in one fixed form for checked::ReadDecimal, which does the conversion.
 * ParseRealText throws NotReal where that reading gives nothing.
 */
#include "RealText.h"

#include "ramp/RampTypes.h"
#include "ramp/Utf8.h"

#include <optional>
#include <string>

namespace ramp {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<checked::Extended> ReadRealValue(std::string_view text, char32_t separator) {
    std::size_t pos = 0;
    // Past the end this yields '\0', which matches no sign, digit or exponent letter, so pos
    // cannot run beyond the text.
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto digitsFrom = [&](std::size_t start) {
        std::size_t end = start;
        while (IsDigit(at(end)))
            ++end;
        return text.substr(start, end - start);
    };

    const bool negative = at(pos) == '-';
    if (at(pos) == '-' || at(pos) == '+')
        ++pos;
    const std::string_view whole = digitsFrom(pos);
    pos += whole.size();
    std::string_view fraction;
    std::string separatorText;
    AppendUtf8(separatorText, separator);
    const bool hasSeparator = text.substr(pos).starts_with(separatorText);
    if (hasSeparator) {
        pos += separatorText.size();
        fraction = digitsFrom(pos);
        pos += fraction.size();
    }
    // A separator alone is enough: with ',' as separator, "," becomes "0.0e0".
    if (whole.empty() && !hasSeparator)
        return std::nullopt;

    int exponent = 0;
    bool exponentNegative = false;
    if (at(pos) == 'e' || at(pos) == 'E') {
        ++pos;
        exponentNegative = at(pos) == '-';
        if (at(pos) == '-' || at(pos) == '+')
            ++pos;
        // The bound is tested before each digit: "12345" stops at 1234, and the 5 left over fails
        // the end test below. This also keeps exponent from overflowing.
        while (exponent < 500 && IsDigit(at(pos)))
            exponent = exponent * 10 + (text[pos++] - '0');
    }
    if (pos != text.size())
        return std::nullopt;

    // The separator becomes '.' and empty parts become "0": "-,5e3" gives "0.5e3", its sign
    // applied after the conversion.
    std::string normalised;
    normalised.reserve(whole.size() + fraction.size() + 10);
    normalised.append(whole.empty() ? "0" : whole);
    normalised.push_back('.');
    normalised.append(fraction.empty() ? "0" : fraction);
    normalised.append(exponentNegative ? "e-" : "e");
    normalised.append(std::to_string(exponent));

    const std::optional<checked::Extended> magnitude = checked::ReadDecimal(normalised);
    if (!magnitude)
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

checked::Extended ParseRealText(std::string_view text, char32_t separator) {
    if (std::optional<checked::Extended> value = ReadRealValue(text, separator))
        return *value;
    throw ERampError(ERampError::TKind::NotReal, std::string(text));
}

} // namespace ramp
