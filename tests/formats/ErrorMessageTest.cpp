/*
 * Runs formats::WithClosingFullStop over a table of messages and compares the returned text with
 * the expected one, naming the message on a mismatch.
 */
#include "formats/ErrorMessage.h"

#include <gtest/gtest.h>

namespace {

// The boundary is the character code: '-' lies just below '.' and '/' just above it, so "slash/"
// gains a stop while a closing quote or space keeps the text as it is.
TEST(WithClosingFullStop, AppendsAFullStopUnlessTheLastCharacterIsAtMostFullStop) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"RichEdit line insertion error", "RichEdit line insertion error."},
        {"", ""},
        {"ends in a space ", "ends in a space "},
        {"done.", "done."},
        {"quoted '", "quoted '"},
        {"quoted \"", "quoted \""},
        {"!#$%&()*+,-", "!#$%&()*+,-"},
        {"slash/", "slash/."},
        {"digit 0", "digit 0."},
        {"中文", "中文."},
        {"完整！", "完整！."},
        {"\x80", "\x80"}, // a stray continuation byte has no first byte to test
    };
    for (const auto& c : cases)
        EXPECT_EQ(formats::WithClosingFullStop(c.message), c.shown) << c.message;
}

} // namespace
