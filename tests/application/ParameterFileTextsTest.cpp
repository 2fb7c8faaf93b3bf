// A parameter file's texts as a face's entries take them.
#include "application/ParameterFileTexts.h"

#include "application/ParameterFileWording.h"

#include <gtest/gtest.h>

namespace {

using application::TEntryTexts;

// The keys that EntryTextsOf may hand over to the window; a text in the file under any other key
// is passed over.
constexpr std::string_view kWindowEntries[] = {"holding",    "detent",        "step-angle",
                                               "frequency",  "time-constant", "plateaus",
                                               "microsteps", "macro"};

// The second member is the file's error, so this is a file that read without one.
formats::TParameterFile File(std::vector<std::pair<std::string_view, std::string>> texts) {
    return {std::move(texts), std::nullopt};
}

TEST(ParameterFileTexts, RealTextsReadInTheFacesSeparatorAsTheyReadInTheFiles) {
    // The file writes its reals with a comma and says so in its own entry, while the face asked
    // below reads them with a point. "plateaus" holds a comma as well, to show that the text of an
    // integer is not converted.
    const formats::TParameterFile file = File({{"holding", "1,5"},
                                               {"step-angle", "1.8"},
                                               {"plateaus", "1,5"},
                                               {"timer-clock", "1,6e7"},
                                               {"decimal-separator", ","}});
    const auto texts = application::EntryTextsOf(file, kWindowEntries, U'.');
    // Checked before std::get, which would throw if the file had been refused.
    ASSERT_TRUE(std::holds_alternative<TEntryTexts>(texts));
    // The separators trade places in reals only (and "1.8" did not read in the file: nor now);
    // the window has no entry for the clock or the separator.
    EXPECT_EQ(std::get<TEntryTexts>(texts),
              (TEntryTexts{{"holding", "1.5"}, {"step-angle", "1,8"}, {"plateaus", "1,5"}}));
    // A face with an entry for the separator takes the texts as they are.
    constexpr std::string_view kEverything[] = {"holding", "step-angle", "plateaus", "timer-clock",
                                                "decimal-separator"};
    // No separator is passed, because the file's own goes along as an entry. Converting the
    // figures as well would leave them at odds with it.
    EXPECT_EQ(std::get<TEntryTexts>(application::EntryTextsOf(file, kEverything, std::nullopt)),
              file.Texts);
}

TEST(ParameterFileTexts, ALineBreakNoEntryHoldsIsRefused) {
    // In UTF-8 the last three are sequences of two or three bytes, so looking for single control
    // characters would not find them.
    for (const std::string lineBreak : {"\r", "\n", "\u0085", "\u2028", "\u2029"}) {
        SCOPED_TRACE(lineBreak);
        const auto texts =
            application::EntryTextsOf(File({{"macro", "M" + lineBreak}}), kWindowEntries, U'.');
        ASSERT_TRUE(std::holds_alternative<application::TFileRefusal>(texts));
        // The refusal names the entry at fault, so that a face can say which text it could not
        // take.
        EXPECT_EQ(std::get<application::TFileRefusal>(texts).LineBreakKey, "macro");
    }
    // One the face takes no entry for is left alone.
    const auto ignored =
        application::EntryTextsOf(File({{"timer-clock", "1\n"}}), kWindowEntries, U'.');
    // The line break here does no harm, since the text that holds it never reaches an entry.
    EXPECT_TRUE(std::holds_alternative<TEntryTexts>(ignored));
}

} // namespace

namespace {

TEST(ParameterFileWording, SaysWhyAFileDoesNotReadInEitherLanguage) {
    using application::TLanguage;
    const struct {
        const char* bytes;
        const char* chinese;
        const char* english;
    } cases[] = {
        {R"({"holding":"50","torque":"2"})", "未知的参数名“torque”", "unknown parameter “torque”"},
        {"{\n\"holding\": \"50\" \"M\"}",
         "不是 JSON 文档：第 2 行第 17 列：读取对象时遇到了意外的字符串，这里应为“,”或“}”",
         "not JSON at line 2, column 17: found a string while reading an object, where “,” or “}” "
         "should be"},
        {R"({"holding":50})", "参数“holding”的值不是字符串",
         "the value of “holding” is not a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // A document that does not read comes back as a file with its Error set, which is worded
        // separately for each language.
        const formats::TParameterFile file = formats::ParseParameterDocument(c.bytes);
        ASSERT_TRUE(file.Error);
        EXPECT_EQ(application::ParameterFileErrorText(*file.Error, TLanguage::Chinese), c.chinese);
        EXPECT_EQ(application::ParameterFileErrorText(*file.Error, TLanguage::English), c.english);
    }
    // A file that cannot be opened reports through the same Error member as one that does not
    // parse, so one function words both.
    const formats::TParameterFile missing = formats::ReadParameterFile("/no/such/motor.json");
    ASSERT_TRUE(missing.Error);
    EXPECT_EQ(application::ParameterFileErrorText(*missing.Error, TLanguage::English),
              "the file does not exist");
}

} // namespace
