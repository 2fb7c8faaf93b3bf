#include "ramp/DecimalSeparator.h"

#include "ramp/Utf8.h"

#include <algorithm>
#include <iterator>

namespace ramp {

namespace {

struct TRange {
    char32_t First, Last;
};

// Unicode's white space, and the characters that show nothing of their own: the format
// characters and the default-ignorable ones (Unicode 15). The controls are apart.
constexpr TRange kUnseen[] = {
    {0x0020, 0x0020},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x1680, 0x1680},
    {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},
    {0x205F, 0x206F},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
};

bool IsUnseen(char32_t c) {
    const auto after =
        std::upper_bound(std::begin(kUnseen), std::end(kUnseen), c,
                         [](char32_t code, const TRange& range) { return code < range.First; });
    return after != std::begin(kUnseen) && c <= std::prev(after)->Last;
}

// U+FDD0 to U+FDEF and the last two code points of every plane, which are never characters.
bool IsNoncharacter(char32_t c) {
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

} // namespace

bool IsUsableDecimalSeparator(char32_t c) {
    const bool ambiguous =
        (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E';
    return !ambiguous && !IsControlCharacter(c) && !IsUnseen(c) && !IsNoncharacter(c);
}

std::optional<char32_t> UsableDecimalSeparator(std::string_view text) {
    const std::optional<char32_t> separator = SingleCodePoint(text);
    if (!separator || !IsUsableDecimalSeparator(*separator))
        return std::nullopt;
    return separator;
}

char32_t SeparatorFromLocaleText(std::string_view decimalPoint) {
    return UsableDecimalSeparator(decimalPoint).value_or(U'.');
}

} // namespace ramp
