/*
 * Turns a command line into a CliOptions, or throws a UsageError whose message quotes the user's
 * text in printable form. ParseCommandLine runs getopt_long over kOptions, and the OptionId it
 * returns selects the field to fill. The ramp's texts are stored unconverted; only the format, the
 * separator and the macro name are checked here. Help and version merely set the action and
 * parsing goes on, so a later bad option still throws, and of repeated options the last one wins.
 */
#include "cli/CliOptions.h"

#include "cli/Utf8Text.h"

#include <getopt.h>
#include <string>

namespace cli {

// TARVIK_VERSION must be defined by the build as a string literal, since it is joined to its
// neighbours as adjacent literals.
const char* const kVersion = "tarvik-ramp " TARVIK_VERSION "\n";

// Option names, formats and defaults are written out by hand, so a change to kOptions or
// ParseFormat has to be repeated here.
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

// Numbered from 256, above every character code, so that no id can collide with the 'h', ':' or
// '?' that getopt_long also returns.
enum OptionId {
    kHolding = 256,
    kDetent,
    kStepAngle,
    kFrequency,
    kTimeConstant,
    kPlateaus,
    kMicrosteps,
    kMacro,
    kFormat,
    kDecimalSeparator,
    kVersionOption,
};

// The null flag pointer makes getopt_long return the last column instead of storing it. The row of
// zeros ends the table and must stay last. Unambiguous prefixes are accepted too: --hold means
// --holding, but --m fits both --microsteps and --macro and is refused.
constexpr option kOptions[] = {
    {"holding", required_argument, nullptr, kHolding},
    {"detent", required_argument, nullptr, kDetent},
    {"step-angle", required_argument, nullptr, kStepAngle},
    {"frequency", required_argument, nullptr, kFrequency},
    {"time-constant", required_argument, nullptr, kTimeConstant},
    {"plateaus", required_argument, nullptr, kPlateaus},
    {"microsteps", required_argument, nullptr, kMicrosteps},
    {"macro", required_argument, nullptr, kMacro},
    {"format", required_argument, nullptr, kFormat},
    {"decimal-separator", required_argument, nullptr, kDecimalSeparator},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersionOption},
    {nullptr, 0, nullptr, 0},
};

// The match is exact and case-sensitive, so "TSV" is refused.
OutputFormat ParseFormat(std::string_view name) {
    if (name == "lines")
        return OutputFormat::Lines;
    if (name == "tsv")
        return OutputFormat::Tsv;
    if (name == "json")
        return OutputFormat::Json;
    if (name == "c")
        return OutputFormat::C;
    throw UsageError("unknown format '" + Printable(name) + "' (lines, tsv, json or c)");
}

char ParseSeparator(std::string_view text) {
    // The length is tested first, so text[0] is read only when it is the sole character. A comma
    // passes; a space, an empty text and a separator of several UTF-8 bytes do not. Digits, signs
    // and e or E are refused because they already have a meaning inside a real number.
    const bool usable = text.size() == 1 && text[0] > 0x20 && text[0] < 0x7F &&
                        std::string_view("0123456789+-eE").find(text[0]) == std::string_view::npos;
    if (!usable)
        throw UsageError("the decimal separator must be one printable ASCII character other than "
                         "a digit, a sign or an exponent letter, not '" +
                         Printable(text) + "'");
    return text[0];
}

} // namespace

CliOptions ParseCommandLine(int argc, char* argv[]) {
    CliOptions options;
    opterr = 0; // our own messages, with the user's text made printable
    optind = 0; // full re-initialisation, so the parser can run more than once
    auto& p = options.params;
    for (;;) {
        // The leading colon makes a missing value come back as ':' instead of '?', which lets the
        // two errors have separate messages.
        const int id = getopt_long(argc, argv, ":h", kOptions, nullptr);
        if (id == -1)
            break;
        // optarg is null for options without a value, and a std::string must not be built from a
        // null pointer.
        const std::string value = optarg ? optarg : "";
        switch (id) {
        case kHolding:
            p.HoldingTorque = value;
            break;
        case kDetent:
            p.DetentTorque = value;
            break;
        case kStepAngle:
            p.StepAngle = value;
            break;
        case kFrequency:
            p.RunningFrequency = value;
            break;
        case kTimeConstant:
            p.TimeConstant = value;
            break;
        case kPlateaus:
            p.PlateauCount = value;
            break;
        case kMicrosteps:
            p.MicrostepCount = value;
            break;
        case kMacro:
            p.MacroName = value;
            break;
        case kFormat:
            options.format = ParseFormat(value);
            break;
        case kDecimalSeparator:
            options.decimalSeparator = ParseSeparator(value);
            break;
        case 'h':
            options.action = CliOptions::Action::Help;
            break;
        case kVersionOption:
            options.action = CliOptions::Action::Version;
            break;
        case ':':
            // optind has already moved past the option, so the one before it is the culprit: with
            // --macro as the last argument, argv[optind - 1] is "--macro".
            throw UsageError("option '" + Printable(argv[optind - 1]) + "' needs a value");
        default:
            throw UsageError("unknown option '" + Printable(argv[optind - 1]) + "'");
        }
    }
    // getopt_long moves arguments that are not options to the end of argv, so after the loop
    // optind points at the first of them, wherever it was typed. A faulty option is therefore
    // reported before a stray argument.
    if (optind < argc)
        throw UsageError("unexpected argument '" + Printable(argv[optind]) + "'");
    // A line break or a malformed byte in the macro would split or garble every line; the
    // window's one-line entry cannot hold either.
    if (!IsPrintable(p.MacroName))
        throw UsageError("the macro name must be UTF-8 text without control characters");
    return options;
}

} // namespace cli
