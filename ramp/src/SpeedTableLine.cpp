#include "ramp/SpeedTableLine.h"

#include <algorithm>
#include <charconv>

namespace ramp {

namespace {

constexpr std::size_t kStepCountSize = 10; // "0x" and eight digits

// Writes "0x" and the digits at `out`; returns their end.
char* WriteStepCount(char* out, std::int32_t steps) {
    char hex[8];
    char* const hexEnd =
        std::to_chars(hex, std::end(hex), static_cast<std::uint32_t>(steps), 16).ptr;
    out = std::copy_n("0x", 2, out);
    if (hexEnd - hex < 2)
        *out++ = '0';
    return std::transform(hex, hexEnd, out,
                          [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
}

} // namespace

std::int64_t RoundSpeedToTens(std::int32_t speed) {
    // Integer arithmetic gives exactly what rounding speed / 10 in extended precision gives:
    // the quotient's fraction is a tie only for a last digit of 5, which is exact in binary.
    std::int64_t tens = speed / 10;
    const int remainder = speed % 10;
    const bool odd = (tens & 1) != 0;
    if (remainder > 5 || (remainder == 5 && odd))
        ++tens;
    else if (remainder < -5 || (remainder == -5 && odd))
        --tens;
    return tens * 10;
}

void FormatSpeedTableLine(std::string& line, std::string_view macroName, std::int32_t speed,
                          std::int32_t steps) {
    // Everything after the macro name fits a small buffer: "(" 11 digits "), " 10 "},".
    char tail[32] = "(";
    char* end = std::to_chars(tail + 1, std::end(tail), RoundSpeedToTens(speed)).ptr;
    end = std::copy_n("), ", 3, end);
    end = WriteStepCount(end, steps);
    end = std::copy_n("},", 2, end);

    line.assign(1, '{');
    line.append(macroName);
    line.append(tail, end);
}

void AppendStepCount(std::string& out, std::int32_t steps) {
    char text[kStepCountSize];
    out.append(text, WriteStepCount(text, steps));
}

std::string FormatSpeedTableLine(std::string_view macroName, std::int32_t speed,
                                 std::int32_t steps) {
    std::string line;
    FormatSpeedTableLine(line, macroName, speed, steps);
    return line;
}

} // namespace ramp
