/*
 * Pins the wording of each fault listed and the rule for the full stop added when it is shown.
 * Each row of the first table goes into a fault, whose message, kind and text must match, and then
 * through ShownMessage, which must agree with WithClosingFullStop on the same message. The second
 * table therefore settles the punctuation for both.
 */
#include "ramp/FaultMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(FaultMessage, EachKindHasItsMessageAndTheFaultKeepsItsText) {
    using TKind = ramp::ERampError::TKind;
    const struct {
        TKind kind;
        std::string text;
        std::string message;
    } cases[] = {
        {TKind::InvalidOperation, "", "Invalid floating point operation"},
        {TKind::DivisionByZero, "", "Floating point division by zero"},
        {TKind::Overflow, "", "Floating point overflow"},
        {TKind::NotReal, "1,8", "'1,8' is not a valid floating point value"},
        {TKind::NotReal, "", "'' is not a valid floating point value"},
        {TKind::NotInteger, "8.0", "'8.0' is not a valid integer value"},
        {TKind::Refused, "RichEdit line insertion error", "RichEdit line insertion error"},
    };
    for (const auto& c : cases) {
        const ramp::ERampError fault(c.kind, c.text);
        EXPECT_EQ(fault.what(), c.message);
        EXPECT_EQ(fault.Kind(), c.kind);
        EXPECT_EQ(fault.Text(), c.text);
        EXPECT_EQ(ramp::ShownMessage(fault), ramp::WithClosingFullStop(c.message));
    }
}

TEST(WithClosingFullStop, AppendsAFullStopUnlessTheLastCharacterIsAtMostFullStop) {
    // The limit is the character code: '-' is 0x2D and '.' is 0x2E, so both stay as they are,
    // while '/' is 0x2F and gets a full stop. The last character counts as a whole UTF-8
    // character, so the wide '！' ranks above '.' and gets one too.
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
        EXPECT_EQ(ramp::WithClosingFullStop(c.message), c.shown) << c.message;
}

} // namespace
