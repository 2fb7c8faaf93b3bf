/*
 * Runs the tarvik-ramp program as a separate process and compares its output, messages and exit
 * status with expected texts, mostly byte for byte. Ramp starts it; WorkedExample and the helpers
 * built on it supply arguments, to whose end a test adds its own, relying on a later option
 * replacing an earlier one. Status 0 stands for a delivered table, 1 for a failed calculation or
 * write or a warning under --strict, 2 for arguments or a parameter file that cannot be used.
 * Files go to TARVIK_TEST_TMP, where the cases of one test reuse names and so depend on running in
 * turn.
 */
#include "RunProgram.h"
#include "formats/DocumentParameters.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// LC_ALL outranks the other locale variables, so the point is the decimal separator whatever the
// machine running the tests is set to. The tests of locales pass another environment in its place.
const std::vector<std::string> kCLocale{"LC_ALL=C"};
// tarvik-ramp, after the emulator that runs it in a cross build.
const std::vector<std::string> kRampCommand{TARVIK_RAMP_COMMAND};

// Walks the text one sequence at a time: the condition stores the length of the sequence at the
// front, and the loop's step then drops that many bytes. A length of 0 ends the walk as malformed;
// without that return the loop would stand still. An empty text counts as UTF-8.
bool IsUtf8(std::string_view text) {
    for (std::size_t length = 0; !text.empty(); text.remove_prefix(length))
        if ((length = ramp::Utf8SequenceLength(text)) == 0)
            return false;
    return true;
}

// Whether the system can give `arguments` to a program as they are: a Windows command line is
// UTF-16 text of at most 32,767 characters.
bool Passable(const std::vector<std::string>& arguments) {
    // Counts one character more per argument for the blank between them. Bytes are counted, of
    // which UTF-8 takes no fewer than UTF-16 takes units.
    std::size_t length = 0;
    for (const std::string& argument : arguments)
        length += argument.size() + 1;
    // On POSIX the answer is yes whatever the bytes, so malformed UTF-8 and the texts of 100000
    // digits below are tried there. On Windows the tests that ask here skip such cases.
    return kPosixProcesses ||
           (std::all_of(arguments.begin(), arguments.end(), IsUtf8) && length < 32767);
}

// How the tests start the program unless they need a shell around it. The arguments come without
// the program's name. With an outputPath standard output goes there instead of into the result, as
// to /dev/null or to the file a compiler then includes.
ProgramResult Ramp(std::vector<std::string> arguments,
                   const std::vector<std::string>& environment = kCLocale,
                   const std::string& outputPath = {}) {
    // kRampCommand may be an emulator, its options and then the program. Its first word is what
    // gets started, so the rest has to come before the test's own arguments; in a native build
    // there is no rest and nothing is inserted.
    arguments.insert(arguments.begin(), kRampCommand.begin() + 1, kRampCommand.end());
    return RunProgram(kRampCommand.front(), arguments, environment, outputPath);
}

// The worked example: holding 50, detent 2, step angle 1.8, 2500 Hz, 0.1 s, 10 plateaus.
std::vector<std::string> WorkedExample(std::vector<std::string> more = {}) {
    // Mixes both ways of giving a value, --name=value and a separate word, so a test that uses it
    // exercises both. Leaves out --microsteps, for which the program's default of 8 counts: 2500
    // Hz is then 20000 microsteps a second. What the caller passes comes last and so overrides
    // these: --plateaus=1 in more replaces the 10 here.
    std::vector<std::string> arguments{"--holding=50", "--detent=2",    "--step-angle=1.8",
                                       "--frequency",  "2500",          "--time-constant",
                                       "0.1",          "--plateaus=10", "--macro=M"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// What a JSON output of the worked example records of its inputs.
const char* const kWorkedParameters =
    "{\"parameters\":{\n\"holding\":\"50\",\n\"detent\":\"2\",\n\"step-angle\":\"1.8\",\n"
    "\"frequency\":\"2500\",\n\"time-constant\":\"0.1\",\n\"plateaus\":\"10\",\n"
    "\"microsteps\":\"8\",\n\"macro\":\"M\",\n\"decimal-separator\":\".\"\n},";

// A line holds the speed rounded to the nearest ten and the steps in hexadecimal: 3632 becomes
// 3630 and 55 steps 0x37, 9416 becomes 9420 and 144 steps 0x90. The tsv rows below show the speeds
// unrounded.
const char* const kWorkedLines = "{M(3630), 0x37},\n"
                                 "{M(6740), 0x67},\n"
                                 "{M(9420), 0x90},\n"
                                 "{M(11700), 0xB4},\n"
                                 "{M(13660), 0xD2},\n"
                                 "{M(15340), 0xEC},\n"
                                 "{M(16790), 0x102},\n"
                                 "{M(18020), 0x115},\n"
                                 "{M(19090), 0x125},\n"
                                 "{M(20000), 0x133},\n";

// A plateau's speed is cut to whole hertz before the microsteps multiply it, and its steps are cut
// too: 454.05 Hz gives 454 × 8 = 3632, and 3632 × 0.0153897 s = 55.9 gives 55. The ten step counts
// add up to 2063, which is 2063 / 8 = 257.875 full steps and, at 360 / 1.8 = 200 steps a turn,
// 1.289375 revolutions.
TEST(TarvikRamp, WorkedExampleInEveryFormat) {
    const struct {
        const char* format;
        std::string out;
    } cases[] = {
        {"--format=lines", kWorkedLines},
        {"--format=tsv", "plateau\tspeed\tsteps\tline\n"
                         "1\t3632\t55\t{M(3630), 0x37},\n"
                         "2\t6744\t103\t{M(6740), 0x67},\n"
                         "3\t9416\t144\t{M(9420), 0x90},\n"
                         "4\t11704\t180\t{M(11700), 0xB4},\n"
                         "5\t13664\t210\t{M(13660), 0xD2},\n"
                         "6\t15344\t236\t{M(15340), 0xEC},\n"
                         "7\t16792\t258\t{M(16790), 0x102},\n"
                         "8\t18024\t277\t{M(18020), 0x115},\n"
                         "9\t19088\t293\t{M(19090), 0x125},\n"
                         "10\t20000\t307\t{M(20000), 0x133},\n"},
        {"--format=json",
         std::string(kWorkedParameters) +
             "\"plateaus\":[\n"
             "{\"plateau\":1,\"speed\":3632,\"steps\":55,\"line\":\"{M(3630), 0x37},\"},\n"
             "{\"plateau\":2,\"speed\":6744,\"steps\":103,\"line\":\"{M(6740), 0x67},\"},\n"
             "{\"plateau\":3,\"speed\":9416,\"steps\":144,\"line\":\"{M(9420), 0x90},\"},\n"
             "{\"plateau\":4,\"speed\":11704,\"steps\":180,\"line\":\"{M(11700), 0xB4},\"},\n"
             "{\"plateau\":5,\"speed\":13664,\"steps\":210,\"line\":\"{M(13660), 0xD2},\"},\n"
             "{\"plateau\":6,\"speed\":15344,\"steps\":236,\"line\":\"{M(15340), 0xEC},\"},\n"
             "{\"plateau\":7,\"speed\":16792,\"steps\":258,\"line\":\"{M(16790), 0x102},\"},\n"
             "{\"plateau\":8,\"speed\":18024,\"steps\":277,\"line\":\"{M(18020), 0x115},\"},\n"
             "{\"plateau\":9,\"speed\":19088,\"steps\":293,\"line\":\"{M(19090), 0x125},\"},\n"
             "{\"plateau\":10,\"speed\":20000,\"steps\":307,\"line\":\"{M(20000), 0x133},\"}\n"
             "],\"summary\":{\"limitFrequency\":3183.0988618379065,\"rampTime\":0."
             "15389708905623675,"
             "\"sliceTime\":0.015389708905623675,\"plateaus\":10,\"microsteps\":8,"
             "\"totalSteps\":2063,\"fullSteps\":257.875,\"revolutions\":1.289375,"
             "\"idealSteps\":1918.95719212059},\"warnings\":[],\"hint\":null,\"error\":null}\n"},
        {"--format=csv", "plateau,speed,steps,line\r\n"
                         "1,3632,55,\"{M(3630), 0x37},\"\r\n"
                         "2,6744,103,\"{M(6740), 0x67},\"\r\n"
                         "3,9416,144,\"{M(9420), 0x90},\"\r\n"
                         "4,11704,180,\"{M(11700), 0xB4},\"\r\n"
                         "5,13664,210,\"{M(13660), 0xD2},\"\r\n"
                         "6,15344,236,\"{M(15340), 0xEC},\"\r\n"
                         "7,16792,258,\"{M(16790), 0x102},\"\r\n"
                         "8,18024,277,\"{M(18020), 0x115},\"\r\n"
                         "9,19088,293,\"{M(19090), 0x125},\"\r\n"
                         "10,20000,307,\"{M(20000), 0x133},\"\r\n"},
        {"--format=c", std::string("/* Speed table made by tarvik-ramp 1.0.0 from\n"
                                   " *   holding torque (mNm):    \"50\"\n"
                                   " *   detent torque (mNm):     \"2\"\n"
                                   " *   step angle (degrees):    \"1.8\"\n"
                                   " *   running frequency (Hz):  \"2500\"\n"
                                   " *   time constant (s):       \"0.1\"\n"
                                   " *   plateaus:                \"10\"\n"
                                   " *   microsteps:              \"8\"\n"
                                   " *   macro name:              \"M\"\n"
                                   " *   decimal separator:       \".\"\n"
                                   " */\n") +
                           kWorkedLines +
                           "/* Summary of the ramp:\n"
                           " *   limit frequency (Hz):    3183.0988618379065\n"
                           " *   ramp time (s):           0.15389708905623675\n"
                           " *   slice time (s):          0.015389708905623675\n"
                           " *   plateaus:                10\n"
                           " *   microsteps:              8\n"
                           " *   total microsteps:        2063\n"
                           " *   full steps:              257.875\n"
                           " *   revolutions:             1.289375\n"
                           " *   microsteps of the curve itself: 1918.95719212059\n"
                           " */\n"},
    };
    for (const auto& c : cases) {
        const auto result = Ramp(WorkedExample({c.format}));
        EXPECT_EQ(result.exitCode, 0) << c.format;
        EXPECT_EQ(result.out, c.out) << c.format;
        // A ramp without warnings has to leave standard error empty, also in JSON, which has a
        // list of warnings of its own.
        EXPECT_EQ(result.err, "") << c.format;
    }
}

// The worked example's motor in 4 plateaus from 500 Hz.
std::vector<std::string> FromFiveHundred(std::vector<std::string> more) {
    // Put before the case's own options but, through WorkedExample, after the worked example's, so
    // 4 replaces its 10 plateaus and a case may still override both values given here.
    more.insert(more.begin(), {"--plateaus=4", "--start-speed=500"});
    return WorkedExample(more);
}

// At 2e4 Hz/s from 500 Hz: 1000, 1500, 2000 and 2500 Hz, plateaus of 25 ms. Leaving 1500 Hz,
// the third asks more than the model's (X - 1500 Hz) / T.
const char* const kLinearWarning =
    "warning: plateau 3 asks 20000 Hz/s to reach 2000 Hz, more than the model gives at the speed "
    "it leaves, 16830.988618379062 Hz/s\n";
// A plateau's steps are its speed times 25 ms: 8000 × 0.025 = 200 = 0xC8 for the first, 20000 ×
// 0.025 = 500 = 0x1F4 for the last.
const char* const kLinearLines = "{M(8000), 0xC8},\n"
                                 "{M(12000), 0x12C},\n"
                                 "{M(16000), 0x190},\n"
                                 "{M(20000), 0x1F4},\n";
// The S-curve at the model's acceleration at F, 1500 Hz at half its ramp time.
const char* const kSCurveLines = "{M(5660), 0x308},\n"
                                 "{M(12000), 0x66E},\n"
                                 "{M(18340), 0x9D4},\n"
                                 "{M(20000), 0xAB8},\n";

// Builds the start of a JSON output for the ramp of FromFiveHundred. The caller's entries follow
// the decimal separator, whose comma is already here, so more needs at least one entry and no
// comma at its end; an empty text would leave an object that is not JSON.
std::string Parameters(std::string_view more) {
    return std::string("{\"parameters\":{\n\"holding\":\"50\",\n\"detent\":\"2\",\n"
                       "\"step-angle\":\"1.8\",\n\"frequency\":\"2500\",\n"
                       "\"time-constant\":\"0.1\",\n\"plateaus\":\"4\",\n\"microsteps\":\"8\",\n"
                       "\"macro\":\"M\",\n\"decimal-separator\":\".\",\n") +
           std::string(more) + "\n},";
}

// The same parameters as the comment that opens a C output. Here more is made of whole lines, with
// the leading star and the line end, placed just before the closing mark. The version number is
// part of the text, as in the worked example's C output and the --version test, so the three
// change together.
std::string Comment(std::string_view more) {
    return std::string("/* Speed table made by tarvik-ramp 1.0.0 from\n"
                       " *   holding torque (mNm):    \"50\"\n"
                       " *   detent torque (mNm):     \"2\"\n"
                       " *   step angle (degrees):    \"1.8\"\n"
                       " *   running frequency (Hz):  \"2500\"\n"
                       " *   time constant (s):       \"0.1\"\n"
                       " *   plateaus:                \"4\"\n"
                       " *   microsteps:              \"8\"\n"
                       " *   macro name:              \"M\"\n"
                       " *   decimal separator:       \".\"\n") +
           std::string(more) + " */\n";
}

// The linear ramp takes (2500 − 500) / 20000 = 0.1 s, the exponential 0.1 × ln((X − 500) / (X −
// 2500)) = 0.1368 s. The S-curve averages 1500 Hz, so the curve itself makes 1500 × 8 × 0.54897 =
// 6587.6 microsteps. The table makes 7682, more than that, because a plateau runs at the speed the
// curve reaches at its end.
TEST(TarvikRamp, EachProfileInLinesJsonAndC) {
    const std::vector<std::string> linear{"--profile=linear", "--acceleration=2e4"};
    const std::vector<std::string> sCurve{"--profile=s-curve"};
    // Takes the options by value, so linear and sCurve stay as they are for the next format.
    const auto with = [](std::vector<std::string> options, const char* format) {
        options.push_back(format);
        return FromFiveHundred(options);
    };
    const struct {
        std::vector<std::string> arguments;
        std::string out;
        // The JSON output repeats a warning in its own list, while lines and C leave it to
        // standard error. The linear ramp's text there is the same in the three formats.
        std::string err;
    } cases[] = {
        {with(linear, "--format=lines"), kLinearLines, kLinearWarning},
        {with(linear, "--format=json"),
         Parameters("\"profile\":\"linear\",\n\"start-speed\":\"500\",\n\"acceleration\":\"2e4\"") +
             "\"plateaus\":[\n"
             "{\"plateau\":1,\"speed\":8000,\"steps\":200,\"line\":\"{M(8000), 0xC8},\"},\n"
             "{\"plateau\":2,\"speed\":12000,\"steps\":300,\"line\":\"{M(12000), 0x12C},\"},\n"
             "{\"plateau\":3,\"speed\":16000,\"steps\":400,\"line\":\"{M(16000), 0x190},\"},\n"
             "{\"plateau\":4,\"speed\":20000,\"steps\":500,\"line\":\"{M(20000), 0x1F4},\"}\n"
             "],\"summary\":{\"limitFrequency\":3183.0988618379065,\"profile\":\"linear\","
             "\"startSpeed\":500,\"acceleration\":20000,\"defaultAcceleration\":false,"
             "\"rampTime\":0.10000000000000001,\"sliceTime\":0.025000000000000001,"
             "\"plateaus\":4,\"microsteps\":8,\"totalSteps\":1400,\"fullSteps\":175,"
             "\"revolutions\":0.875,\"idealSteps\":1200},\"warnings\":[\"plateau 3 asks 20000 "
             "Hz/s to reach 2000 Hz, more than the model gives at the speed it leaves, "
             "16830.988618379062 Hz/s\"],\"hint\":null,\"error\":null}\n",
         kLinearWarning},
        {with(linear, "--format=c"),
         Comment(" *   profile:                 linear\n"
                 " *   start speed (Hz):        \"500\"\n"
                 " *   acceleration (Hz/s):     \"2e4\"\n") +
             kLinearLines +
             "/* Summary of the ramp:\n"
             " *   limit frequency (Hz):    3183.0988618379065\n"
             " *   profile:                 linear\n"
             " *   start speed (Hz):        500\n"
             " *   acceleration (Hz/s):     20000\n"
             " *   acceleration is the model's at F: false\n"
             " *   ramp time (s):           0.10000000000000001\n"
             " *   slice time (s):          0.025000000000000001\n"
             " *   plateaus:                4\n"
             " *   microsteps:              8\n"
             " *   total microsteps:        1400\n"
             " *   full steps:              175\n"
             " *   revolutions:             0.875\n"
             " *   microsteps of the curve itself: 1200\n"
             " */\n",
         kLinearWarning},
        {with(sCurve, "--format=lines"), kSCurveLines, ""},
        {with(sCurve, "--format=c"),
         Comment(" *   profile:                 s-curve\n"
                 " *   start speed (Hz):        \"500\"\n") +
             kSCurveLines +
             "/* Summary of the ramp:\n"
             " *   limit frequency (Hz):    3183.0988618379065\n"
             " *   profile:                 s-curve\n"
             " *   start speed (Hz):        500\n"
             " *   acceleration (Hz/s):     6830.988618379065\n"
             " *   acceleration is the model's at F: true\n"
             " *   ramp time (s):           0.5489688549488233\n"
             " *   slice time (s):          0.13724221373720583\n"
             " *   plateaus:                4\n"
             " *   microsteps:              8\n"
             " *   total microsteps:        7682\n"
             " *   full steps:              960.25\n"
             " *   revolutions:             4.80125\n"
             " *   microsteps of the curve itself: 6587.62625938588\n"
             " */\n",
         ""},
        // The exponential from a start speed has no acceleration of its own to state.
        {FromFiveHundred({"--format=json"}),
         Parameters("\"start-speed\":\"500\"") +
             "\"plateaus\":[\n"
             "{\"plateau\":1,\"speed\":10216,\"steps\":349,\"line\":\"{M(10220), 0x15D},\"},\n"
             "{\"plateau\":2,\"speed\":14632,\"steps\":500,\"line\":\"{M(14630), 0x1F4},\"},\n"
             "{\"plateau\":3,\"speed\":17768,\"steps\":607,\"line\":\"{M(17770), 0x25F},\"},\n"
             "{\"plateau\":4,\"speed\":19992,\"steps\":683,\"line\":\"{M(19990), 0x2AB},\"}\n"
             "],\"summary\":{\"limitFrequency\":3183.0988618379065,\"profile\":\"exponential\","
             "\"startSpeed\":500,\"rampTime\":0.13680881016806445,"
             "\"sliceTime\":0.034202202542016114,\"plateaus\":4,\"microsteps\":8,"
             "\"totalSteps\":2139,\"fullSteps\":267.375,\"revolutions\":1.336875,"
             "\"idealSteps\":1883.80774348291},\"warnings\":[\"the last plateau runs at 19992 "
             "microsteps per second, below M·F = 20000\"],\"hint\":null,\"error\":null}\n",
         "warning: the last plateau runs at 19992 microsteps per second, below M·F = 20000\n"},
    };
    for (const auto& c : cases) {
        // Names a failing case by its arguments, since one format appears with several profiles.
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const auto result = Ramp(c.arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
}

// Saying that the ramp is the exponential from standstill changes no byte but the parameters
// that record it.
TEST(TarvikRamp, TheExponentialFromStandstillSaidSoIsTheRampAsItAlwaysWas) {
    // The expected output is not written out but made from the program's own output without these
    // options, with the added entries put in. The rest therefore has to be the same byte for byte,
    // with no profile in the summary. The two texts are recorded differently: the profile's word
    // loses its blanks, while a start speed of -0e3 stays as typed.
    const struct {
        std::vector<std::string> options;
        std::string json;    // what "parameters" records after the decimal separator
        std::string comment; // and the C comment
    } cases[] = {
        {{"--start-speed=0"}, ",\n\"start-speed\":\"0\"", " *   start speed (Hz):        \"0\"\n"},
        {{"--profile= exponential ", "--start-speed=-0e3"},
         ",\n\"profile\":\"exponential\",\n\"start-speed\":\"-0e3\"",
         " *   profile:                 exponential\n *   start speed (Hz):        \"-0e3\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        for (const char* format :
             {"--format=lines", "--format=tsv", "--format=csv", "--format=json", "--format=c"}) {
            std::vector<std::string> options = c.options;
            options.push_back(format);
            // Starts from the plain worked example in this format. The two marks searched for are
            // the decimal separator's entry in JSON and in the C comment, after which the new
            // entries belong; lines, tsv and csv hold neither, so their text is expected
            // unchanged.
            std::string expected = Ramp(WorkedExample({format})).out;
            const std::string_view json = "\"decimal-separator\":\".\"";
            const std::string_view comment = " *   decimal separator:       \".\"\n";
            if (const std::size_t at = expected.find(json); at != std::string::npos)
                expected.insert(at + json.size(), c.json);
            if (const std::size_t at = expected.find(comment); at != std::string::npos)
                expected.insert(at + comment.size(), c.comment);
            const auto result = Ramp(WorkedExample(options));
            EXPECT_EQ(result.exitCode, 0) << format;
            EXPECT_EQ(result.out, expected) << format;
            EXPECT_EQ(result.err, "") << format;
        }
    }
}

// A start speed or an acceleration out of its range stops the calculation before any table,
// of either table: nothing is written, in any format, and the message gives the figures.
TEST(TarvikRamp, ARefusedStartSpeedOrAccelerationWritesNothing) {
    // Tries both ends of the range: a start speed equal to F is refused as one below 0 is, and an
    // acceleration of exactly 0 as a negative one is. An acceleration that was not given is
    // refused with the sum that made it: (3183.1 − 4000) / 0.1 = −8169 Hz/s. Messages about the
    // braking table name S2, a2 and T2 instead of S, a and T.
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--start-speed=2500"},
         "Start speed S = 2500 Hz must be at least 0 and below the running frequency F = 2500 Hz."},
        {{"--profile=s-curve", "--start-speed=-1"},
         "Start speed S = -1 Hz must be at least 0 and below the running frequency F = 2500 Hz."},
        {{"--profile=linear", "--acceleration= 0 "}, "Acceleration a = 0 Hz/s must be above 0."},
        // The model's acceleration at F ≥ X is none.
        {{"--profile=linear", "--frequency=4000"},
         "Acceleration a = (X - F) / T = -8169.011381620935 Hz/s (limit frequency X = "
         "3183.0988618379065 Hz, running frequency F = 4000 Hz) must be above 0."},
        // The braking table's, named by its own options.
        {{"--stop-speed=3e3"},
         "Stop speed S2 = 3000 Hz must be at least 0 and below the running frequency F = 2500 "
         "Hz."},
        {{"--profile=s-curve", "--decel-acceleration=-2e4", "--decel-plateaus=3"},
         "Braking acceleration a2 = -20000 Hz/s must be above 0."},
        {{"--profile=linear", "--decel-time-constant=-0.1"},
         "Braking acceleration a2 = (X - F) / T2 = -6830.988618379065 Hz/s (limit frequency X = "
         "3183.0988618379065 Hz, running frequency F = 2500 Hz) must be above 0."},
        // Before the prescaler is chosen, which none would fit.
        {{"--start-speed=3000", "--timer-clock=1e11", "--prescaler=auto", "--prescalers=1,8",
          "--check-width=16"},
         "Start speed S = 3000 Hz must be at least 0 and below the running frequency F = 2500 Hz."},
    };
    for (const auto& c : cases) {
        for (const char* format : {"--format=lines", "--format=tsv", "--format=csv",
                                   "--format=json", "--format=c", "--format=c-ticks"}) {
            std::vector<std::string> options = c.options;
            options.push_back(format);
            // c-ticks without a timer clock is a usage error with status 2, which would hide the
            // message under test. The clock is added unless the case brings its own, as the one
            // with a prescaler to choose does.
            if (std::string_view(format) == "--format=c-ticks" &&
                std::none_of(options.begin(), options.end(), [](const std::string& option) {
                    return option.starts_with("--timer-clock");
                }))
                options.push_back("--timer-clock=1e6");
            const auto result = Ramp(WorkedExample(options));
            // Status 1 and not 2: the options read well, it is their values that make no ramp.
            EXPECT_EQ(result.exitCode, 1) << c.message << " " << format;
            EXPECT_EQ(result.out, "") << c.message << " " << format;
            EXPECT_EQ(result.err, c.message + "\n") << format;
        }
    }
}

// The braking table is the ramp of its own texts, of the same profile, listed from its fastest
// plateau down: each text not given is the acceleration's.
TEST(TarvikRamp, TheBrakingTableFollowsTheProfileTheStopSpeedAndTheDeceleration) {
    // Compares three runs. The output with braking options has to be the acceleration table, an
    // empty line and then the lines of a run that has the braking values in the ordinary options,
    // in reverse. In the third case --decel-plateaus=3 alone asks for a braking table, which takes
    // over the start speed of 500 Hz as the speed it stops at.
    const struct {
        std::vector<std::string> braking;
        std::vector<std::string> same; // the options of an acceleration of the same ramp
    } cases[] = {
        {{"--profile=linear", "--acceleration=2e4", "--stop-speed=300", "--decel-acceleration=1e4"},
         {"--profile=linear", "--start-speed=300", "--acceleration=1e4"}},
        {{"--profile=s-curve", "--start-speed=500", "--stop-speed=0"}, {"--profile=s-curve"}},
        {{"--profile=s-curve", "--start-speed=500", "--decel-plateaus=3"},
         {"--profile=s-curve", "--start-speed=500", "--plateaus=3"}},
        // The model's acceleration at F with the braking time constant.
        {{"--profile=linear", "--decel-time-constant=0.05"},
         {"--profile=linear", "--time-constant=0.05"}},
        {{"--start-speed=500", "--stop-speed=100", "--decel-time-constant=0.2"},
         {"--start-speed=100", "--time-constant=0.2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.braking));
        std::vector<std::string> acceleration;
        // Without the options that begin with --stop- or --decel- the program writes the
        // acceleration table alone, the first part of what is expected.
        std::copy_if(c.braking.begin(), c.braking.end(), std::back_inserter(acceleration),
                     [](const std::string& option) {
                         return !option.starts_with("--stop-") && !option.starts_with("--decel-");
                     });
        const auto result = Ramp(WorkedExample(c.braking));
        std::istringstream same(Ramp(WorkedExample(c.same)).out);
        std::vector<std::string> reversed;
        // Inserting at the front turns the order round: the plateau read last, the fastest, comes
        // first. getline drops the line end, which is put back.
        for (std::string line; std::getline(same, line);)
            reversed.insert(reversed.begin(), line + "\n");
        std::string expected = Ramp(WorkedExample(acceleration)).out + "\n";
        for (const std::string& line : reversed)
            expected += line;
        // If the run to be reversed had failed, there would be no lines here and the comparison
        // below would say nothing of a braking table.
        ASSERT_FALSE(reversed.empty());
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, expected);
    }
}

TEST(TarvikRamp, ParameterTextsCannotCloseTheCComment) {
    const auto result = Ramp(WorkedExample({"--macro=A*/B", "--plateaus=1", "--format=c"}));
    ASSERT_EQ(result.exitCode, 0);
    // Cut just before the comment's own closing mark, so one found in the rest could only come
    // from a parameter.
    const std::string comment = result.out.substr(0, result.out.find("\n */\n"));
    EXPECT_EQ(comment.find("*/"), std::string::npos) << comment;
    EXPECT_NE(comment.find("macro name:              \"A* /B\""), std::string::npos) << comment;
    EXPECT_NE(result.out.find(" */\n{A*/B(20000), 0xC05},\n/* Summary"), std::string::npos)
        << result.out;
}

// Separates a ramp that was delivered, even an empty one, from one that a fault cut short. With a
// plateau count of −2 the summary stands: limit frequency and ramp time are known, and null marks
// what needs a slice or the microsteps, whose text x is not read and so raises no fault. After a
// fault the JSON has no summary, and the C output has an #error directive in its place.
TEST(TarvikRamp, SummaryOnlyOfADeliveredRamp) {
    const struct {
        std::vector<std::string> arguments;
        std::string tail;
    } cases[] = {
        // No plateau, and a microstep text never read: what M would make stays open.
        {WorkedExample({"--plateaus=-2", "--microsteps=x", "--format=json"}),
         // Nor are there slices to time.
         "},\"plateaus\":[],\"summary\":{\"limitFrequency\":3183.0988618379065,"
         "\"rampTime\":0.15389708905623675,\"sliceTime\":null,"
         "\"plateaus\":-2,\"microsteps\":null,\"totalSteps\":0,\"fullSteps\":null,"
         "\"revolutions\":null,\"idealSteps\":null},\"warnings\":[\"the plateau count -2 "
         "gives no plateaus\"],\"hint\":null,\"error\":null}\n"},
        {WorkedExample({"--time-constant=1e16", "--format=json"}),
         "],\"warnings\":[\"1 plateau kept only the low 32 bits of a speed or step count, the "
         "first is plateau 1\"],\"hint\":null,\"error\":\"Invalid floating point operation.\"}\n"},
        {WorkedExample({"--time-constant=1e16", "--format=c"}),
         "{M(3630), 0x81F1937D},\n#error \"the speed table is cut short by a fault: Invalid "
         "floating point operation.\"\n"},
    };
    for (const auto& c : cases) {
        const auto result = Ramp(c.arguments);
        EXPECT_TRUE(result.out.ends_with(c.tail)) << result.out;
    }
}

// The line field holds commas and so stands in quotes, in which the macro's own quote is doubled:
// A"B becomes A""B. Records end in CR LF, the header's too.
TEST(TarvikRamp, CsvQuotesWhatItMust) {
    const auto result = Ramp(WorkedExample({"--macro=A\"B", "--plateaus=1", "--format=csv"}));
    EXPECT_EQ(result.out,
              "plateau,speed,steps,line\r\n1,20000,3077,\"{A\"\"B(20000), 0xC05},\"\r\n");
}

TEST(TarvikRamp, CCommentStaysOneCommentWhateverTheTexts) {
    // Adjacent pairs that would end the comment or open one inside it, and pairs that the
    // separation itself could form.
    const auto result = Ramp(WorkedExample(
        {"--macro=M", "--plateaus= /*10*/ ", "--holding=*/*/", "--detent=//**", "--format=c"}));
    ASSERT_EQ(result.exitCode, 1); // the plateau text is no integer; the comment stands anyway
    // Ends at the last closing mark in the output, so a comment that closed too early would still
    // lie inside the part searched.
    const std::string comment = result.out.substr(0, result.out.rfind(" */\n"));
    EXPECT_EQ(comment.find("*/"), std::string::npos) << comment;
    // The search starts at 1 to pass over the mark that opens the comment itself. A second one
    // inside would draw a compiler's warning, which -Wall asks for.
    EXPECT_EQ(comment.find("/*", 1), std::string::npos) << comment;
    EXPECT_NE(comment.find("\"* / * /\""), std::string::npos) << comment;
    EXPECT_NE(comment.find("\"// **\""), std::string::npos) << comment;
}

// Has a real C compiler include the program's output. A usable table must compile without a
// warning; one that is cut short or lacks ticks has to stop the compiler with the #error lines
// expected, and with no other errors from the included file. Each case writes table.inc anew,
// while the two small sources around it stay the same.
TEST(TarvikRamp, COutputCompilesAsAnInitialiserUnlessNoFirmwareCouldRunIt) {
    const std::string directory = TARVIK_TEST_TMP;
    // The lines included into an array, or with a braking table the two macros filling two.
    const std::string source = directory + "/table.c";
    const std::string braking = directory + "/tables.c";
    const std::string head = "#define SPEED(hz) (hz)\n"
                             "struct step { long long speed_or_ticks; unsigned long steps; };\n";
    // C99 has no empty initialiser list, so the leading {0, 0} keeps the array valid when the
    // output holds no table line, as after an early fault; the #error is then the one thing to
    // stop the compiler. long long takes tick counts that go beyond 32 bits. SPEED is the macro
    // name some cases give the program.
    std::ofstream(source) << head
                          << "const struct step table[] = {\n"
                             "    {0, 0},\n"
                             "#include \"table.inc\"\n"
                             "};\n";
    // With a braking table the output is included outside any array and defines two macros, each
    // holding one table's lines.
    std::ofstream(braking) << head
                           << "#include \"table.inc\"\n"
                              "const struct step acceleration[] = { TARVIK_ACCELERATION };\n"
                              "const struct step deceleration[] = { TARVIK_DECELERATION };\n";
    const std::string timer = "--timer-clock=1e6";
    const std::string brake = "--decel-time-constant=0.05";
    // The common part of the message; a case puts the number of plateaus before it and the first
    // one's number after it. A braking table is listed from its fastest plateau down, which is why
    // its first is plateau 3 of 3.
    const std::string noTicks =
        "plateaus have no timer ticks (speed 0, or ticks beyond 64 bits), the first is plateau ";
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::vector<std::string> errors; // the #error lines the output stops a compiler at
    } cases[] = {
        {WorkedExample({"--macro=SPEED", "--format=c"}), 0, {}},
        {WorkedExample({timer, "--format=c-ticks"}), 0, {}},
        {WorkedExample({"--macro=SPEED", brake, "--format=c"}), 0, {}},
        {WorkedExample({timer, brake, "--format=c-ticks"}), 0, {}},
        // Comment-like texts fault the calculation, but the comment must still close once.
        {WorkedExample({"--macro=SPEED", "--format=c", "--holding= 50 /*", "--detent=2*/*/",
                        "--microsteps=*/ 8 /*"}),
         1,
         {"the speed table is cut short by a fault: '50 /*' is not a valid floating point "
          "value."}},
        {WorkedExample({"--step-angle=0", timer, brake, "--format=c-ticks"}),
         1,
         {"the acceleration table is cut short by a fault: Floating point division by zero."}},
        // Plateau 9 of the braking ramp needs more than 64 bits for its step count.
        {WorkedExample({"--macro=SPEED", "--plateaus=1", "--decel-time-constant=1e16",
                        "--decel-plateaus=$14", "--format=c"}),
         1,
         {"the deceleration table is cut short by a fault: Invalid floating point operation."}},
        // Speed 0 has no ticks, whichever table it is in.
        {WorkedExample({"--frequency=0", "--plateaus=2", timer, "--format=c-ticks"}),
         0,
         {"2 " + noTicks + "1"}},
        {WorkedExample({"--frequency=0", "--plateaus=3", timer, brake, "--format=c-ticks"}),
         0,
         {"3 " + noTicks + "1", "deceleration: 3 " + noTicks + "3"}},
        // The fault quotes the text, which must not end the directive's string or line.
        {WorkedExample({"--step-angle=1\"\\?\?/\n#error x\\", timer, "--format=c-ticks"}),
         1,
         {"the speed table is cut short by a fault: '1\\\"\\\\?\\?/\xEF\xBF\xBD#error x\\\\' is "
          "not a valid floating point value."}},
    };
    for (const auto& c : cases) {
        if (!Passable(c.arguments))
            continue; // a Windows command line cannot carry them
        // Standard output goes straight into the file the sources include, so the compiler sees
        // the bytes as the program wrote them.
        const auto result = Ramp(c.arguments, kCLocale, directory + "/table.inc");
        // A wrong exit code ends the test here, since table.inc would then hold something other
        // than what the case is about.
        ASSERT_EQ(result.exitCode, c.exitCode) << result.err;
        if (!kPosixProcesses)
            continue; // Wine cannot wait for a Linux program, the compiler; the bytes are Linux's
        // This one option tells the braking cases apart: those that ask for a braking table all
        // give it. A new case that asks for one through another option would be compiled with the
        // wrong source.
        const bool hasBraking =
            std::any_of(c.arguments.begin(), c.arguments.end(), [](const std::string& argument) {
                return argument.starts_with("--decel-time-constant");
            });
        // ISO C, in which a compiler reads trigraphs.
        const auto compiled =
            RunProgram("/usr/bin/cc",
                       {"-std=c99", "-Wall", "-Wextra", "-Werror", "-c",
                        hasBraking ? braking : source, "-o", directory + "/table.o"},
                       {"PATH=/usr/bin:/bin"});
        // Because of -Werror a mere warning, such as one about a comment mark inside a comment,
        // gives status 1 too and fails a case that lists no errors.
        EXPECT_EQ(compiled.exitCode, c.errors.empty() ? 0 : 1) << compiled.err;
        // Errors in the output itself, each line "…/table.inc:LINE:COLUMN: error: …": a text
        // that broke out of its directive would add others. (A braking table's fault leaves the
        // other macro undefined, an error of the file that uses it.)
        std::vector<std::string> found;
        // A line counts if it names table.inc and has the error mark after that, which leaves out
        // notes, the lines that say where a file was included and errors of the source around it.
        // The 9 characters skipped are the length of that mark.
        std::istringstream lines(compiled.err);
        for (std::string line; std::getline(lines, line);)
            if (const std::size_t at = line.find("table.inc:");
                at != std::string::npos && line.find(": error: ", at) != std::string::npos)
                found.push_back(line.substr(line.find(": error: ", at) + 9));
        std::vector<std::string> expected;
        // The texts are expected as they stand in the directive, escapes included. In the case
        // with a line break, quotes and backslashes carry a backslash, the second of two question
        // marks does too, so that no trigraph forms, and the line break has become U+FFFD. Had the
        // text's own #error started a line, it would show up as a second entry.
        for (const std::string& error : c.errors)
            expected.push_back("#error \"" + error + "\"");
        EXPECT_EQ(found, expected) << compiled.err;
    }
}

// Writes `bytes` to a file of the test folder and gives its path.
std::string TestFile(const std::string& name, const std::string& bytes) {
    // The stream below is a temporary, so the file is written and closed by the end of its
    // statement and the program can read it at once; a file of that name from an earlier case is
    // replaced. Binary mode keeps the bytes as given, where Windows would turn line feeds into CR
    // LF. The path goes back in UTF-8, ready for --params.
    const std::string path = std::string(TARVIK_TEST_TMP) + "/" + name;
    // Named in UTF-8 on every system, not in Windows' code page.
    std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary)
        << bytes;
    return path;
}

// Exports each case as JSON, hands that file to the program as its only parameters and expects the
// output, messages and exit code that the options themselves gave, in three formats. Faults,
// warnings and the width check must come through as well, not just good ramps.
TEST(TarvikRamp, AJsonOutputReadBackGivesTheSameBytes) {
    // Names a German locale among the test locales together with its comma. Two cases run in it
    // without --decimal-separator, so their fractions read only through the environment.
    const std::vector<std::string> german = SeparatorEnvironment(TARVIK_LOCALES, "de_DE", ",");
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::vector<std::string> environment;
    } cases[] = {
        {"worked example", WorkedExample(), kCLocale},
        {"firmware options",
         WorkedExample({"--decimal-separator=,", "--step-angle=1,8", "--time-constant=0,1",
                        "--timer-clock=1,6e7", "--prescaler=$10", "--decel-time-constant=0,05",
                        "--decel-plateaus=4"}),
         kCLocale},
        {"texts as given",
         WorkedExample({"--macro= 电机\"A\\/* ", "--holding=\t50 ", "--plateaus=$A"}), kCLocale},
        // JSON carries any text, a bidirectional control escaped.
        {"bidirectional control", WorkedExample({"--holding=5\u202E0"}), kCLocale},
        {"fault", WorkedExample({"--time-constant=1e16"}), kCLocale},
        {"warning", WorkedExample({"--plateaus=1000"}), kCLocale},
        {"a timer's top", WorkedExample({"--timer-clock=5000", "--reload=top"}), kCLocale},
        // Every option that changes an output travels: the width check's warnings.
        {"width check", WorkedExample({"--microsteps=32", "--check-width=16"}), kCLocale},
        // The locale's separator is recorded, so the file reads the same in any locale.
        {"locale's separator", WorkedExample({"--step-angle=1,8", "--time-constant=0,1"}), german},
        // Each profile, with its texts and the braking table's.
        {"linear", FromFiveHundred({"--profile=linear", "--acceleration=2e4"}), kCLocale},
        {"s-curve braking",
         WorkedExample({"--profile= s-curve ", "--stop-speed=100", "--decel-acceleration=5e3",
                        "--decel-plateaus=4"}),
         kCLocale},
        {"exponential from a start speed",
         WorkedExample({"--step-angle=1,8", "--time-constant=0,1", "--start-speed=2,5e2",
                        "--stop-speed=0,5"}),
         german},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> json = c.options;
        json.push_back("--format=json");
        const ProgramResult exported = Ramp(json, c.environment);
        const std::string file = TestFile("exported.json", exported.out);
        for (const char* format : {"--format=json", "--format=c", "--format=lines"}) {
            std::vector<std::string> direct = c.options;
            direct.push_back(format);
            const ProgramResult expected = Ramp(direct, c.environment);
            // Runs in the C locale even where the export ran in the German one: 1,8 then reads
            // only because the file records the comma as its separator.
            const ProgramResult read = Ramp({"--params=" + file, format});
            EXPECT_EQ(read.out, expected.out) << format;
            EXPECT_EQ(read.err, expected.err) << format;
            EXPECT_EQ(read.exitCode, expected.exitCode) << format;
        }
    }
}

// A file counts as the options it holds, at the place where --params stands: --plateaus=3 after
// worked.json gives 3 plateaus, before it the file's 10. The last case shows that a braking table
// without a count of its own takes it once the whole command line is read, so it has 3 plateaus
// there too.
TEST(TarvikRamp, OptionsOverrideAParameterFileInTheirOrder) {
    // A full JSON output, whose inputs lie under the key parameters; the two files after it are
    // bare objects with just a few keys. Both forms are read.
    const std::string exported =
        TestFile("worked.json", Ramp(WorkedExample({"--format=json"})).out);
    // Also tries a file name outside ASCII. The file holds the motor's three values, the rest
    // comes from options, and the macro name is left to the default in both runs compared.
    const std::string motor =
        TestFile("电机.json", R"({"holding":"50","detent":"2","step-angle":"1.8"})");
    const std::string fewer = TestFile("fewer.json", R"({"plateaus":"2"})");
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> same; // options without files that give the same output
    } cases[] = {
        {{"--params=" + exported, "--plateaus=3"}, WorkedExample({"--plateaus=3"})},
        {{"--plateaus=3", "--params", exported}, WorkedExample()},
        {{"--params=" + motor, "--frequency=2500", "--time-constant=0.1", "--plateaus=10"},
         {"--holding=50", "--detent=2", "--step-angle=1.8", "--frequency=2500",
          "--time-constant=0.1", "--plateaus=10"}},
        {{"--params=" + exported, "--params=" + fewer}, WorkedExample({"--plateaus=2"})},
        {{"--params=" + fewer, "--params=" + exported}, WorkedExample()},
        // A braking table's count follows the plateaus that are given last.
        {{"--params=" + exported, "--decel-time-constant=0.1", "--plateaus=3"},
         WorkedExample({"--plateaus=3", "--decel-time-constant=0.1"})},
    };
    for (const auto& c : cases) {
        const ProgramResult read = Ramp(c.arguments);
        EXPECT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(read.out, Ramp(c.same).out) << c.arguments.front();
    }
}

// Gives --params a file that cannot be used, after a complete set of options, and expects status
// 2, no output and a message that begins with the file's path. The faults range from the file
// itself through its JSON to single values, which are held to the same rules as the options of the
// same name.
TEST(TarvikRamp, AParameterFileThatDoesNotReadIsAUsageError) {
    const std::string folder = TARVIK_TEST_TMP;
    // The message on an unknown key lists the known ones. They are taken from ParameterKeys, so a
    // new key needs no change here. An opening bracket goes before the first, a comma before each
    // of the others.
    std::string keys;
    for (const std::string_view key : formats::ParameterKeys())
        keys.append(keys.empty() ? " (" : ", ").append(key);
    keys += ")";
    // Positions count characters from 1. In multi-line.json the text "M" begins at column 17,
    // after two blanks, the seven characters of "macro", a colon, a blank, the four of "电机" and a
    // blank. Two sizes lie on either side of the 4 MiB limit: a macro of 5 MiB is refused for its
    // length, a clock of 3 MiB is read and then quoted as far as its 40th character.
    const struct {
        std::string name;
        std::optional<std::string> bytes; // none: no such file
        std::string message;              // after the file's path
    } cases[] = {
        {"missing.json", std::nullopt, "No such file or directory"},
        {"", std::nullopt, "Is a directory"}, // the folder itself
        // Where the unexpected token begins, in characters: 电 and 机 are one each.
        {"multi-line.json", "{\n  \"holding\": \"50\",\n  \"macro\": \"电机\" \"M\"\n}",
         "not JSON at line 3, column 17: found a string while reading an object, where ',' or "
         "'}' should be"},
        {"list.json", "[\"50\", \"2\"]", "not a JSON object"},
        {"number.json", R"({"holding":50})", "the value of 'holding' is not a string"},
        {"unknown.json", R"({"parameters":{"holding":"50","torque":"2"}})",
         "unknown key 'torque'" + keys},
        {"separator.json", R"({"decimal-separator":",,"})",
         "the decimal separator must be one printable character other than a digit, a sign or "
         "an exponent letter, not ',,'"},
        {"large.json", "{\"macro\":\"" + std::string(5 << 20, 'M') + "\"}",
         "its parameters do not end within its first 4 MiB"},
        {"latin1.json", "{\"macro\":\"Schrittmotor \xE4\"}", "not UTF-8 text at line 1, column 24"},
        {"nul-character.json", R"({"holding":"50\u0000"})",
         "the value of 'holding' holds a NUL character"},
        {"twice.json", R"({"holding":"50","holding":"60"})", "'holding' is given twice"},
        {"old.json", R"({"plateaus":[],"warnings":[],"hint":null,"error":null})",
         "a ramp document without \"parameters\""},
        // The values reach the options they name, with their messages.
        {"prescaler.json", R"({"timer-clock":"1e6","prescaler":"0"})",
         "the prescaler must be a whole number from 1 up, or auto, not '0'"},
        {"clock.json", R"({"timer-clock":"fast"})",
         "the timer clock must be a real number of hertz above 0, not 'fast'"},
        {"huge-clock.json", "{\"timer-clock\":\"" + std::string(3 << 20, '1') + "x\"}",
         "the timer clock must be a real number of hertz above 0, not '" + std::string(40, '1') +
             "…'"},
        {"macro.json", R"({"macro":"M\nX"})",
         "the macro name must be UTF-8 text without control characters"},
        {"acceleration.json", R"({"profile":"exponential","acceleration":"4e4"})",
         "--acceleration needs --profile=linear or --profile=s-curve: the exponential follows "
         "the model's acceleration"},
        {"prescaler-alone.json", R"({"prescaler":"4"})", "--prescaler needs --timer-clock"},
        // A name that would steer the terminal is shown harmless.
        {"\x1b[2J.json", "[]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        if (!kPosixProcesses && c.name.starts_with('\x1b'))
            continue; // Windows file names hold no control characters
        // An empty name stands for the folder itself, which exists but cannot be read as a file.
        const std::string path = c.name.empty() ? folder : folder + "/" + c.name;
        // Makes sure that the first case finds no file even if something left one of that name in
        // the folder.
        std::filesystem::remove(folder + "/missing.json");
        if (c.bytes)
            TestFile(c.name, *c.bytes);
        const ProgramResult result = Ramp(WorkedExample({"--params=" + path}));
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_EQ(result.out, "") << c.name;
        // The message shows the path as given but for the escape character in the last case's
        // name, which appears as U+FFFD, EF BF BD in UTF-8. Sent as it is, ESC [2J would clear a
        // terminal.
        std::string shown = path;
        if (c.name.starts_with('\x1b'))
            shown = folder + "/\xEF\xBF\xBD[2J.json";
        EXPECT_EQ(result.err, "tarvik-ramp: " + shown + ": " + c.message +
                                  "\nTry 'tarvik-ramp --help' for more information.\n");
    }
}

TEST(TarvikRamp, AFileTheSystemCannotReadIsSaidSoInTheSameWordsOnEveryBuild) {
    // Each C library words these its own way, or gives them other error numbers. The folder
    // holds two symbolic links to each other, loop-a.json and loop-b.json.
    const std::string folder = TARVIK_UNREADABLE;
    // The name of 300 letters exceeds the 255 bytes that common Linux file systems allow. The
    // message keeps the form of the test above, path first and then the reason, and names the
    // system's fault in fixed English words.
    const struct {
        std::string path;
        std::string message;
        // Set for the path under /proc, a folder that Linux provides and a Windows program cannot
        // count on.
        bool posixOnly;
    } cases[] = {
        {folder + "/loop-a.json", "Too many levels of symbolic links", false},
        {folder + "/" + std::string(300, 'x') + ".json", "File name too long", false},
        {folder + "/missing.json", "No such file or directory", false},
        // It opens, but the program's memory at address 0 cannot be read.
        {"/proc/self/mem", "Input/output error", true},
    };
    for (const auto& c : cases) {
        if (c.posixOnly && !kPosixProcesses)
            continue;
        const ProgramResult result = Ramp(WorkedExample({"--params=" + c.path}));
        EXPECT_EQ(result.exitCode, 2) << c.path;
        EXPECT_EQ(result.err, "tarvik-ramp: " + c.path + ": " + c.message +
                                  "\nTry 'tarvik-ramp --help' for more information.\n");
    }
}

// A pipe has no end while its writer holds it open, so the program has to stop reading when the
// JSON object is complete. The 2 plateaus in it replace the 10 of the worked example, because
// --params comes after them.
TEST(TarvikRamp, AParameterFileFromAPipeReadsOnceItsObjectEnds) {
    if (!kPosixProcesses)
        GTEST_SKIP() << "Windows has no POSIX shell to make a named pipe in";
    // The writer keeps the pipe open: a reader that waits for its end waits a minute, and the
    // timeout says so with status 124.
    const std::string fifo = std::string(TARVIK_TEST_TMP) + "/parameters.fifo";
    // The script takes the pipe's path as $1 and the JSON as $2 and, after shift 2, runs what is
    // left; the word sh fills $0. The writer goes to the background, since opening a pipe for
    // writing waits for a reader. Status 99 says that the pipe could not be made. The program's
    // status is kept in a variable, because killing the writer would overwrite it.
    std::vector<std::string> arguments{
        "-c",
        "rm -f \"$1\" && mkfifo \"$1\" || exit 99\n"
        "{ printf '%s' \"$2\"; sleep 60; } >\"$1\" 2>/dev/null &\n"
        "writer=$!; shift 2; timeout 20 \"$@\"; status=$?; kill $writer; exit $status",
        "sh", fifo, R"({"plateaus":"2","macro":"M"})"};
    arguments.insert(arguments.end(), kRampCommand.begin(), kRampCommand.end());
    for (const std::string& argument : WorkedExample({"--params=" + fifo}))
        arguments.push_back(argument);
    const ProgramResult result = RunProgram("/bin/sh", arguments, kCLocale);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Two plateaus give slices of 0.07695 s: the first runs at 1708 × 8 = 13664 microsteps a
    // second and makes 1051 = 0x41B steps, the second makes 1538 = 0x602.
    EXPECT_EQ(result.out, "{M(13660), 0x41B},\n{M(20000), 0x602},\n");
}

// The tab after the M is a control character, which a macro name may not hold. It passes because
// blanks and tabs at the ends are taken off first; checking before trimming would refuse this
// name.
TEST(TarvikRamp, MacroNameIsTrimmedBeforeItIsChecked) {
    const auto result = Ramp(WorkedExample({"--macro= M\t", "--plateaus=1"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "{M(20000), 0xC05},\n");
}

// Gives just the six values that have no default. The speed 2500 × 8 = 20000 shows the default of
// --microsteps, the name in the line that of --macro. WorkedExample depends on the first as well,
// so a change of it would alter the expected tables throughout.
TEST(TarvikRamp, DefaultsToEightMicrostepsAndTheWindowsMacroName) {
    const auto result = Ramp({"--holding=50", "--detent=2", "--step-angle=1.8", "--frequency=2500",
                              "--time-constant=0.1", "--plateaus=1"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "{QZM7315_MOTOR_SPEED(20000), 0xC05},\n");
}

// A fault gives status 1, keeps what was written before it and puts its message after the
// warnings. With a time constant of 1e16 the first plateau's 5.59e18 steps still fit 64 bits, and
// their low 32 are kept: 0x81F1937D, or −2114874499 as a signed number. The second would need 6744
// × 1.539e15 = 1.04e19, beyond 2^63 = 9.22e18, and faults.
TEST(TarvikRamp, FaultsKeepTheLinesBeforeThemAndShowTheBoxMessage) {
    const struct {
        std::vector<std::string> arguments;
        std::string out, err;
    } cases[] = {
        // The JSON document's hint is the frequency's alone; standard error says more.
        {WorkedExample({"--step-angle=0"}), "",
         "Floating point division by zero.\n"
         "hint: a step angle of 0 gives no limit frequency: give the motor's step angle "
         "(--step-angle), such as 1.8\n"},
        {WorkedExample({"--step-angle=0", "--format=json"}),
         "{\"parameters\":{\n\"holding\":\"50\",\n\"detent\":\"2\",\n\"step-angle\":\"0\",\n"
         "\"frequency\":\"2500\",\n\"time-constant\":\"0.1\",\n\"plateaus\":\"10\",\n"
         "\"microsteps\":\"8\",\n\"macro\":\"M\",\n\"decimal-separator\":\".\"\n},"
         "\"plateaus\":[],\"warnings\":[],\"hint\":null,\"error\":\"Floating point division by "
         "zero.\"}\n",
         "Floating point division by zero.\n"
         "hint: a step angle of 0 gives no limit frequency: give the motor's step angle "
         "(--step-angle), such as 1.8\n"},
        {WorkedExample({"--time-constant=1e16"}), "{M(3630), 0x81F1937D},\n",
         "warning: 1 plateau kept only the low 32 bits of a speed or step count, the first is "
         "plateau 1\n"
         "Invalid floating point operation.\n"},
        {WorkedExample({"--time-constant=1e16", "--format=json"}),
         // steps: the low 32 bits of 5589542274522518xxx
         "{\"parameters\":{\n\"holding\":\"50\",\n\"detent\":\"2\",\n\"step-angle\":\"1.8\",\n"
         "\"frequency\":\"2500\",\n\"time-constant\":\"1e16\",\n\"plateaus\":\"10\",\n"
         "\"microsteps\":\"8\",\n\"macro\":\"M\",\n\"decimal-separator\":\".\"\n},"
         "\"plateaus\":[\n{\"plateau\":1,\"speed\":3632,\"steps\":-2114874499,"
         "\"line\":\"{M(3630), 0x81F1937D},\"}\n],\"warnings\":[\"1 plateau kept only the low 32 "
         "bits of a speed or step count, the first is plateau 1\"],\"hint\":null,\"error\":"
         "\"Invalid floating point operation.\"}\n",
         "warning: 1 plateau kept only the low 32 bits of a speed or step count, the first is "
         "plateau 1\n"
         "Invalid floating point operation.\n"},
        {WorkedExample({"--microsteps= 8.0 ", "--format=tsv"}), "plateau\tspeed\tsteps\tline\n",
         "'8.0' is not a valid integer value.\n"},
        {WorkedExample({"--step-angle=%s%n"}), "", "'%s%n' is not a valid floating point value.\n"},
        // Malformed UTF-8 and control characters reach the terminal as U+FFFD.
        {WorkedExample({"--step-angle=1\xff\x1b[2J"}), "",
         "'1\xEF\xBF\xBD\xEF\xBF\xBD[2J' is not a valid floating point value.\n"},
        {WorkedExample({"--plateaus=" + std::string(100000, '9')}), "",
         // Appended, not added: GCC 12 warns falsely of the sum (-Wrestrict) in the MinGW build.
         std::string("'").append(100000, '9').append("' is not a valid integer value.\n")},
        // A line separator would split the message for a Unicode-aware reader.
        {WorkedExample({"--holding=1\u2028"}), "",
         "'1\xEF\xBF\xBD' is not a valid floating point value.\n"},
        {WorkedExample({"--holding=1\u0085"}), "",
         "'1\xEF\xBF\xBD' is not a valid floating point value.\n"},
        // A bidirectional control would show the message in another order.
        {WorkedExample({"--holding=\u202Ex50"}), "",
         "'\xEF\xBF\xBDx50' is not a valid floating point value.\n"},
    };
    for (const auto& c : cases) {
        if (!Passable(c.arguments))
            continue; // a Windows command line cannot carry them
        const auto result = Ramp(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.err;
        EXPECT_EQ(result.out, c.out) << c.err;
        // The text at fault is quoted whole, 100000 digits included, where a usage error stops at
        // the 40th character. It comes out without the blanks at its ends, as '8.0' does, and %s%n
        // shows that it is not taken for a format string.
        EXPECT_EQ(result.err, c.err);
    }
}

// Blanks and tabs alone count as no text. The calculation is not begun: not even the parameters
// that open a JSON or C output are written, unlike a text that fails to read, which gives status 1
// after that opening.
TEST(TarvikRamp, BlankParameterPrintsNothingAndExitsTwo) {
    for (const char* blank : {"--holding=", "--detent= ", "--plateaus=\t", "--microsteps="}) {
        for (const char* format : {"--format=lines", "--format=json", "--format=c"}) {
            auto arguments = WorkedExample({blank, format});
            const auto result = Ramp(arguments);
            EXPECT_EQ(result.exitCode, 2) << blank << format;
            EXPECT_EQ(result.out, "") << blank << format;
            // The option's name up to but without the equals sign, as the message shows it.
            const std::string option(blank, std::string_view(blank).find('='));
            EXPECT_EQ(result.err,
                      "tarvik-ramp: incomplete parameters: " + option + " is blank or missing\n")
                << blank << format;
        }
    }
    // Named in the order the calculation reads them, the braking table's last.
    const auto missing =
        Ramp({"--holding=50", "--detent=2", "--step-angle=1.8", "--decel-time-constant="});
    // --decel-time-constant is given here but blank. It is reported as missing, while the tests
    // without braking options show that leaving it out altogether is no fault. --microsteps and
    // --macro are not listed, since they have defaults.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "tarvik-ramp: incomplete parameters: --time-constant, --plateaus, "
                           "--frequency and --decel-time-constant are blank or missing\n");
}

// Each case must fail before the calculation, with two lines on standard error: the one listed
// here and a pointer to --help. Words are matched exactly, so S-curve and Auto with a capital are
// refused. Options that depend on one another are judged after the last one is read: where the
// profile is given twice, it is the final exponential that clashes with the braking acceleration,
// not the linear before it.
TEST(TarvikRamp, UsageErrorsExitTwoWithAMessage) {
    const struct {
        std::vector<std::string> arguments;
        // Quoted text is made fit for a terminal: control characters, line separators and
        // bidirectional controls show as U+FFFD, and a value past 40 characters ends in an
        // ellipsis. A zero-width space and a no-break space are refused as separators too but are
        // quoted as they are.
        std::string firstLine;
    } cases[] = {
        {WorkedExample({"--speed=3"}), "tarvik-ramp: unknown option '--speed=3'"},
        {WorkedExample({"-x"}), "tarvik-ramp: unknown option '-x'"},
        {WorkedExample({"--plateaus"}), "tarvik-ramp: option '--plateaus' needs a value"},
        {WorkedExample({"10"}), "tarvik-ramp: unexpected argument '10'"},
        {WorkedExample({"--format=xml"}),
         "tarvik-ramp: unknown format 'xml' (lines, tsv, json, c, csv, c-ticks)"},
        {WorkedExample({"--decimal-separator=::"}),
         "tarvik-ramp: the decimal separator must be one printable character other than a "
         "digit, a sign or an exponent letter, not '::'"},
        {WorkedExample({"--decimal-separator=e"}),
         "tarvik-ramp: the decimal separator must be one printable character other than a "
         "digit, a sign or an exponent letter, not 'e'"},
        // Of a cluster, the letter getopt refused, not the argument before it.
        // What was typed, whole: a single dash is not a long option.
        {WorkedExample({"-xy"}), "tarvik-ramp: unknown option '-xy'"},
        {WorkedExample({"-hx"}), "tarvik-ramp: unknown option '-hx'"},
        {WorkedExample({"-holding=5"}), "tarvik-ramp: unknown option '-holding=5'"},
        {{"-y"}, "tarvik-ramp: unknown option '-y'"},
        {{"--help=x"}, "tarvik-ramp: unknown option '--help=x'"},
        {WorkedExample({"--format=c-ticks"}),
         "tarvik-ramp: the format c-ticks needs --timer-clock"},
        {WorkedExample({"--timer-clock=1 MHz"}),
         "tarvik-ramp: the timer clock must be a real number of hertz above 0, not '1 MHz'"},
        {WorkedExample({"--timer-clock=0"}),
         "tarvik-ramp: the timer clock must be a real number of hertz above 0, not '0'"},
        {WorkedExample({"--timer-clock=1e6", "--prescaler=0"}),
         "tarvik-ramp: the prescaler must be a whole number from 1 up, or auto, not '0'"},
        {WorkedExample({"--check-width=8"}),
         "tarvik-ramp: the field width to check must be 16 or 32, not '8'"},
        // An acceleration would be ignored by the exponential, which follows the model's.
        {WorkedExample({"--acceleration=4e4"}),
         "tarvik-ramp: --acceleration needs --profile=linear or --profile=s-curve: the "
         "exponential follows the model's acceleration"},
        {WorkedExample({"--profile=linear", "--decel-acceleration=4e4", "--profile=exponential"}),
         "tarvik-ramp: --decel-acceleration needs --profile=linear or --profile=s-curve: the "
         "exponential follows the model's acceleration"},
        {WorkedExample({"--profile=S-curve"}),
         "tarvik-ramp: the profile must be exponential, linear or s-curve, not 'S-curve'"},
        {WorkedExample({"--prescaler=16"}), "tarvik-ramp: --prescaler needs --timer-clock"},
        // A prescaler chosen needs the width it must fit; a list narrows the choice among all.
        {WorkedExample({"--timer-clock=1e6", "--prescaler=auto"}),
         "tarvik-ramp: --prescaler=auto needs --check-width"},
        {WorkedExample({"--prescalers=1,8"}), "tarvik-ramp: --prescalers needs --timer-clock"},
        {WorkedExample({"--timer-clock=1e6", "--prescalers=1,8", "--check-width=16"}),
         "tarvik-ramp: the prescalers to choose from must be whole numbers from 1 up with ',' "
         "between them, for the prescaler auto, not '1,8'"},
        {WorkedExample({"--timer-clock=1e6", "--prescaler=8", "--prescalers=1,8"}),
         "tarvik-ramp: the prescalers to choose from must be whole numbers from 1 up with ',' "
         "between them, for the prescaler auto, not '1,8'"},
        {WorkedExample({"--timer-clock=1e6", "--prescaler=auto", "--prescalers=1,,8"}),
         "tarvik-ramp: the prescalers to choose from must be whole numbers from 1 up with ',' "
         "between them, for the prescaler auto, not '1,,8'"},
        {WorkedExample({"--timer-clock=1e6", "--prescaler=auto", "--prescalers=8,0"}),
         "tarvik-ramp: the prescalers to choose from must be whole numbers from 1 up with ',' "
         "between them, for the prescaler auto, not '8,0'"},
        {WorkedExample({"--timer-clock=1e6", "--prescaler=Auto"}),
         "tarvik-ramp: the prescaler must be a whole number from 1 up, or auto, not 'Auto'"},
        {WorkedExample({"--reload=top"}), "tarvik-ramp: --reload needs --timer-clock"},
        {WorkedExample({"--timer-clock=1e6", "--reload=bottom"}),
         "tarvik-ramp: the timer reload must be period or top, not 'bottom'"},
        // Only whole names: an abbreviation, unambiguous or not, is no option.
        {WorkedExample({"--hold=50"}), "tarvik-ramp: unknown option '--hold=50'"},
        {WorkedExample({"--time=0.1"}), "tarvik-ramp: unknown option '--time=0.1'"},
        {WorkedExample({"--strict", "--str"}), "tarvik-ramp: unknown option '--str'"},
        {WorkedExample({"--plat"}), "tarvik-ramp: unknown option '--plat'"},
        {WorkedExample({"--plat", "4"}), "tarvik-ramp: unknown option '--plat'"},
        // A separator must not break a line either.
        {WorkedExample({"--decimal-separator=\u0085"}),
         "tarvik-ramp: the decimal separator must be one printable character other than a "
         "digit, a sign or an exponent letter, not '\xEF\xBF\xBD'"},
        {WorkedExample({"--decimal-separator=\u2028"}),
         "tarvik-ramp: the decimal separator must be one printable character other than a "
         "digit, a sign or an exponent letter, not '\xEF\xBF\xBD'"},
        // A long value is quoted as far as its 40th character.
        {WorkedExample({"--timer-clock=" + std::string(100000, '9') + "Hz"}),
         "tarvik-ramp: the timer clock must be a real number of hertz above 0, not '" +
             std::string(40, '9') + "…'"},
        {WorkedExample({"--macro=A\nB"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--macro=\tA\x7F "}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--macro=\xC0\xAF"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--\x1b[31m"}), "tarvik-ramp: unknown option '--\xEF\xBF\xBD[31m'"},
        // NEL and the line separator break lines as a line feed does.
        {WorkedExample({"--macro=M\u0085X"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--macro=M\u2028X"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--macro=\u2029"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        // Bidirectional controls would make the C written with it read other than it does.
        {WorkedExample({"--macro=M\u202EX"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--macro=\u2066M\u2069"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--macro=\u061CM"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--decimal-separator=\u202E"}),
         "tarvik-ramp: the decimal separator must be one printable character other than a "
         "digit, a sign or an exponent letter, not '\xEF\xBF\xBD'"},
        // A separator no one sees would read 18 for 1.8.
        {WorkedExample({"--decimal-separator=\u200B"}),
         "tarvik-ramp: the decimal separator must be one printable character other than a "
         "digit, a sign or an exponent letter, not '\u200B'"},
        {WorkedExample({"--decimal-separator=\u00A0"}),
         "tarvik-ramp: the decimal separator must be one printable character other than a "
         "digit, a sign or an exponent letter, not '\u00A0'"},
    };
    for (const auto& c : cases) {
        if (!Passable(c.arguments))
            continue; // a Windows command line cannot carry them
        const auto result = Ramp(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.firstLine;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.firstLine + "\nTry 'tarvik-ramp --help' for more information.\n");
    }
}

// /dev/full opens like a file and fails on writing, while kClosedOutput leaves the program without
// a usable standard output. A text as short as --version may stay in a buffer until the last
// flush, so a failure at that moment has to reach the exit code too.
TEST(TarvikRamp, FailedWritesExitOneWhateverIsWritten) {
    const struct {
        std::string output;
        std::string reason;
    } outputs[] = {
        {"/dev/full", "No space left on device"},
        {kClosedOutput, "Bad file descriptor"},
    };
    // Tries four kinds of output against both targets. The part of the message before the last
    // colon is the same for each, the reason after it comes from the target.
    for (const auto& [output, reason] : outputs)
        for (const auto& arguments : {std::vector<std::string>{"--help"},
                                      {"--version"},
                                      WorkedExample(),
                                      WorkedExample({"--format=json"})}) {
            const auto result = Ramp(arguments, kCLocale, output);
            EXPECT_EQ(result.exitCode, 1) << output << " " << arguments.front();
            EXPECT_EQ(result.err, "tarvik-ramp: cannot write the output: " + reason + "\n");
        }
}

// A warning leaves status 0 without --strict and gives 1 with it; a ramp without warnings gives 0
// under --strict too, as the third case shows. A fault gives 1 either way. 0xFFFFFFFF is taken as
// a signed 32-bit number, −1, and so is reported as a count that gives no plateaus.
TEST(TarvikRamp, WarningsAndHintsGoToStandardErrorAndStrictFailsAfterTheOutput) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        // At 1e4 Hz/s there is no warning: the last plateau leaves 2000 Hz, where the model still
        // gives (3183.1 − 2000) / 0.1 = 11831 Hz/s. The ticks that do not fit 16 bits are 1e10 /
        // 20000 = 500000.
        std::string err;
    } cases[] = {
        {WorkedExample({"--plateaus=1000"}), 0,
         "warning: 191 plateaus run 0 steps, the first is plateau 1\n"},
        {WorkedExample({"--plateaus=1000", "--strict"}), 1,
         "warning: 191 plateaus run 0 steps, the first is plateau 1\n"},
        {WorkedExample({"--strict"}), 0, ""},
        {WorkedExample({"--frequency=4000"}), 1,
         "Invalid floating point operation.\nhint: the running frequency must stay below the "
         "limit frequency X = 3183.1 Hz (X = D·H/θ)\n"},
        {WorkedExample({"--plateaus=1", "--timer-clock=1e10", "--check-width=16"}), 0,
         "warning: plateau 1: timer ticks 500000 does not fit an unsigned 16-bit field\n"},
        // Tables no firmware can use: none, reloads of 0 ticks, negative speeds and ticks.
        {WorkedExample({"--plateaus=-4", "--strict"}), 1,
         "warning: the plateau count -4 gives no plateaus\n"},
        {WorkedExample({"--plateaus=0xFFFFFFFF", "--strict"}), 1,
         "warning: the plateau count -1 gives no plateaus\n"},
        {WorkedExample({"--plateaus=3", "--timer-clock=1000", "--strict"}), 1,
         "warning: 3 plateaus have 0 timer ticks (the timer is too slow for them), the first is "
         "plateau 1\n"},
        {WorkedExample({"--frequency=-2500", "--plateaus=2", "--timer-clock=1e6", "--strict"}), 1,
         "warning: 2 plateaus have a negative speed, step count or timer ticks, the first is "
         "plateau 1\n"},
        {WorkedExample(
             {"--plateaus=1", "--decel-time-constant=0.1", "--decel-plateaus=-1", "--strict"}),
         1, "warning: deceleration: the plateau count -1 gives no plateaus\n"},
        // A ramp that asks more of the motor than the model gives, in either table.
        {FromFiveHundred({"--profile=linear", "--acceleration=2e4"}), 0, kLinearWarning},
        {FromFiveHundred({"--profile=linear", "--acceleration=2e4", "--strict"}), 1,
         kLinearWarning},
        {FromFiveHundred({"--profile=linear", "--acceleration=1e4", "--strict"}), 0, ""},
        {FromFiveHundred(
             {"--profile=linear", "--acceleration=1e4", "--decel-acceleration=2e4", "--strict"}),
         1,
         "warning: deceleration plateau 3 asks 20000 Hz/s to reach 2000 Hz, more than the model "
         "gives at the speed it leaves, 16830.988618379062 Hz/s\n"},
    };
    for (const auto& c : cases) {
        const auto result = Ramp(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.err;
        EXPECT_EQ(result.err, c.err);
    }
    // Under --strict the whole table is still written.
    EXPECT_EQ(Ramp(WorkedExample({"--plateaus=1000", "--strict"})).out,
              Ramp(WorkedExample({"--plateaus=1000"})).out);
}

// The clock is read with the comma as the motor's texts are, and $10 is hexadecimal for 16.
// 1000000 / 3632 = 275.3 and 1000000 / 6744 = 148.3 give the two tick counts, which stand where
// the macro and its speed would. The text searched for begins with the end of the opening comment,
// so these must be the table's first lines.
TEST(TarvikRamp, TimerTicksFollowTheDecimalSeparator) {
    const auto result =
        Ramp(WorkedExample({"--timer-clock=1,6e7", "--prescaler=$10", "--decimal-separator=,",
                            "--step-angle=1,8", "--time-constant=0,1", "--format=c-ticks"}));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(" */\n{275, 0x37},\n{148, 0x67},\n"), std::string::npos)
        << result.out; // 16 MHz / 16 is the worked example's 1 MHz
}

// Around 5e18 neighbouring doubles lie 1024 apart, so a quotient worked out in double precision
// would miss the last digits expected here. Ticks go to the nearest whole number: .33 down to 205
// at the end, .5696 up to 581. In the first case speed 3 rounds to 0 in the macro, while the ticks
// are still made from 3.
TEST(TarvikRamp, TimerTicksAreTheExactQuotientForAnyClock) {
    const struct {
        std::vector<std::string> arguments;
        std::string tail;
    } cases[] = {
        // 2^64 Hz at speed 3: …205.33.
        {{"--holding=50", "--detent=2", "--step-angle=1.8", "--frequency=3.5",
          "--time-constant=0.1", "--plateaus=1", "--microsteps=1",
          "--timer-clock=18446744073709551616", "--prescaler=1", "--format=tsv"},
         "1\t3\t0\t6148914691236517205\t{QZM7315_MOTOR_SPEED(0), 0x00},\t3\n"},
        // 1e23 is 99999999999999991611392: at 20000 microsteps a second, …580.5696.
        {WorkedExample({"--timer-clock=1e23", "--format=c-ticks"}),
         "{4999999999999999581, 0x133},\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Ramp(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find(c.tail), std::string::npos) << result.out;
    }
}

// A 16-bit timer of 72 MHz counting 0 … TOP, the example of the README.
std::vector<std::string> SixteenBitTimer(std::vector<std::string> more = {}) {
    // One microstep a step makes the plateaus slow, 454 a second in the first, and their tick
    // counts too large for 16 bits without a prescaler. With --reload=top the value checked
    // against the width is one less than the ticks. The caller adds the prescaler and the format.
    std::vector<std::string> arguments =
        WorkedExample({"--microsteps=1", "--timer-clock=72e6", "--reload=top", "--check-width=16"});
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Checks a prescaler chosen from the full range and one chosen from a list against runs given the
// same number outright. With 2 the first plateau's 79295 ticks make a top of 79294, above 65535;
// with 3 it is 52863 − 1 = 52862. In the list the choice falls on 8, the least value that fits,
// since 1 does not.
TEST(TarvikRamp, ASixteenBitTimerGetsItsTopsAndThePrescalerThatFits) {
    const ProgramResult chosen = Ramp(SixteenBitTimer({"--prescaler=auto", "--format=c-ticks"}));
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
    EXPECT_EQ(chosen.err, "");
    // 72 MHz / 454 microsteps a second are 158,590 ticks: 3 is the least prescaler for 16 bits.
    EXPECT_NE(chosen.out.find(" *   prescaler:               3\n"
                              " *   prescalers to choose from: 1 to 65536\n"
                              " *   timer reload:            top\n"),
              std::string::npos)
        << chosen.out;
    EXPECT_NE(chosen.out.find(" */\n{52862, 0x06},\n{28469, 0x0C},\n"), std::string::npos)
        << chosen.out;
    const ProgramResult given = Ramp(SixteenBitTimer({"--prescaler=3", "--format=c-ticks"}));
    // Compares from the end of the opening comment on. The comments before it are left out,
    // because the chosen run's lists the prescalers there were to choose from.
    const std::string body = chosen.out.substr(chosen.out.find(" */\n"));
    EXPECT_EQ(given.out.substr(given.out.find(" */\n")), body);
    // A list: 1, 8, 64, 256 and 1024 read as integer entries, in any order, each once.
    const ProgramResult listed = Ramp(
        SixteenBitTimer({"--prescaler=auto", "--prescalers=1024, $100,64,8,1,8", "--format=tsv"}));
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // A tsv output records no parameters, so here the whole text can be compared.
    EXPECT_EQ(listed.out, Ramp(SixteenBitTimer({"--prescaler=8", "--format=tsv"})).out);
    const ProgramResult comment = Ramp(
        SixteenBitTimer({"--prescaler=auto", "--prescalers=1024, $100,64,8,1,8", "--format=c"}));
    // The list is recorded in ascending order, without the second 8 and with $100 as 256.
    EXPECT_NE(comment.out.find(" *   prescaler:               8\n"
                               " *   prescalers to choose from: 1,8,64,256,1024\n"),
              std::string::npos)
        << comment.out;
}

// The prescaler has to be settled for the whole table before the first byte goes out, so a refusal
// leaves standard output empty even in JSON and C, which would otherwise begin with their
// parameters. The message names the largest prescaler tried: 72000000 / 2 / 454 is 79295 ticks, a
// top of 79294.
TEST(TarvikRamp, NoPrescalerThatFitsIsRefusedBeforeAnythingIsWritten) {
    for (const char* format : {"--format=lines", "--format=json", "--format=c-ticks"}) {
        const ProgramResult refused =
            Ramp(SixteenBitTimer({"--prescaler=auto", "--prescalers=1,2", format}));
        EXPECT_EQ(refused.exitCode, 1) << format;
        EXPECT_EQ(refused.out, "") << format;
        EXPECT_EQ(refused.err, "no prescaler up to 2 makes every timer value fit an unsigned "
                               "16-bit field: with 2, plateau 1 has timer top 79294.\n");
    }
    // The braking table must fit too: its slowest plateau, listed last, runs at 235 / s.
    const ProgramResult braking =
        Ramp(SixteenBitTimer({"--prescaler=auto", "--prescalers=3,4", "--decel-time-constant=0.05",
                              "--decel-plateaus=20"}));
    // Either prescaler in the list would do for the acceleration table, which fits from 3 up. The
    // braking table's 235 a second need 72000000 / 4 / 235 = 76596 ticks, a top of 76595, and one
    // prescaler has to serve both tables. Plateau 1 is the slowest, counted from standstill
    // although it is listed last.
    EXPECT_EQ(braking.exitCode, 1);
    EXPECT_EQ(braking.err, "no prescaler up to 4 makes every timer value fit an unsigned 16-bit "
                           "field: with 4, deceleration plateau 1 has timer top 76595.\n");
}

// An export states the outcome of the choice and not the request for one: the file holds the
// number and leaves out the list. Read back, it therefore needs no choosing, and giving that
// number outright makes the same file.
TEST(TarvikRamp, AJsonOutputRecordsThePrescalerChosen) {
    for (const std::vector<std::string>& choice :
         {std::vector<std::string>{"--prescaler=auto"},
          {"--prescaler=auto", "--prescalers=1,8,64,256,1024"}}) {
        std::vector<std::string> arguments = SixteenBitTimer(choice);
        arguments.push_back("--format=json");
        const ProgramResult exported = Ramp(arguments);
        ASSERT_EQ(exported.exitCode, 0) << exported.err;
        // A choice of one option has no list, so the least number that fits, 3, is taken; the list
        // offers nothing between 1 and 8, and 8 is its first that fits.
        const std::string prescaler = choice.size() == 1 ? "3" : "8";
        EXPECT_NE(exported.out.find(",\n\"prescaler\":\"" + prescaler + "\",\n\"reload\":\"top\","),
                  std::string::npos)
            << exported.out;
        EXPECT_EQ(exported.out.find("prescalers"), std::string::npos);
        // Read back, it gives the same bytes, those of the prescaler given.
        const std::string file = TestFile("chosen.json", exported.out);
        EXPECT_EQ(Ramp({"--params=" + file, "--format=json"}).out, exported.out);
        EXPECT_EQ(Ramp(SixteenBitTimer({"--prescaler=" + prescaler, "--format=json"})).out,
                  exported.out);
    }
}

// Help and version need none of the required values. Just the beginning of the help is compared,
// so its text can grow; the version is exact and has to agree with the one in the C comments
// above.
TEST(TarvikRamp, HelpAndVersion) {
    for (const char* help : {"-h", "--help"}) {
        const auto result = Ramp({help});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.starts_with("Usage: tarvik-ramp --holding=TEXT")) << result.out;
    }
    const auto version = Ramp({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tarvik-ramp 1.0.0\n");
}

// Writes the worked example's two fractions in the separator of a locale and expects the same
// table as with the point. The Arabic separator U+066B takes two bytes in UTF-8, so it has to be
// read as a character and not as a single byte.
TEST(TarvikRamp, DecimalSeparatorComesFromTheLocaleUnlessGiven) {
    const std::vector<std::string> german = SeparatorEnvironment(TARVIK_LOCALES, "de_DE", ",");
    const std::vector<std::string> pashto = SeparatorEnvironment(TARVIK_LOCALES, "ps_AF", "\u066B");
    const auto arabicSeparator =
        Ramp(WorkedExample({"--step-angle=1\u066B8", "--time-constant=0\u066B1"}), pashto);
    EXPECT_EQ(arabicSeparator.exitCode, 0) << arabicSeparator.err;
    EXPECT_EQ(arabicSeparator.out, kWorkedLines);
    // No environment is passed, so this runs in the C locale and the separator comes from the
    // option alone.
    const auto given = Ramp(WorkedExample(
        {"--step-angle=1\u066B8", "--time-constant=0\u066B1", "--decimal-separator=\u066B"}));
    EXPECT_EQ(given.out, kWorkedLines);

    const auto comma = Ramp(WorkedExample({"--step-angle=1,8", "--time-constant=0,1"}), german);
    EXPECT_EQ(comma.exitCode, 0) << comma.err;
    EXPECT_EQ(comma.out, kWorkedLines);

    // Under the German locale the comma replaces the point, which is not accepted beside it: 1.8
    // faults. The time constant 0.1 would fault as well, but the step angle is read first and ends
    // the calculation, so it is the one named.
    const auto point = Ramp(WorkedExample(), german);
    EXPECT_EQ(point.exitCode, 1);
    EXPECT_EQ(point.err, "'1.8' is not a valid floating point value.\n");

    // The option outranks the locale, so texts written with a point read again in the same
    // environment.
    const auto overridden = Ramp(WorkedExample({"--decimal-separator=."}), german);
    EXPECT_EQ(overridden.out, kWorkedLines);
}

// Has the environment name a blank, a digit, an exponent letter, an invisible or bidirectional
// character or a noncharacter as its separator. Given as an option, such a character is a usage
// error; coming from the environment it is passed over and the point is used, so the user's texts
// still read.
TEST(TarvikRamp, AnEnvironmentsSeparatorThatNoEntryCanUseIsThePoint) {
    // A locale or a regional setting may name any text. These would make texts ambiguous or
    // show no separator at all, and a JSON output written with them would not read back.
    const struct {
        const char* locale; // one of the test locales; none can hold a noncharacter
        const char* separator;
    } cases[] = {
        {"sep_U0020", " "},      {"sep_U00A0", "\u00A0"}, {"sep_U0031", "1"},  {"sep_U0065", "e"},
        {"sep_U200B", "\u200B"}, {"sep_U202E", "\u202E"}, {nullptr, "\uFFFE"}, {nullptr, "\uFFFF"},
    };
    for (const auto& c : cases) {
        // The noncharacters have no test locale to carry them, so they are left out on POSIX and
        // tried where SeparatorEnvironment can do without a locale's name.
        if (kPosixProcesses && c.locale == nullptr)
            continue;
        SCOPED_TRACE(c.separator);
        const std::vector<std::string> environment =
            SeparatorEnvironment(TARVIK_LOCALES, c.locale ? c.locale : "", c.separator);
        const ProgramResult lines = Ramp(WorkedExample(), environment);
        EXPECT_EQ(lines.exitCode, 0) << lines.err;
        EXPECT_EQ(lines.out, kWorkedLines);
        const ProgramResult json = Ramp(WorkedExample({"--format=json"}), environment);
        // The JSON has to record the point, not the environment's character. Were the latter
        // recorded, the run below could not read the file back.
        EXPECT_TRUE(json.out.starts_with(kWorkedParameters)) << json.out;
        const std::string file = TestFile("environment.json", json.out);
        EXPECT_EQ(Ramp({"--params=" + file, "--format=json"}, environment).out, json.out);
    }
}

// A braking table is listed from its last plateau down, which could tempt a program to collect the
// plateaus first. This one has to work each out when its turn comes, and the limit of 30 MiB on
// its peak memory holds it to that. A single acceleration plateau keeps the other table out of the
// measurement.
TEST(TarvikRamp, BrakingTableStreamsInConstantMemory) {
    const auto result = Ramp(WorkedExample({"--plateaus=1", "--decel-time-constant=0.1",
                                            "--decel-plateaus=1200000", "--format=csv"}),
                             kCLocale, "/dev/null");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Kept to be listed backwards, 1.2 million plateaus of 16 bytes would show in the peak
    // (about 36 MB, with the growth of their vector).
    EXPECT_LT(result.maxResidentKiB, 30 * 1024);
}

// Gives the program a text too long for the address space it is allowed, to see that it ends with
// a message and status 1 and not by a crash. The test is skipped where such a limit cannot be set,
// or where something other than the program's own needs would break it.
TEST(TarvikRamp, RunningOutOfMemoryExitsOneWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit a limit on the address space";
#endif
    if (kRampCommand.size() > 1)
        GTEST_SKIP() << "the emulator reserves more address space than the limit";
    if (!kPosixProcesses)
        GTEST_SKIP() << "Windows has no shell to limit a program's address space";
    // Nothing grows with the plateaus; what takes memory is a long text. A macro name of 4 MB
    // (the most a parameter file holds), in every line, needs about 35 MB of address space;
    // the program starts in 8.
    const std::string file =
        TestFile("long-macro.json", "{\"macro\":\"" + std::string(4'000'000, 'M') + "\"}");
    // ulimit -v counts in KiB, so 20000 is about 20 MB, between the 8 the program starts in and
    // the 35 it would need. exec puts the program in the shell's place, under the limit just set.
    // The word after the script fills $0, here the program itself, and the rest become its
    // arguments.
    std::vector<std::string> arguments{"-c", "ulimit -v 20000 && exec \"$0\" \"$@\"",
                                       kRampCommand.front()};
    for (const std::string& argument : WorkedExample({"--params=" + file}))
        arguments.push_back(argument);
    const auto result = RunProgram("/bin/sh", arguments, kCLocale, "/dev/null");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tarvik-ramp: out of memory\n");
}

TEST(TarvikRamp, ABrokenPipeEndsItBySigpipeAsOtherFiltersAreEnded) {
#ifndef SIGPIPE
    GTEST_SKIP() << "Windows has no signals: a closed pipe is a failed write there";
#else
    // true ends at once without reading, and the lines of a million plateaus are more than a pipe
    // buffers, so the program is bound to write to a closed pipe. With pipefail the pipeline's
    // status is the program's failure and not the success of true. A shell reports an end by a
    // signal as 128 plus its number. pipefail is an option of bash, hence /bin/bash below.
    std::vector<std::string> arguments{"-c", "set -o pipefail; \"$@\" | true", "sh"};
    arguments.insert(arguments.end(), kRampCommand.begin(), kRampCommand.end());
    for (const std::string& argument : WorkedExample({"--plateaus=1000000"}))
        arguments.push_back(argument);
    const auto result = RunProgram("/bin/bash", arguments, kCLocale);
    EXPECT_EQ(result.exitCode, 128 + SIGPIPE) << result.err;
    // No message about a failed write either: the signal has to end the program before it could
    // report one, unlike the failed writes to /dev/full above.
    EXPECT_EQ(result.err, "");
#endif
}

// The test itself keeps the output to look at, but the peak measured is the program's, so it stays
// low only if plateaus are written as they are worked out.
TEST(TarvikRamp, StreamsAMillionPlateausInConstantMemory) {
    const auto result = Ramp(WorkedExample({"--plateaus=1000000", "--format=tsv"}));
    ASSERT_EQ(result.exitCode, 0);
    // A million rows and the header line.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1000001);
    // A slice lasts 0.1539 s / 1000000, in which 20000 microsteps a second make 0.003 of a step,
    // cut to 0. The last speed is still the full 20000.
    EXPECT_TRUE(result.out.ends_with("\n1000000\t20000\t0\t{M(20000), 0x00},\n"));
    // The output is about 30 MB; holding it would show in the peak.
    EXPECT_LT(result.maxResidentKiB, 30 * 1024) << result.out.size();
}

// With 256 microsteps, 256 Hz is 65536 microsteps a second, the first speed past 65535; the value
// checked is the one in the table line, rounded to 65540. The messages have to stay bounded as the
// memory does: the first ten plateaus that fail, 54481 to 54490, get a line each, and the other
// 945510 values are counted in one line that names plateau 54491.
TEST(TarvikRamp, ChecksAMillionPlateausInConstantMemory) {
    // From plateau 54,481 on, every speed is too wide for 16 bits: 945,520 values.
    const auto result =
        Ramp(WorkedExample({"--plateaus=1000000", "--microsteps=256", "--check-width=16"}));
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 12) << result.err;
    EXPECT_TRUE(result.err.starts_with(
        "warning: plateau 54481: speed 65540 does not fit an unsigned 16-bit field\n"));
    EXPECT_TRUE(result.err.ends_with("warning: 945510 more values do not fit an unsigned 16-bit "
                                     "field, the first in plateau 54491\n"))
        << result.err;
    EXPECT_LT(result.maxResidentKiB, 30 * 1024);
}

} // namespace
