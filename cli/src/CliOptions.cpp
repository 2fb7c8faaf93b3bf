#include "cli/CliOptions.h"

#include "cli/Messages.h"
#include "formats/DocumentParameters.h"
#include "formats/Inputs.h"
#include "formats/Utf8Text.h"

#include <algorithm>
#include <getopt.h>
#include <string>
#include <variant>
#include <vector>

namespace cli {

const char* const kVersion = "tarvik-ramp " TARVIK_VERSION "\n";

namespace {

// Option ids: the command line's own below the inputs, which follow in ParameterKeys() order.
enum OwnOption { kFormat = 128, kParams, kStrict, kVersionOption };
constexpr int kFirstInput = 256;

std::vector<option> LongOptions() {
    std::vector<option> options;
    const std::span<const std::string_view> keys = formats::ParameterKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        options.push_back(
            {keys[i].data(), required_argument, nullptr, kFirstInput + static_cast<int>(i)});
    options.push_back({"format", required_argument, nullptr, kFormat});
    options.push_back({"params", required_argument, nullptr, kParams});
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

// The argument that held the long option getopt_long has just returned.
std::string_view OptionArgument(char* argv[]) {
    return argv[optarg != nullptr && optarg == argv[optind - 1] ? optind - 2 : optind - 1];
}

// Only whole option names are taken: an abbreviation that one option would accept today may be
// ambiguous once another is added, and a script that used it would break.
bool IsWholeName(std::string_view argument, const option& o) {
    if (!argument.starts_with("--"))
        return false;
    argument.remove_prefix(2);
    return argument.substr(0, argument.find('=')) == o.name;
}

// The argument getopt refused, as it was typed, given where `optind` stood before the call:
// getopt stays on a cluster such as -xy until its last letter, so the argument is not always
// the one before optind.
std::string_view RefusedOption(char* argv[], int optindBefore) {
    return argv[optind == optindBefore ? optind : optind - 1];
}

UsageError UnknownOption(std::string_view option) {
    return UsageError("unknown option '" + formats::Printable(option) + "'");
}

// Gives each value of the file at `path` as its option would, there on the command line; the
// origin names the file ("FILE: ") in the messages about its texts.
void ApplyParameterFile(application::TGivenTexts& given, const std::string& path) {
    const std::string origin = formats::Printable(path) + ": ";
    formats::TParameterFile file = formats::ReadParameterFile(path);
    if (file.Error)
        throw UsageError(origin + formats::Printable(ParameterFileText(*file.Error)));
    for (auto& [key, text] : file.Texts)
        given.Give(key, std::move(text), origin);
}

} // namespace

std::string Usage() {
    std::vector<std::string> synopsis;
    const std::span<const formats::TInput> texts = formats::RampTexts();
    const std::span<const formats::TInput> options = formats::Inputs().subspan(texts.size());
    for (const formats::TInput& parameter : texts) {
        const std::string option = "--" + std::string(parameter.Key) + "=TEXT";
        synopsis.push_back(parameter.Initial.empty() ? option : "[" + option + "]");
    }
    synopsis.push_back("[--params=FILE]");
    synopsis.push_back("[--format=" + FormatNames("|") + "]");
    // An option that needs another is shown inside its brackets.
    const auto shown = [](const formats::TInput& option) {
        return "--" + std::string(option.Key) + "=" + std::string(option.Placeholder);
    };
    for (const formats::TInput& option : options) {
        if (!option.Needs.empty())
            continue;
        // Appended, not added: GCC 12 warns falsely of the sum (-Wrestrict).
        std::string text = "[";
        text += shown(option);
        for (const formats::TInput& needing : options)
            if (needing.Needs == option.Key)
                text += " [" + shown(needing) + "]";
        synopsis.push_back(text + "]");
    }
    synopsis.push_back("[--strict]");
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
             "Computes the plateaus of an acceleration ramp for a stepper motor, exponential,\n"
             "linear or S-curve, and prints them as speed-table lines, {MACRO(speed), 0xSTEPS},\n"
             "one per plateau.\n"
             "\n";
    const auto describe = [&](std::string option, std::string_view text) {
        option.resize(std::max<std::size_t>(option.size() + 1, 28), ' ');
        usage.append("  ").append(option).append(text).append("\n");
    };
    for (const formats::TInput& parameter : texts) {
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
    for (const formats::TInput& option : options)
        describe(shown(option), option.Help);
    describe("--strict", "exit 1 when there was any warning");
    describe("-h, --help", "show this help");
    describe("    --version", "show the version");
    usage +=
        "\n"
        "Texts are read as the window's entries read them: blanks around them are ignored,\n"
        "reals may have an exponent, integers may be hexadecimal ($1F, 0x1F).\n"
        "Option names are written whole.\n"
        "Warnings and hints go to standard error as lines beginning 'warning: ' and 'hint: '.\n"
        "Exit status: 0 ramp delivered, 1 conversion or arithmetic fault (the lines before it\n"
        "are printed), a start speed, stop speed or acceleration out of its range or no\n"
        "prescaler to choose that fits (nothing is printed), a failed write, running out of\n"
        "memory, or a warning under --strict, 2 incomplete parameters or a usage error. A\n"
        "closed pipe ends it by SIGPIPE, as it does other filters.\n";
    return usage;
}

CliOptions ParseCommandLine(int argc, char* argv[], char32_t localeSeparator) {
    CliOptions options;
    application::TGivenTexts given;
    opterr = 0; // our own messages, with the user's text made printable
    optind = 0; // full re-initialisation, so the parser can run more than once
    const std::vector<option> longOptions = LongOptions();
    const std::span<const std::string_view> keys = formats::ParameterKeys();
    for (;;) {
        const int optindBefore = std::max(optind, 1);
        int index = -1;
        const int id = getopt_long(argc, argv, ":h", longOptions.data(), &index);
        if (id == -1)
            break;
        if (index >= 0 && !IsWholeName(OptionArgument(argv), longOptions[index]))
            throw UnknownOption(OptionArgument(argv));
        if (id >= kFirstInput) {
            given.Give(keys[static_cast<std::size_t>(id - kFirstInput)], optarg);
            continue;
        }
        switch (id) {
        case kParams:
            ApplyParameterFile(given, optarg);
            break;
        case kFormat:
            options.format = ParseFormat(optarg);
            break;
        case kStrict:
            options.strict = true;
            break;
        case 'h':
            options.action = CliOptions::Action::Help;
            break;
        case kVersionOption:
            options.action = CliOptions::Action::Version;
            break;
        case ':': {
            const std::string_view argument = argv[optind - 1];
            // A value given to an option that takes none (--help=x) is unknown, as glibc says;
            // MinGW's getopt_long says it lacks its value.
            if (argument.find('=') != std::string_view::npos ||
                std::none_of(longOptions.begin(), longOptions.end() - 1,
                             [&](const option& o) { return IsWholeName(argument, o); }))
                throw UnknownOption(argument);
            throw UsageError("option '" + formats::Printable(argument) + "' needs a value");
        }
        default:
            throw UnknownOption(RefusedOption(argv, optindBefore));
        }
    }
    if (optind < argc)
        throw UsageError("unexpected argument '" + formats::Printable(argv[optind]) + "'");
    const std::variant<application::TRequest, application::TRequestError> request =
        application::ReadRequest(given, localeSeparator);
    const auto* error = std::get_if<application::TRequestError>(&request);
    // A macro that would garble every line is refused whatever the program was asked.
    if (error != nullptr && (options.action == CliOptions::Action::Run ||
                             error->Kind == application::TRequestError::TKind::MacroNotPrintable))
        throw UsageError(RequestErrorText(*error));
    if (options.action != CliOptions::Action::Run)
        return options;
    options.request = std::get<application::TRequest>(request);
    return options;
}

} // namespace cli
