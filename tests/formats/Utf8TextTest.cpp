#include "formats/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats::Printable(c.in), c.out) << c.in;
        EXPECT_EQ(formats::IsPrintable(c.in), c.printable) << c.in;
    }
}

TEST(Utf8Text, JsonStringEscapesQuotesBackslashesAndControls) {
    std::string out;
    formats::AppendJsonString(out, "\"{a\\b}\"\n\x01\xFF中");
    EXPECT_EQ(out, std::string("\\\"{a\\\\b}\\\"\\u000a\\u0001") + kFffd + "中");
}

} // namespace
