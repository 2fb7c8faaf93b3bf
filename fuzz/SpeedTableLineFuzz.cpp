// Every line reads back as the values it was made from.
#include "ramp/SpeedTableLine.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

// The first four bytes become the speed, the next four the steps, and the rest the macro name,
// which may be empty or hold any bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8)
        return 0;
    std::int32_t speed, steps;
    std::memcpy(&speed, data, 4);
    std::memcpy(&steps, data + 4, 4);
    const std::string_view macro(reinterpret_cast<const char*>(data + 8), size - 8);
    const std::string line = ramp::FormatSpeedTableLine(macro, speed, steps);

    // The head is skipped by its length, not searched for, so parentheses or digits inside the
    // macro cannot mislead the parsing.
    const std::string head = "{" + std::string(macro) + "(";
    if (!line.starts_with(head) || !line.ends_with("},"))
        std::abort();
    std::string_view rest = std::string_view(line).substr(head.size());
    // Held in 64 bits because rounding can leave the 32-bit range: 2147483647 goes to 2147483650.
    std::int64_t rounded = 0;
    auto read = std::from_chars(rest.data(), rest.data() + rest.size(), rounded);
    if (read.ec != std::errc{} || rounded % 10 != 0 || std::llabs(rounded - speed) > 5 ||
        rounded != ramp::RoundSpeedToTens(speed))
        std::abort();
    rest.remove_prefix(static_cast<std::size_t>(read.ptr - rest.data()));
    if (!rest.starts_with("), 0x"))
        std::abort();
    rest.remove_prefix(5);
    // Leaves off the closing "}," so that only the digits remain.
    const std::string_view hex = rest.substr(0, rest.size() - 2);
    std::uint32_t pattern = 0;
    read = std::from_chars(hex.data(), hex.data() + hex.size(), pattern, 16);
    // The digits are upper case and zero-padded to two places only: 10 must read 0A, 256 must read
    // 100, and -1 must read FFFFFFFF.
    if (read.ec != std::errc{} || read.ptr != hex.data() + hex.size() || hex.size() < 2 ||
        pattern != static_cast<std::uint32_t>(steps) ||
        hex.find_first_of("abcdef") != std::string_view::npos || (hex.size() > 2 && hex[0] == '0'))
        std::abort();
    return 0;
}
