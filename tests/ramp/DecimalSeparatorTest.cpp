/*
 * Checks how a locale's separator text becomes one character, and that the UTF-8 helpers agree
 * with each other.
 */
#include "ramp/DecimalSeparator.h"

#include "ramp/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Text that is empty, malformed or longer than one code point gives '.'; multi-byte characters
// count as one.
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

TEST(Utf8, EncodesWhatItDecodes) {
    // Includes both sides of each change in encoded length, such as U+07FF (two bytes) and U+0800
    // (three).
    for (const char32_t c : {U'\0', U'.', U'\x7F', U'\x80', U'\u066B', U'\u07FF', U'\u0800',
                             U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string encoded;
        ramp::AppendUtf8(encoded, c);
        EXPECT_EQ(ramp::Utf8SequenceLength(encoded), encoded.size()) << static_cast<int>(c);
        EXPECT_EQ(ramp::SingleCodePoint(encoded), c);
    }
}

} // namespace
