#include "cli/CliOptions.h"

#include "formats/DocumentParameters.h"
#include "formats/ParameterFile.h"
#include "formats/Utf8Text.h"
#include "ramp/CalculateRamp.h"
#include "ramp/IntegerText.h"
#include "ramp/Trim.h"

#include <algorithm>
#include <getopt.h>
#include <string>
#include <vector>

namespace cli {

const char* const kVersion = "tarvik-ramp " TARVIK_VERSION "\n";

namespace {

constexpr int kFirstText = 256; // option ids of the parameter texts, in table order
constexpr int kTextCount = static_cast<int>(std::size(ramp::kRampParameters));
enum OptionId {
    kFormat = kFirstText + kTextCount,
    kDecimalSeparator,
    kVersionOption,
    kTimerClock,
    kPrescaler,
    kDecelTimeConstant,
    kDecelPlateaus,
    kCheckWidth,
    kStrict,
    kParams,
};

std::vector<option> LongOptions() {
    std::vector<option> options;
    for (int i = 0; i < kTextCount; ++i)
        options.push_back(
            {ramp::kRampParameters[i].Key.data(), required_argument, nullptr, kFirstText + i});
    options.push_back({"format", required_argument, nullptr, kFormat});
    // Those a parameter file may give too, under the same names.
    options.push_back(
        {formats::kDecimalSeparatorKey.data(), required_argument, nullptr, kDecimalSeparator});
    options.push_back({formats::kTimerClockKey.data(), required_argument, nullptr, kTimerClock});
    options.push_back({formats::kPrescalerKey.data(), required_argument, nullptr, kPrescaler});
    options.push_back(
        {formats::kDecelTimeConstantKey.data(), required_argument, nullptr, kDecelTimeConstant});
    options.push_back(
        {formats::kDecelPlateausKey.data(), required_argument, nullptr, kDecelPlateaus});
    options.push_back({"params", required_argument, nullptr, kParams});
    options.push_back({"check-width", required_argument, nullptr, kCheckWidth});
    options.push_back({"strict", no_argument, nullptr, kStrict});
    options.push_back({"help", no_argument, nullptr, 'h'});
    options.push_back({"version", no_argument, nullptr, kVersionOption});
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

std::string FormatNames(std::string_view separator) {
    std::string names;
    for (const formats::TOutputFormat& format : formats::OutputFormats())
        names.append(names.empty() ? "" : separator).append(format.Name);
    return names;
}

const formats::TOutputFormat* ParseFormat(std::string_view name) {
    if (const formats::TOutputFormat* format = formats::FindOutputFormat(name))
        return format;
    throw UsageError("unknown format '" + formats::Printable(name) + "' (" + FormatNames(", ") +
                     ")");
}

char32_t ParseSeparator(std::string_view text) {
    const std::optional<char32_t> separator = formats::UsableDecimalSeparator(text);
    if (!separator)
        throw UsageError("the decimal separator must be one printable character other than a "
                         "digit, a sign or an exponent letter, not '" +
                         formats::Printable(text) + "'");
    return *separator;
}

std::int32_t ParsePrescaler(std::string_view text) {
    const std::optional<std::int32_t> prescaler = ramp::ReadIntegerText(ramp::TrimBlanks(text));
    if (!prescaler || *prescaler < 1)
        throw UsageError("the prescaler must be a whole number from 1 up, not '" +
                         formats::Printable(text) + "'");
    return *prescaler;
}

int ParseCheckWidth(std::string_view text) {
    if (text != "16" && text != "32")
        throw UsageError("the field width to check must be 16 or 32, not '" +
                         formats::Printable(text) + "'");
    return text == "16" ? 16 : 32;
}

// The clock is read as the entries read reals, so with the decimal separator in force.
formats::TTimer ReadTimer(const std::string& clockText, std::int32_t prescaler,
                          char32_t separator) {
    const std::optional<double> clock = ramp::ReadRealText(clockText, separator);
    if (!clock || !(*clock > 0))
        throw UsageError("the timer clock must be a real number of hertz above 0, not '" +
                         formats::Printable(clockText) + "'");
    return {*clock, clockText, prescaler};
}

// The option getopt refused, given where `optind` stood before the call: getopt stays on a
// cluster such as -xy until its last letter, so the argument is not always the one before
// optind, and of a cluster only the letter is meant.
std::string RefusedOption(char* argv[], int optindBefore) {
    const std::string_view argument = argv[optind == optindBefore ? optind : optind - 1];
    if (argument.starts_with("--"))
        return std::string(argument);
    return std::string{'-', static_cast<char>(optopt)};
}

// What the options have given so far: each one overrides what came before it.
struct TGiven {
    CliOptions options;
    std::optional<std::string> clockText;
    std::int32_t prescaler = 1;
};

// Takes the value of an option that a parameter file may give too; false for other options.
bool Apply(TGiven& given, int id, const std::string& value) {
    CliOptions& options = given.options;
    if (id >= kFirstText && id < kFirstText + kTextCount) {
        options.params.*ramp::kRampParameters[id - kFirstText].Field = value;
        return true;
    }
    switch (id) {
    case kDecimalSeparator:
        options.decimalSeparator = ParseSeparator(value);
        return true;
    case kTimerClock:
        given.clockText = value;
        return true;
    case kPrescaler:
        given.prescaler = ParsePrescaler(value);
        return true;
    case kDecelTimeConstant:
        options.table.DecelTimeConstant = value;
        return true;
    case kDecelPlateaus:
        options.table.DecelPlateaus = value;
        return true;
    default:
        return false;
    }
}

// Gives each value of the file at `path` as its option would, there on the command line.
void ApplyParameterFile(TGiven& given, const std::string& path,
                        const std::vector<option>& longOptions) {
    const std::string shown = formats::Printable(path) + ": ";
    const formats::TParameterFile file = formats::ReadParameterFile(path);
    if (file.Error)
        throw UsageError(shown + formats::Printable(formats::EnglishText(*file.Error)));
    for (const auto& text : file.Texts) {
        // The file's keys are option names: the reader knows no others.
        const auto named =
            std::find_if(longOptions.begin(), longOptions.end(),
                         [&](const option& o) { return o.name && o.name == text.first; });
        try {
            Apply(given, named->val, text.second);
        } catch (const UsageError& error) {
            throw UsageError(shown + error.what());
        }
    }
}

} // namespace

std::string Usage() {
    std::vector<std::string> synopsis;
    for (const ramp::TRampParameter& parameter : ramp::kRampParameters) {
        const std::string option = "--" + std::string(parameter.Key) + "=TEXT";
        synopsis.push_back(parameter.Initial.empty() ? option : "[" + option + "]");
    }
    for (std::string option :
         {std::string("[--params=FILE]"), "[--format=" + FormatNames("|") + "]",
          std::string("[--decimal-separator=CHAR]"),
          std::string("[--timer-clock=HZ [--prescaler=N]]"),
          std::string("[--decel-time-constant=TEXT [--decel-plateaus=TEXT]]"),
          std::string("[--check-width=16|32]"), std::string("[--strict]")})
        synopsis.push_back(std::move(option));
    // The synopsis wraps before 96 columns, under its first option.
    std::string usage = "Usage: tarvik-ramp";
    std::size_t column = usage.size();
    for (const std::string& option : synopsis) {
        if (column + 1 + option.size() > 95) {
            usage += "\n                  ";
            column = 18;
        }
        usage += ' ' + option;
        column += 1 + option.size();
    }
    usage += '\n';
    usage += "\n"
             "Computes the plateaus of an exponential acceleration ramp for a stepper motor and\n"
             "prints them as speed-table lines, {MACRO(speed), 0xSTEPS}, one per plateau.\n"
             "\n";
    const auto describe = [&](std::string option, std::string_view text) {
        option.resize(std::max<std::size_t>(option.size() + 1, 28), ' ');
        usage.append("  ").append(option).append(text).append("\n");
    };
    for (const ramp::TRampParameter& parameter : ramp::kRampParameters) {
        std::string text(parameter.Label);
        if (!parameter.Unit.empty())
            text.append(", ").append(parameter.Unit);
        if (!parameter.Initial.empty())
            text.append(" (default ").append(parameter.Initial).append(")");
        describe("--" + std::string(parameter.Key) + "=TEXT", text);
    }
    describe("--params=FILE", "the parameters of a JSON file: a JSON output, or its");
    describe("", "\"parameters\" object alone; options after it override its values");
    describe("--format=FORMAT", "the output, one of:");
    for (const formats::TOutputFormat& format : formats::OutputFormats())
        describe("    " + std::string(format.Name), format.Description);
    describe("--decimal-separator=CHAR", "decimal separator of real texts (default: the locale's)");
    describe("--timer-clock=HZ", "timer clock: each plateau gets its reload value, the ticks");
    describe("--prescaler=N", "timer prescaler (default 1): ticks = HZ / N / speed, to nearest");
    describe("--decel-time-constant=TEXT", "also a braking table with this time constant, ...");
    describe("--decel-plateaus=TEXT", "... and this many plateaus (default: --plateaus)");
    describe("--check-width=16|32", "warn of speeds, step counts, ticks wider than that");
    describe("--strict", "exit 1 when there was any warning");
    describe("-h, --help", "show this help");
    describe("    --version", "show the version");
    usage +=
        "\n"
        "Texts are read as the window's entries read them: blanks around them are ignored,\n"
        "reals may have an exponent, integers may be hexadecimal ($1F, 0x1F).\n"
        "Warnings and hints go to standard error as lines beginning 'warning: ' and 'hint: '.\n"
        "Exit status: 0 ramp delivered, 1 conversion or arithmetic fault (the lines before it\n"
        "are printed), a failed write, running out of memory, or a warning under --strict,\n"
        "2 incomplete parameters or a usage error. A closed pipe ends it by SIGPIPE, as it\n"
        "does other filters.\n";
    return usage;
}

CliOptions ParseCommandLine(int argc, char* argv[], char32_t localeSeparator) {
    TGiven given;
    given.options.decimalSeparator = localeSeparator;
    opterr = 0; // our own messages, with the user's text made printable
    optind = 0; // full re-initialisation, so the parser can run more than once
    const std::vector<option> longOptions = LongOptions();
    for (;;) {
        const int optindBefore = std::max(optind, 1);
        const int id = getopt_long(argc, argv, ":h", longOptions.data(), nullptr);
        if (id == -1)
            break;
        if (optarg != nullptr && Apply(given, id, optarg))
            continue;
        switch (id) {
        case kParams:
            ApplyParameterFile(given, optarg, longOptions);
            break;
        case kFormat:
            given.options.format = ParseFormat(optarg);
            break;
        case kCheckWidth:
            given.options.table.CheckWidth = ParseCheckWidth(optarg);
            break;
        case kStrict:
            given.options.strict = true;
            break;
        case 'h':
            given.options.action = CliOptions::Action::Help;
            break;
        case kVersionOption:
            given.options.action = CliOptions::Action::Version;
            break;
        case ':':
            // A value given to an option that takes none: glibc calls it unknown, some other
            // getopt_long implementations say it lacks its value.
            if (std::string_view(argv[optind - 1]).find('=') == std::string_view::npos)
                throw UsageError("option '" + formats::Printable(argv[optind - 1]) +
                                 "' needs a value");
            throw UsageError("unknown option '" + formats::Printable(argv[optind - 1]) + "'");
        default:
            throw UsageError("unknown option '" +
                             formats::Printable(RefusedOption(argv, optindBefore)) + "'");
        }
    }
    if (optind < argc)
        throw UsageError("unexpected argument '" + formats::Printable(argv[optind]) + "'");
    CliOptions& options = given.options;
    // A line break (NEL and U+2028 among them) or a malformed byte in the macro would split or
    // garble every line; the window's one-line entry cannot hold either. Blanks at its ends
    // are trimmed away anyway.
    if (!formats::IsPrintable(ramp::TrimBlanks(options.params.MacroName)))
        throw UsageError("the macro name must be UTF-8 text without control characters");
    if (options.action != CliOptions::Action::Run)
        return options;
    if (given.clockText)
        options.table.Timer =
            ReadTimer(*given.clockText, given.prescaler, options.decimalSeparator);
    if (options.format->NeedsTimer && !options.table.Timer)
        throw UsageError("the format " + std::string(options.format->Name) +
                         " needs --timer-clock");
    if (options.table.DecelPlateaus && !options.table.DecelTimeConstant)
        throw UsageError("--decel-plateaus needs --decel-time-constant");
    return options;
}

} // namespace cli
