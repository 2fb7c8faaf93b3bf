/*
 * Tests how a locale's text becomes a decimal separator, and the UTF-8 helpers used to check it.
 * SeparatorFromLocaleText gives a point for text it cannot use, whereas UsableDecimalSeparator
 * gives an empty optional, so the two are checked side by side.
 */
#include "ramp/DecimalSeparator.h"

#include "ramp/Utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Anything other than exactly one well-formed character gives the point, even when the first
// character alone would do, as in an Arabic separator followed by a comma.
TEST(SeparatorFromLocaleText, TakesTheOneCharacterOrFallsBackToPoint) {
    const struct {
        const char* text;
        char32_t separator;
    } cases[] = {
        {".", U'.'},
        {",", U','},
        {"'", U'\''},
        {"\xD9\xAB", U'\u066B'}, // Arabic decimal separator (ps_AF)
        {"\xE2\x8E\x96", U'\u2396'},
        {"", U'.'},
        {",,", U'.'},
        {"\xD9\xAB,", U'.'},
        {"\xD9", U'.'},     // cut short
        {"\xC0\xAE", U'.'}, // overlong '.'
    };
    for (const auto& c : cases)
        EXPECT_EQ(ramp::SeparatorFromLocaleText(c.text), c.separator) << c.text;
}

TEST(SeparatorFromLocaleText, TakesNoneThatAnEntryCouldNotUse) {
    // What a locale or a regional setting may name: each would make a text ambiguous or its
    // separator impossible to see, so the separator is the point.
    const struct {
        const char* kind;
        std::vector<std::string> texts;
    } unusable[] = {
        {"blank", {" ", "\u00A0", "\u202F", "\u2007", "\u3000", "\u1680"}},
        {"line break", {"\t", "\n", "\u0085", "\u2028"}},
        {"part of a number", {"0", "1", "9", "+", "-", "e", "E"}},
        {"control", {"\x01", "\x7F", "\u0090"}},
        {"invisible",
         {"\u200B", "\u200D", "\u2060", "\uFEFF", "\u00AD", "\u034F", "\u180E", "\uFE0F", "\u3164",
          "\U000E0020", "\U000E0100"}},
        {"bidirectional control", {"\u202E", "\u200F", "\u061C", "\u2066", "\u2069"}},
        {"noncharacter", {"\uFFFE", "\uFFFF", "\uFDD0", "\uFDEF", "\U0001FFFE", "\U0010FFFF"}},
    };
    for (const auto& c : unusable)
        for (const std::string& text : c.texts) {
            EXPECT_EQ(ramp::SeparatorFromLocaleText(text), U'.') << c.kind << " " << text;
            // The point returned above could also be a genuine answer; the empty result shows that
            // the text was refused.
            EXPECT_FALSE(ramp::UsableDecimalSeparator(text)) << c.kind << " " << text;
        }
    // Their neighbours are characters an entry can hold and show.
    for (const char* usable : {",", "\u066B", "\u00B7", "'", "\u2010", "\u2027", "\u2030", "\u2070",
                               "\u3001", "\uFE10", "\uFDF0", "\uFFFD", "\U000E1000"}) {
        // Several of these sit right beside a refused character, such as U+2027 before the line
        // separator U+2028 and U+3001 after the blank U+3000, so a range check reaching one too
        // far fails here.
        const std::optional<char32_t> separator = ramp::SingleCodePoint(usable);
        // Must stop the test, since the separator is dereferenced below.
        ASSERT_TRUE(separator) << usable;
        EXPECT_EQ(ramp::UsableDecimalSeparator(usable), separator) << usable;
        EXPECT_EQ(ramp::SeparatorFromLocaleText(usable), *separator) << usable;
    }
}

// The values straddle the points where the encoding grows: 7F to 80 and 7FF to 800. U+0000 must
// come out as one zero byte, counted by the string's size.
TEST(Utf8, EncodesWhatItDecodes) {
    for (const char32_t c : {U'\0', U'.', U'\x7F', U'\x80', U'\u066B', U'\u07FF', U'\u0800',
                             U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string encoded;
        ramp::AppendUtf8(encoded, c);
        EXPECT_EQ(ramp::Utf8SequenceLength(encoded), encoded.size()) << static_cast<int>(c);
        EXPECT_EQ(ramp::SingleCodePoint(encoded), c);
    }
}

} // namespace
