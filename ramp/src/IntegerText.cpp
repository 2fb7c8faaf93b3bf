/*
 * Reads a signed 32-bit integer from decimal or hexadecimal text. ReadIntegerText takes off the
 * sign, lets StartsHex choose the base, gathers an unsigned magnitude and applies the sign last; a
 * stray character, a missing digit or a value out of range gives nothing. ParseIntegerText does
 * the same reading but throws NotInteger with the text instead.
 */
#include "ramp/IntegerText.h"

#include "ramp/RampTypes.h"

#include <string>

namespace ramp {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Runs after the sign is removed, so "-0x10" is -16. prefixLength is set only when the result is
// true.
bool StartsHex(std::string_view digits, std::size_t& prefixLength) {
    if (digits.starts_with('$') || digits.starts_with('x') || digits.starts_with('X')) {
        prefixLength = 1;
        return true;
    }
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        prefixLength = 2;
        return true;
    }
    return false;
}

} // namespace

std::optional<std::int32_t> ReadIntegerText(std::string_view text) {
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.remove_prefix(1);

    std::uint32_t magnitude = 0;
    std::size_t prefixLength = 0;
    if (StartsHex(digits, prefixLength)) {
        digits.remove_prefix(prefixLength);
        if (digits.empty())
            return std::nullopt;
        // Counts digits from the first non-zero one: "$000000001" is 1, but a ninth significant
        // digit would push bits out of the magnitude. Eight digits may fill all 32 bits, so
        // "$FFFFFFFF" reads as -1.
        int significant = 0;
        for (const char c : digits) {
            const int value = HexDigit(c);
            if (value < 0)
                return std::nullopt;
            if (significant > 0 || value != 0)
                ++significant;
            if (significant > 8)
                return std::nullopt;
            magnitude = magnitude << 4 | static_cast<std::uint32_t>(value);
        }
    } else {
        if (digits.empty())
            return std::nullopt;
        // The negative side reaches one further: "-2147483648" reads, "2147483648" does not.
        // Testing after each digit keeps value far from overflowing 64 bits.
        const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
        std::uint64_t value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
            if (value > limit)
                return std::nullopt;
        }
        magnitude = static_cast<std::uint32_t>(value);
    }
    // Unsigned negation wraps, so "-$80000000" stays -2147483648 without overflow.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::int32_t ParseIntegerText(std::string_view text) {
    if (const std::optional<std::int32_t> value = ReadIntegerText(text))
        return *value;
    throw ERampError(ERampError::TKind::NotInteger, std::string(text));
}

} // namespace ramp
