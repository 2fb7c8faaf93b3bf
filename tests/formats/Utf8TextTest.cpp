#include "formats/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

// U+FFFD in UTF-8. A malformed sequence yields one for each of its bytes, so a three-byte
// surrogate gives three, while a well-formed control such as U+0085 yields one for its two bytes.
constexpr const char* kFffd = "\xEF\xBF\xBD";

TEST(Utf8Text, PrintableKeepsWellFormedTextAndReplacesTheRest) {
    const struct {
        std::string in, out;
        bool printable;
    } cases[] = {
        {"plain 1.8", "plain 1.8", true},
        {"请填写 ｘ", "请填写 ｘ", true},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", true}, // 4-byte sequence
        {"a\tb\n", std::string("a") + kFffd + "b" + kFffd, false},
        {"\x7F", kFffd, false},
        {"\xFF", kFffd, false},
        {"\xC0\xAF", std::string(kFffd) + kFffd, false},                         // overlong '/'
        {"\xED\xA0\x80", std::string(kFffd) + kFffd + kFffd, false},             // surrogate
        {"\xF4\x90\x80\x80", std::string(kFffd) + kFffd + kFffd + kFffd, false}, // > U+10FFFF
        {"\xE4\xB8", std::string(kFffd) + kFffd, false},                         // cut short
        // C1 controls and the line and paragraph separators break lines too.
        {"M\u0085X", std::string("M") + kFffd + "X", false}, // NEL
        {"\u0080\u009F", std::string(kFffd) + kFffd, false},
        {"1\u2028", std::string("1") + kFffd, false},
        {"\u2029", kFffd, false},
        // Bidirectional controls make a line read in another order than it is stored.
        {"M\u202E1", std::string("M") + kFffd + "1", false},
        {"\u061C\u200E\u200F", std::string(kFffd) + kFffd + kFffd, false},
        {"\u202A\u202B\u202C\u202D", std::string(kFffd) + kFffd + kFffd + kFffd, false},
        {"\u2066\u2067\u2068\u2069", std::string(kFffd) + kFffd + kFffd + kFffd, false},
        // Their neighbours are text.
        {"\u00A0\u061B\u200D\u2027\u202F\u2065\u206A", "\u00A0\u061B\u200D\u2027\u202F\u2065\u206A",
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats::Printable(c.in), c.out) << c.in;
        EXPECT_EQ(formats::IsPrintable(c.in), c.printable) << c.in;
    }
}

TEST(Utf8Text, JsonStringEscapesQuotesBackslashesAndControls) {
    std::string out;
    formats::AppendJsonString(
        out, "\"{a\\b}\"\n\x01\xFF中\x7F\u0085\u009F\u00A0\u2028\u2029\u061C\u202E\u2069");
    // Any text is carried, the bidirectional controls escaped as the others.
    EXPECT_EQ(out, std::string("\\\"{a\\\\b}\\\"\\u000a\\u0001") + kFffd +
                       "中\\u007f\\u0085\\u009f\u00A0\\u2028\\u2029\\u061c\\u202e\\u2069");
}

} // namespace
