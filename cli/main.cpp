// tarvik-ramp: the ramp calculation for scripts and firmware builds, with the window's rules
// and messages.
#include "application/Calculation.h"
#include "cli/CliOptions.h"
#include "cli/Messages.h"
#include "cli/ProgramArguments.h"
#include "cli/StandardStreams.h"
#include "formats/OutputFormats.h"
#include "formats/Utf8Text.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/FaultMessage.h"

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace {

// The exit statuses the usage text promises, so scripts depend on their values. A refused command
// line and incomplete parameters share 2.
constexpr int kDelivered = 0;
constexpr int kFaultOrWrite = 1;
constexpr int kIncompleteOrUsage = 2;

// A failed write to standard output; what() says why.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Also the sink handed to WriteDocument, so a failed write leaves the calculation as an
// OutputError that main catches. errno is read at once, before another call can change it.
void WriteOut(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw OutputError(cli::WriteFailure(errno));
}

// stdout is buffered: fwrite can succeed while the bytes are still in memory, and a full disk then
// shows only here. Without this call the program could report success for output that was lost.
void FlushOut() {
    if (std::fflush(stdout) != 0)
        throw OutputError(cli::WriteFailure(errno));
}

void PrintError(const std::string& text) {
    // The line feed is added after Printable, so it stays outside the text being made printable.
    const std::string line = formats::Printable(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int Run(const cli::CliOptions& options) {
    const application::TOutcome outcome =
        application::WriteDocument(*options.format, options.request, WriteOut);
    // Flushed before any message, so the document comes ahead of the warnings where both streams
    // share a terminal. It runs for each kind of outcome, since a fault may follow lines already
    // written.
    FlushOut();
    for (const formats::TRampWarning& warning : outcome.Warnings)
        PrintError("warning: " + formats::EnglishText(warning));
    using TKind = application::TOutcome::TKind;
    switch (outcome.Kind) {
    case TKind::Delivered:
        // Under --strict the document has already been written in full; only the status changes,
        // from 0 to 1.
        return options.strict && !outcome.Warnings.empty() ? kFaultOrWrite : kDelivered;
    case TKind::Fault:
        // Fault is read only when there is no prescaler refusal, and must then be set.
        PrintError(outcome.PrescalerRefusal
                       ? ramp::WithClosingFullStop(formats::EnglishText(*outcome.PrescalerRefusal))
                       : formats::EnglishText(*outcome.Fault, outcome.FaultTable));
        if (outcome.Hint)
            PrintError("hint: " + cli::HintText(*outcome.Hint));
        return kFaultOrWrite;
    case TKind::Incomplete:
        PrintError("tarvik-ramp: " + cli::IncompleteText(outcome.MissingKeys));
        return kIncompleteOrUsage;
    case TKind::Refused:
        // Thrown rather than printed, so that main words it like a bad option, with the pointer to
        // --help and status 2.
        throw cli::UsageError(cli::RequestErrorText(*outcome.RequestError));
    case TKind::TooManyPlateaus: // a document has no table to fill
        break;
    }
    return kFaultOrWrite;
}

} // namespace

int main(int argc, char* argv[]) {
    cli::UseStandardStreamsAsBytes();
    try {
        // Owns the bytes that the pointers below refer to, so it must neither change nor go away
        // while they are in use.
        std::vector<std::string> arguments = cli::ProgramArguments(argc, argv);
        std::vector<char*> pointers;
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        // Ends the list with a null as a real argv does, but is not counted: three arguments give
        // four pointers and an argc of 3.
        pointers.push_back(nullptr);
        const cli::CliOptions options =
            cli::ParseCommandLine(static_cast<int>(arguments.size()), pointers.data(),
                                  ramp::EnvironmentDecimalSeparator());
        switch (options.action) {
        case cli::CliOptions::Action::Help:
            WriteOut(cli::Usage());
            FlushOut();
            return kDelivered;
        case cli::CliOptions::Action::Version:
            WriteOut(cli::kVersion);
            FlushOut();
            return kDelivered;
        case cli::CliOptions::Action::Run:
            return Run(options);
        }
    } catch (const cli::UsageError& error) {
        PrintError(std::string("tarvik-ramp: ") + error.what());
        PrintError("Try 'tarvik-ramp --help' for more information.");
        return kIncompleteOrUsage;
    } catch (const OutputError& error) {
        PrintError(std::string("tarvik-ramp: cannot write the output: ") + error.what());
        return kFaultOrWrite;
    } catch (const std::bad_alloc&) {
        // Nothing that needs memory: there is none.
        std::fputs("tarvik-ramp: out of memory\n", stderr);
        return kFaultOrWrite;
    }
    return kFaultOrWrite;
}
