/*
 * Fixes the grammar, rounding and range of reading a real number into the extended format.
 * Accepted texts are compared with values built from integers, quotients or explicit bits, refused
 * ones with the message that quotes them. The decimal separator is an argument, so the same text
 * can pass with one separator and fail with another.
 */
#include "RealText.h"

#include "ExtendedValues.h"
#include "ramp/RampTypes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using extended_values::Scaled;
using ramp::ParseRealText;
using ramp::checked::Div;
using ramp::checked::Extended;
using ramp::checked::Mul;

struct Accepted {
    const char* text;
    Extended value;
    char32_t separator = '.';
};

TEST(ParseRealText, ReadsEveryAcceptedFormCorrectlyRounded) {
    // Digits may be missing on either side of the separator, or on both, and after the e, where
    // they count as zero. The value for 1e-4940 is denormal: its exponent -16411 is 29 below the
    // smallest normal one, so at least the 29 lowest bits are clear.
    const Accepted cases[] = {
        {"0", 0.0},
        {"1.8", Div(18, 10)},
        {"0.1", Div(1, 10)},
        {"+2500", 2500},
        {"-0.5", -0.5},
        {".", 0.0},
        {".5", 0.5},
        {"1.", 1},
        {"-.", -0.0},
        {"007", 7},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"25e-1", 2.5},
        {"1e", 1},
        {"1e-", 1},
        {"+.e+", 0.0},
        {"1e0004", 1e4},
        {"0e4999", 0.0},
        {"1e400", Scaled(0xDA763FC8CB9FF9E6, 1328)},
        {"1e-4999", 0.0},
        {"1e-4940", Scaled(0xCC64F1CC40000000, -16411)}, // denormal
        {"1234567890123456789", std::int64_t{1234567890123456789}},
        {"0.1234567890123456789e27", Mul(std::int64_t{1234567890123456789}, 1e8)},
        {"3.1415926535897932384626433832795", ramp::checked::kPi},
        {"1,5", 1.5, ','},
        {",", 0.0, ','},
        {"1\u066B5", 1.5, U'\u066B'},
        {"-\u066Be1", -0.0, U'\u066B'},
    };
    for (const auto& c : cases) {
        const Extended value = ParseRealText(c.text, c.separator);
        EXPECT_EQ(value, c.value) << c.text;
        // The values 0 and -0 compare equal, so the sign needs its own check, as for the text -.
        // which gives -0.
        EXPECT_EQ(ramp::checked::SignBit(value), ramp::checked::SignBit(c.value)) << c.text;
    }
}

TEST(ParseRealText, RejectsEveryOtherFormWithTheTextInTheMessage) {
    // An exponent of 5000 is refused even with a zero in front, while 4999 passes there and fails
    // for 1e4999 because the value is too large. U+066B is the bytes D9 AB: a lone D9 is refused,
    // and so is U+066C, which shares that first byte.
    const struct {
        const char* text;
        char32_t separator = '.';
    } cases[] = {
        {""},
        {"-"},
        {"+"},
        {"e5"},
        {"-e5"},
        {"1 e5"},
        {"- 1"},
        {"1.5.2"},
        {"1,000"},
        {"1.5", ','},
        {"++1"},
        {"1e5000"},
        {"1e-5000"},
        {"0e05000"},
        {"1e4999"},
        {"1e4933"},
        {"inf"},
        {"NaN"},
        {"0x10"},
        {"$10"},
        {"1d"},
        {"1e5.0"},
        {"1e+-5"},
        {"\xef\xbc\x91"},
        {"1\u066B5"},
        {"1\xD9", U'\u066B'},
        {"1.5", U'\u066B'},
        {"1\u066C5", U'\u066B'},
    };
    for (const auto& c : cases) {
        try {
            ParseRealText(c.text, c.separator);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const ramp::ERampError& e) {
            EXPECT_EQ(e.what(),
                      "'" + std::string(c.text) + "' is not a valid floating point value");
        }
    }
}

TEST(ParseRealText, LargestValuesOfTheExtendedRangeStillRead) {
    EXPECT_EQ(ParseRealText("1.18e4932", '.'), Scaled(0xFDE7F18A68067525, 16383));
    // The digits make about 1.19e4931, a tenth of 2^16384, or 1.6 × 2^16380; 1.6 in binary is the
    // repeating pattern 0xCCCC.
    EXPECT_EQ(ParseRealText("1189731495357231765e4913", '.'), Scaled(0xCCCCCCCCCCCCCCCC, 16380));
}

TEST(ParseRealText, MessageKeepsPercentSignsLiterally) {
    try {
        ParseRealText("%s%n%x", '.');
        FAIL();
    } catch (const ramp::ERampError& e) {
        // The text must reach the message as data and not as a format string, or the percent signs
        // would be interpreted.
        EXPECT_STREQ(e.what(), "'%s%n%x' is not a valid floating point value");
    }
}

} // namespace
