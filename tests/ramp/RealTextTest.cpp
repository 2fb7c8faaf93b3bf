#include "RealText.h"

#include "ramp/RampTypes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using ramp::ParseRealText;

struct Accepted {
    const char* text;
    long double value;
    char32_t separator = '.';
};

TEST(ParseRealText, ReadsEveryAcceptedFormCorrectlyRounded) {
    const Accepted cases[] = {
        {"0", 0.0L},
        {"1.8", 1.8L},
        {"0.1", 0.1L},
        {"+2500", 2500.0L},
        {"-0.5", -0.5L},
        {".", 0.0L},
        {".5", 0.5L},
        {"1.", 1.0L},
        {"-.", -0.0L},
        {"007", 7.0L},
        {"1e3", 1000.0L},
        {"1E+3", 1000.0L},
        {"25e-1", 2.5L},
        {"1e", 1.0L},
        {"1e-", 1.0L},
        {"+.e+", 0.0L},
        {"1e0004", 1e4L},
        {"0e4999", 0.0L},
        {"1e400", 1e400L},
        {"1e-4999", 0.0L},
        {"1e-4940", 1e-4940L}, // denormal
        {"1234567890123456789", 1234567890123456789.0L},
        {"0.1234567890123456789e27", 0.1234567890123456789e27L},
        {"3.1415926535897932384626433832795", 3.1415926535897932384626433832795L},
        {"1,5", 1.5L, ','},
        {",", 0.0L, ','},
        {"1\u066B5", 1.5L, U'\u066B'},
        {"-\u066Be1", -0.0L, U'\u066B'},
    };
    for (const auto& c : cases) {
        const long double value = ParseRealText(c.text, c.separator);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
}

TEST(ParseRealText, RejectsEveryOtherFormWithTheTextInTheMessage) {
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
    EXPECT_EQ(ParseRealText("1.18e4932", '.'), 1.18e4932L);
    EXPECT_EQ(ParseRealText("1189731495357231765e4913", '.'), 1189731495357231765e4913L);
}

TEST(ParseRealText, MessageKeepsPercentSignsLiterally) {
    try {
        ParseRealText("%s%n%x", '.');
        FAIL();
    } catch (const ramp::ERampError& e) {
        EXPECT_STREQ(e.what(), "'%s%n%x' is not a valid floating point value");
    }
}

} // namespace
