#include "RunProgram.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kCLocale{"LC_ALL=C"};
// tarvik-ramp, after the emulator that runs it in a cross build.
const std::vector<std::string> kRampCommand{TARVIK_RAMP_COMMAND};

ProgramResult Ramp(std::vector<std::string> arguments,
                   const std::vector<std::string>& environment = kCLocale) {
    arguments.insert(arguments.begin(), kRampCommand.begin() + 1, kRampCommand.end());
    return RunProgram(kRampCommand.front(), arguments, environment);
}

// The worked example: holding 50, detent 2, step angle 1.8, 2500 Hz, 0.1 s, 10 plateaus.
std::vector<std::string> WorkedExample(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"--holding=50", "--detent=2",    "--step-angle=1.8",
                                       "--frequency",  "2500",          "--time-constant",
                                       "0.1",          "--plateaus=10", "--macro=M"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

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
         "{\"plateaus\":[\n"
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
         "],\"error\":null}\n"},
        {"--format=c", std::string("/* Speed table made by tarvik-ramp 1.0.0 from\n"
                                   " *   holding torque (mNm):    \"50\"\n"
                                   " *   detent torque (mNm):     \"2\"\n"
                                   " *   step angle (degrees):    \"1.8\"\n"
                                   " *   running frequency (Hz):  \"2500\"\n"
                                   " *   time constant (s):       \"0.1\"\n"
                                   " *   plateaus:                \"10\"\n"
                                   " *   microsteps:              \"8\"\n"
                                   " *   macro name:              \"M\"\n"
                                   " */\n") +
                           kWorkedLines},
    };
    for (const auto& c : cases) {
        const auto result = Ramp(WorkedExample({c.format}));
        EXPECT_EQ(result.exitCode, 0) << c.format;
        EXPECT_EQ(result.out, c.out) << c.format;
        EXPECT_EQ(result.err, "") << c.format;
    }
}

TEST(TarvikRamp, ParameterTextsCannotCloseTheCComment) {
    const auto result = Ramp(WorkedExample({"--macro=A*/B", "--plateaus=1", "--format=c"}));
    ASSERT_EQ(result.exitCode, 0);
    const std::string comment = result.out.substr(0, result.out.find("\n */\n"));
    EXPECT_EQ(comment.find("*/"), std::string::npos) << comment;
    EXPECT_NE(comment.find("macro name:              \"A* /B\""), std::string::npos) << comment;
    EXPECT_TRUE(result.out.ends_with(" */\n{A*/B(20000), 0xC05},\n")) << result.out;
}

TEST(TarvikRamp, DefaultsToEightMicrostepsAndTheWindowsMacroName) {
    const auto result = Ramp({"--holding=50", "--detent=2", "--step-angle=1.8", "--frequency=2500",
                              "--time-constant=0.1", "--plateaus=1"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "{QZM7315_MOTOR_SPEED(20000), 0xC05},\n");
}

TEST(TarvikRamp, FaultsKeepTheLinesBeforeThemAndShowTheBoxMessage) {
    const struct {
        std::vector<std::string> arguments;
        std::string out, err;
    } cases[] = {
        {WorkedExample({"--step-angle=0"}), "", "Floating point division by zero.\n"},
        {WorkedExample({"--step-angle=0", "--format=json"}),
         "{\"plateaus\":[],\"error\":\"Floating point division by zero.\"}\n",
         "Floating point division by zero.\n"},
        {WorkedExample({"--time-constant=1e16"}), "{M(3630), 0x81F1937D},\n",
         "Invalid floating point operation.\n"},
        {WorkedExample({"--time-constant=1e16", "--format=json"}),
         // steps: the low 32 bits of 5589542274522518xxx
         "{\"plateaus\":[\n{\"plateau\":1,\"speed\":3632,\"steps\":-2114874499,"
         "\"line\":\"{M(3630), 0x81F1937D},\"}\n],\"error\":\"Invalid floating point "
         "operation.\"}\n",
         "Invalid floating point operation.\n"},
        {WorkedExample({"--microsteps= 8.0 ", "--format=tsv"}), "plateau\tspeed\tsteps\tline\n",
         "'8.0' is not a valid integer value.\n"},
        {WorkedExample({"--step-angle=%s%n"}), "", "'%s%n' is not a valid floating point value.\n"},
        // Malformed UTF-8 and control characters reach the terminal as U+FFFD.
        {WorkedExample({"--step-angle=1\xff\x1b[2J"}), "",
         "'1\xEF\xBF\xBD\xEF\xBF\xBD[2J' is not a valid floating point value.\n"},
        {WorkedExample({"--plateaus=" + std::string(100000, '9')}), "",
         "'" + std::string(100000, '9') + "' is not a valid integer value.\n"},
    };
    for (const auto& c : cases) {
        const auto result = Ramp(c.arguments);
        EXPECT_EQ(result.exitCode, 1) << c.err;
        EXPECT_EQ(result.out, c.out) << c.err;
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(TarvikRamp, BlankParameterPrintsNothingAndExitsTwo) {
    for (const char* blank : {"--holding=", "--detent= ", "--plateaus=\t", "--microsteps="}) {
        for (const char* format : {"--format=lines", "--format=json", "--format=c"}) {
            auto arguments = WorkedExample({blank, format});
            const auto result = Ramp(arguments);
            EXPECT_EQ(result.exitCode, 2) << blank << format;
            EXPECT_EQ(result.out, "") << blank << format;
            EXPECT_EQ(result.err, "请填写完整的计算参数！\n") << blank << format;
        }
    }
    const auto missing = Ramp({"--holding=50", "--detent=2", "--step-angle=1.8"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "请填写完整的计算参数！\n");
}

TEST(TarvikRamp, UsageErrorsExitTwoWithAMessage) {
    const struct {
        std::vector<std::string> arguments;
        std::string firstLine;
    } cases[] = {
        {WorkedExample({"--speed=3"}), "tarvik-ramp: unknown option '--speed=3'"},
        {WorkedExample({"-x"}), "tarvik-ramp: unknown option '-x'"},
        {WorkedExample({"--plateaus"}), "tarvik-ramp: option '--plateaus' needs a value"},
        {WorkedExample({"10"}), "tarvik-ramp: unexpected argument '10'"},
        {WorkedExample({"--format=xml"}),
         "tarvik-ramp: unknown format 'xml' (lines, tsv, json or c)"},
        {WorkedExample({"--decimal-separator=::"}),
         "tarvik-ramp: the decimal separator must be one printable ASCII character other than a "
         "digit, a sign or an exponent letter, not '::'"},
        {WorkedExample({"--macro=A\nB"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--macro=\xC0\xAF"}),
         "tarvik-ramp: the macro name must be UTF-8 text without control characters"},
        {WorkedExample({"--\x1b[31m"}), "tarvik-ramp: unknown option '--\xEF\xBF\xBD[31m'"},
    };
    for (const auto& c : cases) {
        const auto result = Ramp(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.firstLine;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.firstLine + "\nTry 'tarvik-ramp --help' for more information.\n");
    }
}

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

TEST(TarvikRamp, DecimalSeparatorComesFromTheLocaleUnlessGiven) {
    const std::vector<std::string> german{"LOCPATH=" TARVIK_LOCALES, "LC_ALL=de_DE.UTF-8"};
    const auto comma = Ramp(WorkedExample({"--step-angle=1,8", "--time-constant=0,1"}), german);
    EXPECT_EQ(comma.exitCode, 0) << comma.err;
    EXPECT_EQ(comma.out, kWorkedLines);

    const auto point = Ramp(WorkedExample(), german);
    EXPECT_EQ(point.exitCode, 1);
    EXPECT_EQ(point.err, "'1.8' is not a valid floating point value.\n");

    const auto overridden = Ramp(WorkedExample({"--decimal-separator=."}), german);
    EXPECT_EQ(overridden.out, kWorkedLines);
}

TEST(TarvikRamp, StreamsAMillionPlateausInConstantMemory) {
    const auto result = Ramp(WorkedExample({"--plateaus=1000000", "--format=tsv"}));
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1000001);
    EXPECT_TRUE(result.out.ends_with("\n1000000\t20000\t0\t{M(20000), 0x00},\n"));
    // The output is about 30 MB; holding it would show in the peak.
    EXPECT_LT(result.maxResidentKiB, 30 * 1024) << result.out.size();
}

} // namespace
