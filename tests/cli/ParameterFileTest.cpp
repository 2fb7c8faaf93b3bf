// Parameter files: what the documents record of their inputs, and reading it back.
#include "formats/ParameterFile.h"

#include "cli/ParameterFileText.h"
#include "formats/DocumentParameters.h"
#include "formats/OutputFormats.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using TTexts = std::vector<std::pair<std::string, std::string>>;

ramp::TRampParams WorkedExample() {
    return {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
}

std::string Json(const ramp::TRampParams& params, char32_t separator,
                 const formats::TTableOptions& options = {}) {
    std::string text;
    formats::WriteRampDocument(*formats::FindOutputFormat("json"), params, separator, options,
                               [&](std::string_view bytes) { text += bytes; });
    return text;
}

// The message the command line prints after the file's name, or the texts read.
std::string Outcome(const formats::TParameterFile& file) {
    if (file.Error)
        return cli::ParameterFileText(*file.Error);
    std::string texts;
    for (const auto& [key, value] : file.Texts)
        texts.append(key).append("=").append(value).append(";");
    return texts;
}

std::string Parsed(std::string_view bytes) {
    return Outcome(formats::ParseParameterDocument(bytes));
}

formats::TTableOptions FirmwareOptions() {
    formats::TTableOptions options;
    options.Timer = formats::TTimer{16e6, "1,6e7", 16};
    options.DecelTimeConstant = "0,05";
    return options;
}

TEST(DocumentParameters, JsonOpensWithWhatMadeIt) {
    EXPECT_TRUE(Json(WorkedExample(), U'.')
                    .starts_with("{\"parameters\":{\n"
                                 "\"holding\":\"50\",\n"
                                 "\"detent\":\"2\",\n"
                                 "\"step-angle\":\"1.8\",\n"
                                 "\"frequency\":\"2500\",\n"
                                 "\"time-constant\":\"0.1\",\n"
                                 "\"plateaus\":\"10\",\n"
                                 "\"microsteps\":\"8\",\n"
                                 "\"macro\":\"M\",\n"
                                 "\"decimal-separator\":\".\"\n"
                                 "},\"plateaus\":[\n"));
    // The firmware options as given; the prescaler as read. The braking table's plateau count
    // follows the acceleration's unless it was given.
    const std::string firmware = Json(WorkedExample(), U',', FirmwareOptions());
    EXPECT_NE(firmware.find("\"macro\":\"M\",\n"
                            "\"decimal-separator\":\",\",\n"
                            "\"timer-clock\":\"1,6e7\",\n"
                            "\"prescaler\":\"16\",\n"
                            "\"decel-time-constant\":\"0,05\"\n"
                            "},\"plateaus\":["),
              std::string::npos)
        << firmware;
    formats::TTableOptions counted = FirmwareOptions();
    counted.DecelPlateaus = "$4";
    EXPECT_NE(Json(WorkedExample(), U',', counted)
                  .find("\"decel-time-constant\":\"0,05\",\n\"decel-plateaus\":\"$4\"\n},"),
              std::string::npos);
}

TEST(DocumentParameters, AParameterFileIsTheObjectJsonHolds) {
    for (const formats::TTableOptions& options : {formats::TTableOptions{}, FirmwareOptions()}) {
        const std::string json = Json(WorkedExample(), U'\u066B', options);
        const std::size_t start = std::string_view("{\"parameters\":").size();
        const std::string object = json.substr(start, json.find(",\"plateaus\":[") - start);
        EXPECT_EQ(formats::ParametersDocument(WorkedExample(), U'\u066B', options), object + "\n");
    }
}

TEST(DocumentParameters, TheCCommentListsWhatJsonRecords) {
    formats::TTableOptions options = FirmwareOptions();
    options.DecelPlateaus = "4";
    options.CheckWidth = 16;
    std::string comment;
    formats::WriteRampDocument(*formats::FindOutputFormat("c-ticks"), WorkedExample(), U',',
                               options, [&](std::string_view bytes) { comment += bytes; });
    comment.resize(comment.find(" */\n"));
    const formats::TParameterFile recorded =
        formats::ParseParameterDocument(Json(WorkedExample(), U',', options));
    ASSERT_FALSE(recorded.Error);
    ASSERT_EQ(recorded.Texts.size(), formats::ParameterKeys().size());
    std::size_t lines = 0;
    for (std::size_t at = comment.find("\n *   "); at != std::string::npos;
         at = comment.find("\n *   ", at + 1))
        ++lines;
    EXPECT_EQ(lines, recorded.Texts.size()) << comment;
    for (const auto& [key, value] : recorded.Texts) {
        const bool asRead = key == "prescaler" || key == "check-width";
        const std::string shown = asRead ? " " + value + "\n" : "\"" + value + "\"\n";
        EXPECT_NE(comment.find(shown), std::string::npos) << key << " in " << comment;
    }
}

TEST(ParameterFile, ReadsBackWhatAJsonOutputRecorded) {
    formats::TTableOptions options = FirmwareOptions();
    options.DecelPlateaus = "4";
    EXPECT_EQ(Parsed(Json(WorkedExample(), U',', options)),
              "holding=50;detent=2;step-angle=1.8;frequency=2500;time-constant=0.1;plateaus=10;"
              "microsteps=8;macro=M;decimal-separator=,;timer-clock=1,6e7;prescaler=16;"
              "decel-time-constant=0,05;decel-plateaus=4;");
}

TEST(ParameterFile, TextsComeBackExactlyAsTheyWereGiven) {
    const ramp::TRampParams cases[] = {
        {" 50 ", "\t2", "1\u066B8", "", "0.1e0", "$A", "0x08", "A\"B\\C/D"},
        {"1\n2", "\r", "\u2028", "\u0085", "\x1b[2J", "请填写", "\xF0\x9F\x98\x80", "*/"},
    };
    for (const ramp::TRampParams& params : cases) {
        const formats::TParameterFile file =
            formats::ParseParameterDocument(formats::ParametersDocument(params, U'\u066B'));
        ASSERT_FALSE(file.Error) << cli::ParameterFileText(*file.Error);
        const std::vector<formats::TRecordedParameter> recorded =
            formats::RecordedParameters(params, U'\u066B', {});
        ASSERT_EQ(file.Texts.size(), recorded.size());
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(file.Texts[i].first, recorded[i].Key);
            EXPECT_EQ(file.Texts[i].second, recorded[i].Value) << recorded[i].Key;
        }
    }
}

TEST(ParameterFile, ReadsTheKeysAFileGivesInAnyOrder) {
    const struct {
        std::string document;
        const char* texts;
    } cases[] = {
        {R"({"step-angle":"0.9","holding":"50","detent":"2"})",
         "step-angle=0.9;holding=50;detent=2;"},
        {"{}", ""},
        {R"({"parameters":{}})", ""},
        // Only the parameters matter in a document that has them, wherever they stand.
        {R"({"name":"motor 7","parameters":{"macro":"X"}})", "macro=X;"},
        {"\xEF\xBB\xBF{\"plateaus\":\"3\"}", "plateaus=3;"}, // a byte-order mark
        // What follows the parameters is not read.
        {R"({"parameters":{"plateaus":"4"},"plateaus":[{"plateau":1,)", "plateaus=4;"},
        {"{\"parameters\":{\"frequency\":\"1e3\"}} \xFF not JSON", "frequency=1e3;"},
        // Nor what follows a document that is the parameters itself: a NUL as any other byte.
        {"{\"holding\":\"1\"} x", "holding=1;"},
        {std::string("{\"holding\":\"1\"}\0", 16), "holding=1;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.document), c.texts) << c.document;
}

TEST(ParameterFile, EachFaultHasItsMessage) {
    const std::string keys = " (holding, detent, step-angle, frequency, time-constant, plateaus, "
                             "microsteps, macro, decimal-separator, timer-clock, prescaler, "
                             "decel-time-constant, decel-plateaus, check-width)";
    const std::string badSeparator = "the decimal separator must be one printable character "
                                     "other than a digit, a sign or an exponent letter, not ";
    const struct {
        std::string document;
        std::string message;
    } cases[] = {
        {"", "not JSON at line 1, column 1: syntax error while parsing value - unexpected end of "
             "input; expected '[', '{', or a literal"},
        // Columns count characters: é is one, in two bytes.
        {"{\n  \"holding\": \"50\",\n  \"détente\": tru\n}",
         "not JSON at line 3, column 17: syntax error while parsing value - invalid literal"},
        {"{\xC3\xA9}", "not JSON at line 1, column 2: syntax error while parsing object key - "
                       "invalid literal; expected string literal"},
        {"{\n\"macro\":\"A\xFF\"}", "not UTF-8 text at line 2, column 11"},
        {"{\"macro\":\"\xED\xA0\x80\"}", "not UTF-8 text at line 1, column 11"},  // a surrogate
        {std::string("\xFF\xFE{\0}\0", 6), "not UTF-8 text at line 1, column 1"}, // UTF-16
        {"[1]", "not a JSON object"},
        {"\"holding\"", "not a JSON object"},
        {R"({"parameters":["holding","50"]})", "\"parameters\" is not a JSON object"},
        {R"({"parameters":null})", "\"parameters\" is not a JSON object"},
        {R"({"plateaus":[],"warnings":[],"hint":null,"error":null})",
         "a ramp document without \"parameters\""},
        {R"({"holding":50})", "the value of 'holding' is not a string"},
        {R"({"parameters":{"macro":null}})", "the value of 'macro' is not a string"},
        {R"({"parameters":{"plateaus":["10"]}})", "the value of 'plateaus' is not a string"},
        {R"({"parameters":{"frequency":{"Hz":"1"}}})", "the value of 'frequency' is not a string"},
        {R"({"detent":"1","detent":"2"})", "'detent' is given twice"},
        {R"({"speed":"1"})", "unknown key 'speed'" + keys},
        {R"({"format":"c"})", "unknown key 'format'" + keys},
        {"{\"" + std::string(100, 'k') + "\":\"1\"}",
         "unknown key '" + std::string(40, 'k') + "…'" + keys},
        {R"({"parameters":{"holding":"5","step":"1"}})", "unknown key 'step'" + keys},
        {R"({"macro":"A\u0000B"})", "the value of 'macro' holds a NUL character"},
        {R"({"decimal-separator":"::"})", badSeparator + "'::'"},
        {R"({"decimal-separator":""})", badSeparator + "''"},
        {R"({"decimal-separator":"e"})", badSeparator + "'e'"},
        {R"({"decimal-separator":" "})", badSeparator + "' '"},
        {R"({"decimal-separator":"7"})", badSeparator + "'7'"},
        // Line breaks are no separators: NEL, U+2028.
        {R"({"decimal-separator":"\u0085"})", badSeparator + "'\u0085'"},
        {R"({"decimal-separator":"\u2028"})", badSeparator + "'\u2028'"},
        // Nor are characters that show nothing.
        {R"({"decimal-separator":"\u200B"})", badSeparator + "'\u200B'"},
        {R"({"decimal-separator":"\u00A0"})", badSeparator + "'\u00A0'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.document), c.message) << c.document;
}

TEST(ParameterFile, DeepNestingIsNoThreat) {
    const std::size_t depth = 1'000'000;
    EXPECT_EQ(Parsed(std::string(depth, '[') + std::string(depth, ']')), "not a JSON object");
    EXPECT_EQ(Parsed("{\"plateaus\":" + std::string(depth, '[') + std::string(depth, ']') + "}"),
              "a ramp document without \"parameters\"");
    EXPECT_EQ(Parsed("{\"parameters\":{\"holding\":\"5\"},\"x\":" + std::string(depth, '[')),
              "holding=5;");
}

TEST(ParameterFile, SeparatorsADocumentMayName) {
    for (const char* usable : {".", ",", "\u066B", "'", "_"})
        EXPECT_TRUE(formats::UsableDecimalSeparator(usable)) << usable;
    for (const char* unusable :
         {"", "::", "0", "9", "+", "-", "e", "E", " ", "\t", "\x7F", "\xFF", "\xC3",
          // As the environment's: no blank, invisible character or noncharacter either.
          "\u00A0", "\u3000", "\u200B", "\uFEFF", "\u202E", "\uFFFE"})
        EXPECT_FALSE(formats::UsableDecimalSeparator(unusable)) << unusable;
}

class ParameterFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder for each test: CTest runs them side by side.
        folder_ = std::filesystem::path(TARVIK_TEST_TMP) / "parameter-files" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Read(const std::string& path) { return Outcome(formats::ReadParameterFile(path)); }
    std::filesystem::path folder_;
};

TEST_F(ParameterFileOnDisk, SaysWhyAFileDoesNotRead) {
    EXPECT_EQ(Read((folder_ / "missing.json").string()), "No such file or directory");
    EXPECT_EQ(Read(folder_.string()), "Is a directory");
    EXPECT_EQ(Read(Write("motor.json", R"({"holding":"50","detent":"2"})")),
              "holding=50;detent=2;");
}

TEST_F(ParameterFileOnDisk, ReadsNoFurtherThanItsLimit) {
    const std::size_t limit = formats::kMaxParameterFileBytes;
    // A long JSON output has its parameters first.
    std::string output = R"({"parameters":{"plateaus":"1000000"},"plateaus":[)";
    while (output.size() <= 2 * limit)
        output += "\n{\"plateau\":1,\"speed\":3632,\"steps\":55,\"line\":\"{M(3630), 0x37},\"},";
    EXPECT_EQ(Read(Write("long.json", output)), "plateaus=1000000;");
    // Parameters that have not ended by the limit are not read.
    const std::string late = "{\"holding\":\"" + std::string(limit, '5') + "\"}";
    EXPECT_EQ(Read(Write("late.json", late)), "its parameters do not end within its first 4 MiB");
    const std::string full = "{\"holding\":\"" + std::string(limit - 14, '5') + "\"}";
    ASSERT_EQ(full.size(), limit);
    EXPECT_EQ(Read(Write("full.json", full)), "holding=" + std::string(limit - 14, '5') + ";");
    // A fault before the limit is the fault, however long the file.
    EXPECT_EQ(Read(Write("picture.json", "\x89PNG" + std::string(2 * limit, '\0'))),
              "not UTF-8 text at line 1, column 1");
}

} // namespace
