// Parameter files: what the documents record of their inputs, and reading it back.
#include "formats/ParameterFile.h"

#include "cli/Messages.h"
#include "formats/DocumentParameters.h"
#include "formats/OutputFormats.h"
#include "ramp/DecimalSeparator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TTexts = std::vector<std::pair<std::string, std::string>>;

// The fields are filled by position, in the order holding, detent, step-angle, frequency,
// time-constant, plateaus, microsteps, macro. All are texts as a user would type them, not
// numbers, so the tests can tell whether the writing changes a character.
ramp::TRampParams WorkedExample() {
    return {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
}

// The writer hands its output over in pieces, which the sink joins in the order they come. The
// format name must be one that FindOutputFormat knows, as its result is dereferenced at once.
std::string Json(const ramp::TRampParams& params, char32_t separator,
                 const formats::TTableOptions& options = {}) {
    std::string text;
    formats::WriteRampDocument(*formats::FindOutputFormat("json"), params, separator, options,
                               [&](std::string_view bytes) { text += bytes; });
    return text;
}

// The message the command line prints after the file's name, or the texts read.
std::string Outcome(const formats::TParameterFile& file) {
    // An error takes the place of the texts, so a test that expects texts also proves that no
    // error was set. Without one, the pairs are joined in the order they were read:
    // "holding=50;detent=2;". A file that gives no keys yields an empty string.
    if (file.Error)
        return cli::ParameterFileText(*file.Error);
    std::string texts;
    for (const auto& [key, value] : file.Texts)
        texts.append(key).append("=").append(value).append(";");
    return texts;
}

// What an unknown key's message lists: every key a file may give, in the table's order.
std::string KnownKeys() {
    std::string keys;
    // The first key gets the opening bracket and each later one a comma, so keys a and b give "
    // (a, b)". The leading space lets the list follow directly after "unknown key 'speed'".
    for (const std::string_view key : formats::ParameterKeys())
        keys.append(keys.empty() ? " (" : ", ").append(key);
    return keys + ")";
}

std::string Parsed(std::string_view bytes) {
    return Outcome(formats::ParseParameterDocument(bytes));
}

formats::TTableOptions FirmwareOptions() {
    formats::TTableOptions options;
    // The clock is held twice, as the number 16e6 and as the text "1,6e7". The documents record
    // the text, while the prescaler has just its number, 16.
    options.Timer = formats::TTimer{16e6, "1,6e7", 16};
    options.DecelTimeConstant = "0,05";
    return options;
}

TEST(DocumentParameters, JsonOpensWithWhatMadeIt) {
    // The match runs from the first byte to the start of the next member, so it pins the order and
    // that nothing stands before the parameters. The reader relies on this, as it takes
    // "parameters" as the first member and no other.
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
    // The searched text runs from the macro to the closing brace, so an extra key anywhere between
    // them would break the match. That is how the absence of "decel-plateaus" is checked.
    EXPECT_NE(firmware.find("\"macro\":\"M\",\n"
                            "\"decimal-separator\":\",\",\n"
                            "\"timer-clock\":\"1,6e7\",\n"
                            "\"prescaler\":\"16\",\n"
                            "\"decel-time-constant\":\"0,05\"\n"
                            "},\"plateaus\":["),
              std::string::npos)
        << firmware;
    // With a plateau count given, the key appears last, and "$4" is recorded as it was typed and
    // not turned into 4.
    formats::TTableOptions counted = FirmwareOptions();
    counted.DecelPlateaus = "$4";
    EXPECT_NE(Json(WorkedExample(), U',', counted)
                  .find("\"decel-time-constant\":\"0,05\",\n\"decel-plateaus\":\"$4\"\n},"),
              std::string::npos);
}

TEST(DocumentParameters, AParameterFileIsTheObjectJsonHolds) {
    for (const formats::TTableOptions& options : {formats::TTableOptions{}, FirmwareOptions()}) {
        // This separator takes two bytes in UTF-8, so the comparison also covers a separator
        // outside ASCII.
        const std::string json = Json(WorkedExample(), U'\u066B', options);
        const std::size_t start = std::string_view("{\"parameters\":").size();
        // The object starts after the 14 bytes of {"parameters": and ends before the comma that
        // leads to the plateau list. Searching with ":[" matters, since the parameters hold a
        // "plateaus" of their own, whose value is a string.
        const std::string object = json.substr(start, json.find(",\"plateaus\":[") - start);
        // The parameter file is that same object byte for byte, plus one line break at its end.
        EXPECT_EQ(formats::ParametersDocument(WorkedExample(), U'\u066B', options), object + "\n");
    }
}

TEST(DocumentParameters, TheCCommentListsWhatJsonRecords) {
    // The options left unset so far are given here too, because a key whose option is unset may be
    // left out of the documents. The size check below fails if one of them is not recorded.
    formats::TTableOptions options = FirmwareOptions();
    options.Profile = ramp::TProfile::SCurve;
    options.StartSpeed = "10";
    options.Acceleration = "2e4";
    options.DecelPlateaus = "4";
    options.StopSpeed = "20";
    options.DecelAcceleration = "3e4";
    options.CheckWidth = 16;
    options.Reload = formats::TReload::Top;
    std::string comment;
    formats::WriteRampDocument(*formats::FindOutputFormat("c-ticks"), WorkedExample(), U',',
                               options, [&](std::string_view bytes) { comment += bytes; });
    // Cuts the output at the end of the first comment, so that the lines of code after it are
    // neither counted nor searched.
    comment.resize(comment.find(" */\n"));
    // The JSON output of the same inputs, read back, serves as the reference list, so the two
    // formats are compared with each other and not with a list kept by hand.
    const formats::TParameterFile recorded =
        formats::ParseParameterDocument(Json(WorkedExample(), U',', options));
    ASSERT_FALSE(recorded.Error);
    // Every key but the prescalers to choose from: of a choice, documents record the prescaler.
    ASSERT_EQ(recorded.Texts.size(), formats::ParameterKeys().size() - 1);
    // A recorded parameter is a line that begins with a star and three spaces. Counting them
    // catches a line in the comment that JSON lacks, which the search for values below would miss.
    std::size_t lines = 0;
    for (std::size_t at = comment.find("\n *   "); at != std::string::npos;
         at = comment.find("\n *   ", at + 1))
        ++lines;
    EXPECT_EQ(lines, recorded.Texts.size()) << comment;
    for (const auto& [key, value] : recorded.Texts) {
        // These four are held in the options as enumerators or numbers, not as typed text, and the
        // comment shows them without quotes. The others are quoted, so that blanks in a text stay
        // visible.
        const bool asRead =
            key == "profile" || key == "prescaler" || key == "reload" || key == "check-width";
        // The line break at the end, with the space or quote in front, makes the whole value
        // match: " 16" followed by a line break is not found in a line that ends in 116 or 160.
        const std::string shown = asRead ? " " + value + "\n" : "\"" + value + "\"\n";
        EXPECT_NE(comment.find(shown), std::string::npos) << key << " in " << comment;
    }
}

TEST(ParameterFile, ReadsBackWhatAJsonOutputRecorded) {
    formats::TTableOptions options = FirmwareOptions();
    options.DecelPlateaus = "4";
    // The texts come in the document's order. The output's own "plateaus" list, which follows the
    // parameters, does not replace the count of 10 given inside them.
    EXPECT_EQ(Parsed(Json(WorkedExample(), U',', options)),
              "holding=50;detent=2;step-angle=1.8;frequency=2500;time-constant=0.1;plateaus=10;"
              "microsteps=8;macro=M;decimal-separator=,;timer-clock=1,6e7;prescaler=16;"
              "decel-time-constant=0,05;decel-plateaus=4;");
}

TEST(ParameterFile, TextsComeBackExactlyAsTheyWereGiven) {
    // The texts are chosen to strain the escaping: quotes, backslashes, control characters, line
    // separators, a character beyond the 16-bit range and the end of a C comment. Several are no
    // numbers at all, such as the empty frequency, and still come back, because reading a file
    // does not judge them.
    const ramp::TRampParams cases[] = {
        {" 50 ", "\t2", "1\u066B8", "", "0.1e0", "$A", "0x08", "A\"B\\C/D"},
        {"1\n2", "\r", "\u2028", "\u0085", "\x1b[2J", "请填写", "\xF0\x9F\x98\x80", "*/"},
    };
    for (const ramp::TRampParams& params : cases) {
        // Writes a parameter file and parses it at once, so that an escape missing on one side
        // shows up as an error or as a changed text.
        const formats::TParameterFile file =
            formats::ParseParameterDocument(formats::ParametersDocument(params, U'\u066B'));
        ASSERT_FALSE(file.Error) << cli::ParameterFileText(*file.Error);
        // The expected pairs come from the list of recorded parameters. They are compared one by
        // one instead of through Outcome, whose "=" and ";" would blur where a text ends.
        const std::vector<formats::TRecordedParameter> recorded =
            formats::RecordedParameters(params, U'\u066B', {});
        // Sizes that differ must stop the test here, since the loop indexes both lists with the
        // same number.
        ASSERT_EQ(file.Texts.size(), recorded.size());
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(file.Texts[i].first, recorded[i].Key);
            EXPECT_EQ(file.Texts[i].second, recorded[i].Value) << recorded[i].Key;
        }
    }
}

TEST(ParameterFile, ReadsTheKeysAFileGivesInAnyOrder) {
    // The document is a std::string and not a plain pointer because one case holds a NUL. Its
    // length of 16 counts the 15 characters of {"holding":"1"} and the NUL after them.
    const struct {
        std::string document;
        const char* texts;
    } cases[] = {
        {R"({"step-angle":"0.9","holding":"50","detent":"2"})",
         "step-angle=0.9;holding=50;detent=2;"},
        {"{}", ""},
        {R"({"parameters":{}})", ""},
        {"\xEF\xBB\xBF{\"plateaus\":\"3\"}", "plateaus=3;"}, // a byte-order mark
        // What follows the parameters is not read.
        {R"({"parameters":{"plateaus":"4"},"plateaus":[{"plateau":1,)", "plateaus=4;"},
        {R"({"parameters":{"macro":"M"}})", "macro=M;"},
        {"{\"parameters\":{\"frequency\":\"1e3\"}} \xFF not JSON", "frequency=1e3;"},
        // Nor what follows a document that is the parameters itself: a NUL as any other byte.
        {"{\"holding\":\"1\"} x", "holding=1;"},
        {std::string("{\"holding\":\"1\"}\0", 16), "holding=1;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.document), c.texts) << c.document;
    // Each member that a JSON output has after its parameters ends the reading.
    for (const std::string_view member : formats::JsonOutputMembers())
        EXPECT_EQ(Parsed(R"({"parameters":{"macro":"M"},")" + std::string(member) + "\":\xFF"),
                  "macro=M;")
            << member;
}

// Two shapes are accepted: an object of parameter keys, or an object whose first member is
// "parameters" and whose later members are those of a JSON output. Mixing them is an error, as
// otherwise a key outside "parameters" would be dropped without a word. Names are matched with
// their case, so "Plateaus" is not "plateaus".
TEST(ParameterFile, KeysComeInOneShape) {
    const std::string keys = KnownKeys();
    const std::string notFirst = "\"parameters\" must be the first member, as in a JSON output";
    // The members are spelled out here, so a change to the list in the message shows up as a
    // failing test.
    const auto after = [](const std::string& key) {
        return "'" + key +
               "' follows \"parameters\", where only a JSON output's own members may (plateaus, "
               "summary, deceleration, warnings, hint, error)";
    };
    // Several documents break off in the middle of a list. They still get the message about the
    // shape and not one about JSON, which shows that the reading stops at the first member out of
    // place.
    const struct {
        std::string document;
        std::string message;
    } cases[] = {
        // Keys beside "parameters", before it or after it, are neither ignored nor taken.
        {R"({"holding":"99","bogus":[1,2],"parameters":{"detent":"2"}})", notFirst},
        {R"({"name":"motor 7","parameters":{"macro":"X"}})", notFirst},
        {R"({"holding":"99","parameters":"x"})", notFirst},
        {R"({"parameters":{"detent":"2"},"holding":"99"})", after("holding")},
        {R"({"parameters":{"detent":"2"},"bogus":[1,2]})", after("bogus")},
        {R"({"parameters":{"detent":"2"},"Plateaus":[]})", after("Plateaus")},
        {R"({"parameters":{"detent":"2"},"parameters":{"holding":"99"}})",
         "\"parameters\" is given twice"},
        {R"({"parameters":{},"parameters":{}})", "\"parameters\" is given twice"},
        // A shape that does not hold is told at once, whatever follows, as an output is long.
        {R"({"holding":"1","parameters":{"plateaus":"4"},"plateaus":[{"plateau":1,)", notFirst},
        {R"({"parameters":{"plateaus":"4"},"parameters":{"plateaus":"5"},"plateaus":[)",
         "\"parameters\" is given twice"},
        {R"({"plateaus":[{"plateau":1,"speed":3632,)", "a ramp document without \"parameters\""},
        // Before what the members hold, which is told once the parameters end.
        {R"({"holding":"1","speed":"2","detent":[],"parameters":{}})", notFirst},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.document), c.message) << c.document;
}

TEST(ParameterFile, AMembersFaultIsToldOnceTheParametersEnd) {
    // An unknown key or a wrong value is remembered while the parsing goes on, and the first one
    // found is the one told: with holding, detent and macro all at fault, holding is named. A
    // syntax error met before the parameters end takes precedence. In the third case 40 characters
    // are read, so the missing key is reported at column 41, not the number given for holding.
    const struct {
        std::string document;
        std::string message;
    } cases[] = {
        {R"({"parameters":{"speed":"2"},"plateaus":[)", "unknown key 'speed'" + KnownKeys()},
        {R"({"holding":5,"detent":[],"macro":"A\u0000"})",
         "the value of 'holding' is not a string"},
        // Unless they do not: a text that is not JSON, or a shape that does not hold, is told.
        {R"({"parameters":{"holding":5,"detent":"2",)",
         "not JSON at line 1, column 41: found the end of the file while reading an object's "
         "key, where a string should be"},
        {R"({"speed":"2","holding":1e999})",
         "not JSON at line 1, column 24: a number beyond a double's range"},
        {R"({"speed":"2","plateaus":[1]})", "a ramp document without \"parameters\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.document), c.message) << c.document;
}

TEST(ParameterFile, EachFaultHasItsMessage) {
    const std::string keys = KnownKeys();
    // The refused text follows in single quotes, so the cases add "'::'" or "''" for an empty one.
    const std::string badSeparator = "the decimal separator must be one printable character "
                                     "other than a digit, a sign or an exponent letter, not ";
    // The first cases show that bytes which are not UTF-8 are told by position, inside a string or
    // outside. Columns count characters: in the case with é, the bad byte is the fifteenth byte
    // but stands at column 14. "plateaus" is both a parameter and a member of an output, so its
    // value decides: a list means an output without parameters, an object means a value that is no
    // string. An unknown key is cut to 40 characters and an ellipsis, which keeps a long one from
    // flooding the message.
    const struct {
        std::string document;
        std::string message;
    } cases[] = {
        {"{\n\"macro\":\"A\xFF\"}", "not UTF-8 text at line 2, column 11"},
        {"{\"macro\":\"\xED\xA0\x80\"}", "not UTF-8 text at line 1, column 11"}, // a surrogate
        {"{\"macro\":\"A\xC3\"}", "not UTF-8 text at line 1, column 12"},        // cut short
        {"{\"macro\":\"é\" \xFF}", "not UTF-8 text at line 1, column 14"},       // outside a string
        {std::string("\xFF\xFE{\0}\0", 6), "not UTF-8 text at line 1, column 1"}, // UTF-16
        {"[1]", "not a JSON object"},
        {"\"holding\"", "not a JSON object"},
        {"[", "not a JSON object"},
        {R"({"parameters":["holding","50"]})", "\"parameters\" is not a JSON object"},
        {R"({"parameters":null})", "\"parameters\" is not a JSON object"},
        {R"({"plateaus":[],"warnings":[],"hint":null,"error":null})",
         "a ramp document without \"parameters\""},
        {R"({"holding":50})", "the value of 'holding' is not a string"},
        {R"({"plateaus":{}})", "the value of 'plateaus' is not a string"},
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

TEST(ParameterFile, SaysWhereAndHowAFileStopsBeingJson) {
    // The hint on quotes is there for people who type a text bare, as in a file that begins with:
    // holding 50 mNm.
    const std::string word = "a word other than true, false and null (a text needs double quotes)";
    const std::string halfPair = "a \\u escape of half a surrogate pair";
    // What is told depends on the fault. A wrong word is placed at its first character that fits
    // none of true, false and null: "tru" starts at column 14 and is told at 17. A number without
    // digits is placed where the digit should stand, one out of range where it begins. In the case
    // with an escaped backslash, an escaped quote and a whole surrogate pair, these fill columns
    // 11 to 26, so the lone half is told at 27.
    const struct {
        std::string document;
        std::string message; // after "not JSON at line "
    } cases[] = {
        {"", "1, column 1: found the end of the file where a value should be"},
        {"holding 50 mNm\n", "1, column 1: " + word},
        // Columns count characters: é is one, in two bytes; a byte-order mark is none.
        {"{\n  \"holding\": \"50\",\n  \"détente\": tru\n}", "3, column 17: " + word},
        {"\xEF\xBB\xBF{\"holding\":True}", "1, column 12: " + word},
        // Where the token begins that the parser did not expect, and what it expected.
        {"{\xC3\xA9}", "1, column 2: found character 'é' (U+00E9) while reading an object's key, "
                       "where a string should be"},
        {R"({"holding":"50",})",
         "1, column 17: found '}' while reading an object's key, where a string should be"},
        {R"({"holding" "50"})", "1, column 12: found a string while reading an object's key and "
                                "value, where ':' should be"},
        {"{\"holding\"\xEF\xBC\x9A\"50\"}", // a full-width colon
         "1, column 11: found character '：' (U+FF1A) while reading an object's key and value, "
         "where ':' should be"},
        {R"({"holding":"50" "detent":"2"})",
         "1, column 17: found a string while reading an object, where ',' or '}' should be"},
        {std::string("{\"holding\":\"1\"\0}", 16),
         "1, column 15: found character U+0000 while reading an object, where ',' or '}' should "
         "be"},
        {R"({"x":[1 2]})",
         "1, column 9: found a number while reading a list, where ',' or ']' should be"},
        {R"({"x":[1,]})", "1, column 9: found ']' where a value should be"},
        {R"({"holding":})", "1, column 12: found '}' where a value should be"},
        {"{\"holding\":\"1\",\n\"x\":[[", "2, column 7: found the end of the file where a value "
                                          "should be"},
        {R"({"holding":-})", "1, column 13: a number without its digits"},
        {R"({"holding":1.})", "1, column 14: a number without its digits"},
        {R"({"holding":1e+})", "1, column 15: a number without its digits"},
        {R"({"holding":1e999})", "1, column 12: a number beyond a double's range"},
        {R"({"holding":"50)", "1, column 15: a string without its closing quote"},
        {R"({"macro":"A\qB"})", "1, column 12: an invalid escape in a string"},
        {R"({"macro":"\u12G4"})", "1, column 11: an invalid escape in a string"},
        {R"({"macro":"\uD800x"})", "1, column 11: " + halfPair},
        {R"({"macro":"x\uDC00"})", "1, column 12: " + halfPair},
        {R"({"macro":"\\\"\uD83D\uDE00\uDC00"})", "1, column 27: " + halfPair},
        {R"({"\uDC00":"1"})", "1, column 3: " + halfPair},
        {R"("\"\uDC00")", "1, column 4: " + halfPair},
        {"{\"macro\":\"A\tB\"}", "1, column 12: control character U+0009 unescaped in a string"},
        {std::string("{\"macro\":\"A\0B\"}", 15),
         "1, column 12: control character U+0000 unescaped in a string"},
    };
    // The common start of the messages is added here, which leaves the table with the line, the
    // column and the reason.
    for (const auto& c : cases)
        EXPECT_EQ(Parsed(c.document), "not JSON at line " + c.message) << c.document;
}

TEST(ParameterFile, DeepNestingIsNoThreat) {
    // A million levels would exhaust the call stack of a parser that calls itself for each list.
    const std::string open(1'000'000, '['), close(1'000'000, ']');
    // An unknown key is told once the object ends, so this message proves that the whole nested
    // value was passed over.
    EXPECT_EQ(Parsed("{\"x\":" + open + close + "}"), "unknown key 'x'" + KnownKeys());
    EXPECT_EQ(Parsed("{\"parameters\":{\"holding\":" + open + close + "}}"),
              "the value of 'holding' is not a string");
    // Five characters come before the brackets, so the text ends after column 1000005 and the
    // missing value is placed at 1000006.
    EXPECT_EQ(Parsed("{\"x\":" + open),
              "not JSON at line 1, column 1000006: found the end of the file where a value "
              "should be");
    // The brackets are not closed, yet this reads without error, because the name "plateaus" after
    // the parameters already ends the reading.
    EXPECT_EQ(Parsed("{\"parameters\":{\"holding\":\"5\"},\"plateaus\":" + open), "holding=5;");
}

// A source of `bytes` in pieces of at most `piece`, which counts what it gave.
struct TPieces {
    // A view, so the document must outlive the source that reads from it.
    std::string_view bytes;
    std::size_t piece;
    // Counts the bytes handed out and is also the position of the next one. Tests read it
    // afterwards to see how far the reader went.
    std::size_t given = 0;
    formats::TSourceRead operator()(std::span<char> buffer) {
        // Once all bytes are given, the last term is 0 and the result is an empty read with error
        // 0, which stands for the end of the file.
        const std::size_t size = std::min({piece, buffer.size(), bytes.size() - given});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(given), size, buffer.begin());
        given += size;
        return {size, 0};
    }
};

TEST(ParameterSource, ReadsAlikeInPiecesOfAnySize) {
    const std::string export_ = Json(WorkedExample(), U',', FirmwareOptions());
    // The pieces of a few bytes split characters, escapes, the byte-order mark and key names at
    // many places. The documents include faults as well as texts that read, since an error's line
    // and column must not depend on the splits either. The second one breaks off inside the name
    // that would have ended the reading.
    const std::string documents[] = {
        export_,
        export_.substr(0, export_.find("\"plateaus\":[") + 3),
        "\xEF\xBB\xBF{\"macro\":\"电机 \\uD83D\\uDE00\"}",
        "{\"macro\":\"电机\xE6\x9C\"}",
        "{\n\"macro\":\"电机\"\xEF\xBC\x9A}",
        R"({"parameters":{"speed":"1"},"plateaus":[)",
        R"({"holding":"1","parameters":{}})",
        R"({"macro":"x\uDC00"})",
        std::string(1000, '[') + std::string(1000, ']'),
    };
    for (const std::string& document : documents) {
        // Parsing the document in one go gives the expected outcome for all piece sizes.
        const std::string whole = Parsed(document);
        // The last size is one byte more than 64 KiB, so that the reader's buffer can set the
        // length of a read instead of the piece.
        for (const std::size_t piece : {1, 2, 3, 5, 64 * 1024 + 1}) {
            SCOPED_TRACE(document + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(Outcome(formats::ReadParameters(TPieces{document, piece})), whole);
        }
    }
}

TEST(ParameterSource, PullsOnlyTheParametersOfAnEndlessExport) {
    // A gigabyte's export, made as it is pulled.
    const std::string head = R"({"parameters":{"plateaus":"100000000","macro":"M"},"plateaus":[)";
    const std::string plateau = "\n{\"plateau\":1,\"speed\":3632,\"steps\":55,\"line\":\"{M(3630), "
                                "0x37},\"},";
    const std::size_t size = std::size_t{1} << 30;
    // Single bytes show exactly where the reading stops, while pieces as large as the export leave
    // the amount to the reader's own buffer.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{100}, size}) {
        std::size_t given = 0;
        const formats::TParameterFile file = formats::ReadParameters([&](std::span<char> buffer) {
            const std::size_t count = std::min({piece, buffer.size(), size - given});
            // Each byte is worked out from its position: first the head, then the one plateau line
            // over and over. The gigabyte is thus not held in memory, and the test stays quick as
            // long as the reader stops early.
            for (std::size_t i = 0; i < count; ++i, ++given)
                buffer[i] = given < head.size() ? head[given]
                                                : plateau[(given - head.size()) % plateau.size()];
            return formats::TSourceRead{count, 0};
        });
        EXPECT_EQ(Outcome(file), "plateaus=100000000;macro=M;");
        // The parameters and the name of the member after them; at most one read, of 64 KiB.
        EXPECT_LE(given, 64 * 1024);
        if (piece == 1) {
            // The search finds the start of the member's name, and 10 is the length of "plateaus"
            // with its two quotes. The reader stops at the closing quote and does not even pull
            // the colon.
            EXPECT_EQ(given, head.find("\"plateaus\":[") + 10);
        }
    }
}

TEST(ParameterSource, IsNotAskedOnceTheParametersHaveEnded) {
    // The source's writer stays, as a pipe's may: the reader that asks again waits for ever.
    for (const std::string document :
         {R"({"holding":"50","detent":"2"})", R"({"parameters":{"holding":"50"},"hint":)",
          R"({"parameters":{"holding":"50"}})"}) {
        bool given = false;
        const formats::TParameterFile file =
            formats::ReadParameters([&](std::span<char> buffer) -> formats::TSourceRead {
                // A second request is recorded as a failure and answered with an error, so a
                // reader that asks again fails the test instead of hanging it. ADD_FAILURE is used
                // because the fatal FAIL returns without a value, which this lambda cannot do.
                if (given) {
                    ADD_FAILURE() << "asked again for " << document;
                    return {0, EAGAIN};
                }
                given = true;
                // Gives the whole document in one read, so the buffer offered must be at least as
                // long as these short texts.
                std::copy(document.begin(), document.end(), buffer.begin());
                return {document.size(), 0};
            });
        EXPECT_FALSE(file.Error) << document;
    }
}

TEST(ParameterSource, ASourceThatFailsIsUnreadable) {
    // The failure comes before the first byte, after the opening brace, and at 20 bytes, within
    // the name "detent" when holding has been read whole. Even then the outcome is the error and
    // not the part that was read.
    for (const std::size_t before : {0, 1, 20}) {
        const std::string document = R"({"holding":"50","detent":"2"})";
        std::size_t given = 0;
        const formats::TParameterFile file =
            formats::ReadParameters([&](std::span<char> buffer) -> formats::TSourceRead {
                // No bytes together with an error number is a failed read. Without the number it
                // would pass for the end of the file, and the message would blame the JSON.
                if (given == before)
                    return {0, EIO};
                buffer[0] = document[given++];
                return {1, 0};
            });
        ASSERT_TRUE(file.Error);
        EXPECT_EQ(file.Error->Kind, formats::TParameterFileError::TKind::Unreadable);
        // The system's number is kept in the error, and the message is the system's own text for
        // it.
        EXPECT_EQ(file.Error->SystemError, EIO);
        EXPECT_EQ(Outcome(file), std::strerror(EIO));
        EXPECT_EQ(given, before);
    }
}

TEST(ParameterSource, PullsNoMoreThanTheLimitAndOneByte) {
    const std::size_t limit = formats::kMaxParameterFileBytes;
    const std::string late = "{\"holding\":\"" + std::string(limit, '5') + "\"}";
    // Passed by reference, since a copy of the source would do the counting and leave the count
    // here at 0.
    TPieces pieces{late, 1000};
    EXPECT_EQ(Outcome(formats::ReadParameters(std::ref(pieces))),
              "its parameters do not end within its first 4 MiB");
    // One byte past the limit is enough to know that the parameters go on beyond it.
    EXPECT_EQ(pieces.given, limit + 1);
    // Parameters that end with the limit read, and the source is asked for nothing beyond.
    const std::string full = "{\"holding\":\"" + std::string(limit - 14, '5') + "\"}\"more\"";
    // The key, its quotes and the braces take 14 bytes, so with limit - 14 digits the closing
    // brace is the last byte within the limit. As 4 MiB is 4194304 bytes and no multiple of 1000,
    // the count below can match the limit only if the reader shortens the buffer it offers.
    TPieces fullPieces{full, 1000};
    const formats::TParameterFile file = formats::ReadParameters(std::ref(fullPieces));
    ASSERT_FALSE(file.Error) << cli::ParameterFileText(*file.Error);
    ASSERT_EQ(file.Texts.size(), 1u);
    // Checking for other characters and then the length proves the text is right without printing
    // 4 MiB when it is not.
    EXPECT_EQ(file.Texts[0].second.find_first_not_of('5'), std::string::npos);
    EXPECT_EQ(file.Texts[0].second.size(), limit - 14);
    EXPECT_EQ(fullPieces.given, limit);
}

TEST(ParameterFile, SeparatorsADocumentMayName) {
    // One character is meant, not one byte: U+066B takes two bytes.
    for (const char* usable : {".", ",", "\u066B", "'", "_"})
        EXPECT_TRUE(ramp::UsableDecimalSeparator(usable)) << usable;
    // Besides the characters that a number itself uses, the list has an empty text, two
    // characters, and bytes that are not whole UTF-8.
    for (const char* unusable :
         {"", "::", "0", "9", "+", "-", "e", "E", " ", "\t", "\x7F", "\xFF", "\xC3",
          // As the environment's: no blank, invisible character or noncharacter either.
          "\u00A0", "\u3000", "\u200B", "\uFEFF", "\u202E", "\uFFFE"})
        EXPECT_FALSE(ramp::UsableDecimalSeparator(unusable)) << unusable;
}

// Runs the reader on real files, each test in a folder named after it. Write puts a file there and
// returns its path for Read, which gives the message or the texts. The folder is emptied before a
// test and not after it, so the files of the last run can still be looked at.
class ParameterFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder for each test: CTest runs them side by side.
        folder_ = std::filesystem::path(TARVIK_TEST_TMP) / "parameter-files" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Files of an earlier run must go first, or one of them could stand where a test expects
        // none.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder_ / name;
        // Binary mode keeps line breaks as they are, so sizes match to the byte. The stream is a
        // temporary that closes at the end of this statement, so the contents are flushed before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::string Read(const std::string& path) { return Outcome(formats::ReadParameterFile(path)); }
    std::filesystem::path folder_;
};

TEST_F(ParameterFileOnDisk, SaysWhyAFileDoesNotRead) {
    // The expected texts are the system's messages for a missing file and for a directory, in
    // their usual POSIX wording.
    EXPECT_EQ(Read((folder_ / "missing.json").string()), "No such file or directory");
    EXPECT_EQ(Read(folder_.string()), "Is a directory");
    EXPECT_EQ(Read(Write("motor.json", R"({"holding":"50","detent":"2"})")),
              "holding=50;detent=2;");
}

TEST_F(ParameterFileOnDisk, ReadsNoFurtherThanItsLimit) {
    const std::size_t limit = formats::kMaxParameterFileBytes;
    // A long JSON output has its parameters first.
    std::string output = R"({"parameters":{"plateaus":"1000000"},"plateaus":[)";
    // Grows the output past twice the limit, which shows that the limit applies to the parameters
    // and not to the size of the file.
    while (output.size() <= 2 * limit)
        output += "\n{\"plateau\":1,\"speed\":3632,\"steps\":55,\"line\":\"{M(3630), 0x37},\"},";
    EXPECT_EQ(Read(Write("long.json", output)), "plateaus=1000000;");
    // Parameters that have not ended by the limit are not read.
    const std::string late = "{\"holding\":\"" + std::string(limit, '5') + "\"}";
    // The value alone has as many digits as the limit has bytes, so its closing quote lies beyond
    // what is read.
    EXPECT_EQ(Read(Write("late.json", late)), "its parameters do not end within its first 4 MiB");
    const std::string full = "{\"holding\":\"" + std::string(limit - 14, '5') + "\"}";
    // Guards the 14 in the line above: if the key were changed, the file would no longer end
    // exactly at the limit and the next check would test something else.
    ASSERT_EQ(full.size(), limit);
    EXPECT_EQ(Read(Write("full.json", full)), "holding=" + std::string(limit - 14, '5') + ";");
    // A fault before the limit is the fault, however long the file.
    EXPECT_EQ(Read(Write("picture.json", "\x89PNG" + std::string(2 * limit, '\0'))),
              "not UTF-8 text at line 1, column 1");
}

} // namespace
