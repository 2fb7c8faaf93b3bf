/*
 * Holds the texts a user sees for ramp faults to exact strings. Most tests are tables of cases run
 * through one loop: a fault is built from its kind plus a text or a refusal, then its what(), its
 * accessors and its shown form are compared. ShortestText is held first to fixed texts and then,
 * where the library's to_chars handles floating point, to the digits to_chars gives for random
 * doubles. The tests share no state and can run in any order.
 */
#include "ramp/FaultMessage.h"

#include "ShortestText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

TEST(FaultMessage, EachKindHasItsMessageAndTheFaultKeepsItsText) {
    using TKind = ramp::ERampError::TKind;
    // The arithmetic kinds have fixed messages, the two reading kinds quote the text inside
    // theirs, and a Refused fault's text is the whole message.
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
        // Compared through WithClosingFullStop rather than with a literal, so the rule for the
        // stop itself is pinned by that function's own test below.
        EXPECT_EQ(ramp::ShownMessage(fault), ramp::WithClosingFullStop(c.message));
    }
}

TEST(FaultMessage, ARefusalNamesItsFigures) {
    using TKind = ramp::ERampError::TKind;
    using std::nullopt;
    // The refusal holds the refused figure, then X, then F. For an acceleration, X and F are given
    // only when it was derived, and the message then shows the formula: with T = 0.1,
    // (3183.0988618379065 - 4000) / 0.1 gives the -8169.01 of the last case.
    const struct {
        TKind kind;
        ramp::TRefusal refusal;
        std::string message;
        std::string braking; // the same figures refused for a braking ramp
    } cases[] = {
        {TKind::StartSpeedOutOfRange,
         {-0.5, nullopt, 2500},
         "Start speed S = -0.5 Hz must be at least 0 and below the running frequency F = 2500 Hz",
         "Stop speed S2 = -0.5 Hz must be at least 0 and below the running frequency F = 2500 Hz"},
        {TKind::StartSpeedOutOfRange,
         {0, nullopt, -1e-7},
         "Start speed S = 0 Hz must be at least 0 and below the running frequency F = -1e-07 Hz",
         "Stop speed S2 = 0 Hz must be at least 0 and below the running frequency F = -1e-07 Hz"},
        {TKind::AccelerationNotPositive,
         {-5000, nullopt, nullopt},
         "Acceleration a = -5000 Hz/s must be above 0",
         "Braking acceleration a2 = -5000 Hz/s must be above 0"},
        {TKind::AccelerationNotPositive,
         {-8169.011381620935, 3183.0988618379065, 4000},
         "Acceleration a = (X - F) / T = -8169.011381620935 Hz/s (limit frequency X = "
         "3183.0988618379065 Hz, running frequency F = 4000 Hz) must be above 0",
         "Braking acceleration a2 = (X - F) / T2 = -8169.011381620935 Hz/s (limit frequency X = "
         "3183.0988618379065 Hz, running frequency F = 4000 Hz) must be above 0"},
    };
    for (const auto& c : cases) {
        const ramp::ERampError fault(c.kind, c.refusal);
        EXPECT_EQ(fault.what(), c.message);
        EXPECT_EQ(fault.Kind(), c.kind);
        EXPECT_EQ(fault.Refusal(), c.refusal);
        // Every message here ends in a letter or a digit, so the stop is expected each time.
        EXPECT_EQ(ramp::ShownMessage(fault), c.message + ".");
        // what() has the wording for starting; the braking wording comes from asking FaultMessage
        // for it with the same kind and figures.
        EXPECT_EQ(ramp::FaultMessage(c.kind, c.refusal, ramp::TRefusedRamp::Braking), c.braking);
    }
}

TEST(ShortestText, GivesTheFewestDigitsThatReadBackLaidOutAsG) {
    // The exponent form starts below 1e-4 and from 1e17 on: 1e16 is still written out, while
    // 1.5e-5 is not. Denormals have fewer bits and so need fewer digits, down to the single digit
    // of 5e-324.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {2500, "2500"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-8169.011381620935, "-8169.011381620935"},
        {1e-4, "0.0001"},
        {1.5e-5, "1.5e-05"},
        {1e16, "10000000000000000"},
        {1.2345678901234568e17, "1.2345678901234568e+17"},
        {1e21, "1e+21"},
        {5e-324, "5e-324"},
        {0x1p-1073, "1e-323"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {0x1p-1060, "8.095e-320"},
        {123456789, "123456789"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ramp::ShortestText(c.value), c.text);
        // -0.0 equals 0.0 in this comparison, so a lost sign of zero shows only in the text
        // compared above.
        EXPECT_EQ(std::strtod(ramp::ShortestText(c.value).c_str(), nullptr), c.value) << c.text;
    }
}

#ifdef __cpp_lib_to_chars
// The significant digits of a number's text: what lies between its sign and its exponent, the
// decimal point and the leading and trailing zeros left out.
std::string SignificantDigits(std::string_view text) {
    std::string digits;
    // Without an 'e' the whole text is taken. A zero is skipped only while no other digit has
    // come: "0.0105" gives "105".
    for (const char c : text.substr(0, text.find('e')))
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
            digits.push_back(c);
    // The two layouts differ in their closing zeros: "10000" and "1e+04" must both come out as
    // "1".
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return digits;
}

TEST(ShortestText, HasTheDigitsOfTheShortestRoundTrip) {
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the values over all exponents, denormals included; about one in 1024
        // is an infinity or a NaN and is skipped.
        const auto value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        char shortest[32];
        const auto end =
            std::to_chars(shortest, std::end(shortest), value, std::chars_format::scientific).ptr;
        const std::string text = ramp::ShortestText(value);
        ASSERT_EQ(SignificantDigits(text), SignificantDigits({shortest, end})) << text;
        // The digits say nothing of sign or exponent; reading the text back checks those.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}
#endif

TEST(WithClosingFullStop, AppendsAFullStopUnlessTheLastCharacterIsAtMostFullStop) {
    // The last character's code is compared with that of '.', 0x2E: '-' (0x2D) and the quotes get
    // no stop, '/' (0x2F) does. The full-width exclamation mark counts as one character far above
    // it, not as its last byte. An empty message stays empty.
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
