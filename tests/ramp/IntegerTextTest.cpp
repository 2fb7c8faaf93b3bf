/*
 * Fixes which texts read as a signed 32-bit integer and which fail. Both tests feed a table to
 * ParseIntegerText: the first compares values, the second needs an ERampError whose message quotes
 * the input unchanged, so that even %s%n comes back as typed.
 */
#include "ramp/IntegerText.h"

#include "ramp/RampTypes.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ramp::ParseIntegerText;

TEST(ParseIntegerText, ReadsDecimalAndHexadecimalForms) {
    // Decimal text must lie within the signed range, but hexadecimal may fill all 32 bits and is
    // taken as two's complement: $FFFFFFFF is -1, and a minus sign before it gives 1. Leading
    // zeros do not count towards the 32 bits.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"8", 8},
        {"+8", 8},
        {"-10", -10},
        {"-0", 0},
        {"0008", 8},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"x1f", 31},
        {"X1F", 31},
        {"0x1F", 31},
        {"0Xff", 255},
        {"$0", 0},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483647 - 1},
        {"$000000007FFFFFFF", 2147483647},
        {"-$10", -16},
        {"+0x10", 16},
        {"-$80000000", -2147483647 - 1},
        {"-$FFFFFFFF", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseIntegerText(c.text), c.value) << c.text;
}

TEST(ParseIntegerText, RejectsEveryOtherFormWithTheTextInTheMessage) {
    const char* const cases[] = {
        "",
        "-",
        "+",
        "$",
        "0x",
        "-0x",
        "8.0",
        "8 ",
        "8e1",
        "1,000",
        "2147483648",
        "-2147483649",
        "99999999999999999999",
        "$100000000",
        "0x1G",
        "0x 1",
        "$-1",
        "--1",
        "0b1",
        "08h",
        "\xef\xbc\x98",
        "%s%n",
    };
    for (const char* text : cases) {
        try {
            ParseIntegerText(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ramp::ERampError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
