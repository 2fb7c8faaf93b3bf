#include "cli/CliOptions.h"

#include "formats/Utf8Text.h"

#include <getopt.h>
#include <string>
#include <vector>

namespace cli {

const char* const kVersion = "tarvik-ramp " TARVIK_VERSION "\n";

const char* const kUsage =
    "Usage: tarvik-ramp --holding=TEXT --detent=TEXT --step-angle=TEXT --frequency=TEXT\n"
    "                   --time-constant=TEXT --plateaus=TEXT [--microsteps=TEXT] [--macro=TEXT]\n"
    "                   [--format=lines|tsv|json|c] [--decimal-separator=CHAR]\n"
    "\n"
    "Computes the plateaus of an exponential acceleration ramp for a stepper motor and prints\n"
    "them as speed-table lines, {MACRO(speed), 0xSTEPS}, one per plateau.\n"
    "\n"
    "  --holding=TEXT            holding torque, mNm\n"
    "  --detent=TEXT             detent torque, mNm\n"
    "  --step-angle=TEXT         full-step angle, degrees\n"
    "  --frequency=TEXT          running frequency, Hz\n"
    "  --time-constant=TEXT      time constant of the exponential, seconds\n"
    "  --plateaus=TEXT           number of speed plateaus\n"
    "  --microsteps=TEXT         microsteps per full step (default 8)\n"
    "  --macro=TEXT              macro name in each line (default QZM7315_MOTOR_SPEED)\n"
    "  --format=FORMAT           lines (default), tsv, json, or c: a comment saying how the\n"
    "                            table was made, then the lines, to #include in an initialiser\n"
    "  --decimal-separator=CHAR  decimal separator of real texts (default: the locale's)\n"
    "  -h, --help                show this help\n"
    "      --version             show the version\n"
    "\n"
    "Texts are read as the window's entries read them: blanks around them are ignored, reals\n"
    "may have an exponent, integers may be hexadecimal ($1F, 0x1F).\n"
    "Exit status: 0 ramp delivered, 1 conversion or arithmetic fault (the lines before it are\n"
    "printed), 2 incomplete parameters or a usage error.\n";

namespace {

// The eight parameter texts, in the order of their option ids from kFirstText on.
constexpr std::pair<const char*, std::string ramp::TRampParams::*> kTextOptions[] = {
    {"holding", &ramp::TRampParams::HoldingTorque},
    {"detent", &ramp::TRampParams::DetentTorque},
    {"step-angle", &ramp::TRampParams::StepAngle},
    {"frequency", &ramp::TRampParams::RunningFrequency},
    {"time-constant", &ramp::TRampParams::TimeConstant},
    {"plateaus", &ramp::TRampParams::PlateauCount},
    {"microsteps", &ramp::TRampParams::MicrostepCount},
    {"macro", &ramp::TRampParams::MacroName},
};
constexpr int kFirstText = 256;
constexpr int kTextCount = static_cast<int>(std::size(kTextOptions));
enum OptionId { kFormat = kFirstText + kTextCount, kDecimalSeparator, kVersionOption };

std::vector<option> LongOptions() {
    std::vector<option> options;
    for (int i = 0; i < kTextCount; ++i)
        options.push_back({kTextOptions[i].first, required_argument, nullptr, kFirstText + i});
    options.push_back({"format", required_argument, nullptr, kFormat});
    options.push_back({"decimal-separator", required_argument, nullptr, kDecimalSeparator});
    options.push_back({"help", no_argument, nullptr, 'h'});
    options.push_back({"version", no_argument, nullptr, kVersionOption});
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

formats::OutputFormat ParseFormat(std::string_view name) {
    if (name == "lines")
        return formats::OutputFormat::Lines;
    if (name == "tsv")
        return formats::OutputFormat::Tsv;
    if (name == "json")
        return formats::OutputFormat::Json;
    if (name == "c")
        return formats::OutputFormat::C;
    throw UsageError("unknown format '" + formats::Printable(name) + "' (lines, tsv, json or c)");
}

char ParseSeparator(std::string_view text) {
    const bool usable = text.size() == 1 && text[0] > 0x20 && text[0] < 0x7F &&
                        std::string_view("0123456789+-eE").find(text[0]) == std::string_view::npos;
    if (!usable)
        throw UsageError("the decimal separator must be one printable ASCII character other than "
                         "a digit, a sign or an exponent letter, not '" +
                         formats::Printable(text) + "'");
    return text[0];
}

} // namespace

CliOptions ParseCommandLine(int argc, char* argv[]) {
    CliOptions options;
    opterr = 0; // our own messages, with the user's text made printable
    optind = 0; // full re-initialisation, so the parser can run more than once
    const std::vector<option> longOptions = LongOptions();
    for (;;) {
        const int id = getopt_long(argc, argv, ":h", longOptions.data(), nullptr);
        if (id == -1)
            break;
        if (id >= kFirstText && id < kFirstText + kTextCount) {
            options.params.*kTextOptions[id - kFirstText].second = optarg;
            continue;
        }
        switch (id) {
        case kFormat:
            options.format = ParseFormat(optarg);
            break;
        case kDecimalSeparator:
            options.decimalSeparator = ParseSeparator(optarg);
            break;
        case 'h':
            options.action = CliOptions::Action::Help;
            break;
        case kVersionOption:
            options.action = CliOptions::Action::Version;
            break;
        case ':':
            throw UsageError("option '" + formats::Printable(argv[optind - 1]) + "' needs a value");
        default:
            throw UsageError("unknown option '" + formats::Printable(argv[optind - 1]) + "'");
        }
    }
    if (optind < argc)
        throw UsageError("unexpected argument '" + formats::Printable(argv[optind]) + "'");
    // A line break or a malformed byte in the macro would split or garble every line; the
    // window's one-line entry cannot hold either.
    if (!formats::IsPrintable(options.params.MacroName))
        throw UsageError("the macro name must be UTF-8 text without control characters");
    return options;
}

} // namespace cli
