/*
 * Checks that trimming removes characters up to 0x20 from both ends, and leaves inner blanks and
 * higher characters alone.
 */
#include "ramp/Trim.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using ramp::TrimBlanks;

TEST(TrimBlanks, StripsSpaceAndControlCharactersAtBothEndsOnly) {
    using namespace std::string_literals;
    // std::string fields, with the s suffix, keep the NULs that a C string would end at.
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {" 8 ", "8"},
        {"\x01\x1f 1 2\x20", "1 2"},
        {"\0 5\0"s, "5"},
        {"\x7f"
         "5",
         "\x7f"
         "5"}, // DEL is above 0x20
        {"\xe3\x80\x80"
         "5",
         "\xe3\x80\x80"
         "5"}, // full-width space stays
        {"!a!", "!a!"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimBlanks(c.in), c.out) << '[' << c.in << ']';
}

} // namespace
