#include "ramp/SpeedTableLine.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace ramp {

namespace {

constexpr std::size_t kStepCountSize = 10; // "0x" and eight digits

// Writes "0x" and the digits at `out`; returns their end. By hand rather than by std::to_chars,
// whose general base costs a division per digit.
char* WriteStepCount(char* out, std::int32_t steps) {
    const auto value = static_cast<std::uint32_t>(steps);
    const int digits = std::max((static_cast<int>(std::bit_width(value)) + 3) / 4, 2);
    out = std::copy_n("0x", 2, out);
    for (int i = digits - 1; i >= 0; --i)
        *out++ = "0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
    return out;
}

// speed / 10 rounded to the nearest integer, ties to even: within 32 bits, where ten times it
// may not be.
std::int32_t RoundedTens(std::int32_t speed) {
    // Integer arithmetic gives exactly what rounding speed / 10 in extended precision gives:
    // the quotient's fraction is a tie only for a last digit of 5, which is exact in binary.
    std::int32_t tens = speed / 10;
    const int remainder = speed % 10;
    const bool odd = (tens & 1) != 0;
    if (remainder > 5 || (remainder == 5 && odd))
        ++tens;
    else if (remainder < -5 || (remainder == -5 && odd))
        --tens;
    return tens;
}

// Writes speed rounded to tens at `out`: the tens' digits and a 0; returns its end.
char* WriteRoundedSpeed(char* out, std::int32_t speed) {
    const std::int32_t tens = RoundedTens(speed);
    if (tens == 0) {
        *out++ = '0';
        return out;
    }
    if (tens < 0)
        *out++ = '-';
    std::uint32_t magnitude =
        tens < 0 ? 0u - static_cast<std::uint32_t>(tens) : static_cast<std::uint32_t>(tens);
    char digits[10];
    char* start = std::end(digits);
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    out = std::copy(start, std::end(digits), out);
    *out++ = '0';
    return out;
}

// Writes what follows the macro name at `out`; returns its end.
char* WriteTail(char* out, std::int32_t speed, std::int32_t steps) {
    *out++ = '(';
    out = WriteRoundedSpeed(out, speed);
    out = std::copy_n("), ", 3, out);
    out = WriteStepCount(out, steps);
    return std::copy_n("},", 2, out);
}

// "(" 11 characters "), " 10 "},"
constexpr std::size_t kTailSize = 27;

} // namespace

std::int64_t RoundSpeedToTens(std::int32_t speed) {
    return std::int64_t{RoundedTens(speed)} * 10;
}

void FormatSpeedTableLine(std::string& line, std::string_view macroName, std::int32_t speed,
                          std::int32_t steps) {
    char tail[kTailSize];
    line.assign(1, '{');
    line.append(macroName);
    line.append(tail, WriteTail(tail, speed, steps));
}

TSpeedTableLines::TSpeedTableLines(std::string_view macroName)
    : buffer_(std::string(1, '{').append(macroName)), headSize_(buffer_.size()) {
    buffer_.resize(headSize_ + kTailSize);
}

std::string_view TSpeedTableLines::Line(std::int32_t speed, std::int32_t steps) {
    const char* end = WriteTail(buffer_.data() + headSize_, speed, steps);
    return {buffer_.data(), static_cast<std::size_t>(end - buffer_.data())};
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
