// tarvik-ramp: the ramp calculation for scripts and firmware builds, with the window's rules
// and messages.
#include "cli/CliOptions.h"
#include "formats/OutputFormats.h"
#include "formats/Utf8Text.h"
#include "ramp/CalculateRamp.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/ErrorMessage.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kDelivered = 0;
constexpr int kFault = 1;
constexpr int kIncompleteOrUsage = 2;

void PrintError(const std::string& text) {
    const std::string line = formats::Printable(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int Run(const cli::CliOptions& options) {
    if (options.decimalSeparator)
        ramp::SetDecimalSeparator(*options.decimalSeparator);
    formats::FormattedOutput output(options.format, options.params, stdout);
    try {
        if (!ramp::CalculateRamp(options.params, output)) {
            PrintError("请填写完整的计算参数！");
            return kIncompleteOrUsage;
        }
        output.Finish(std::nullopt);
        return kDelivered;
    } catch (const ramp::ERampError& error) {
        const std::string shown = ramp::WithClosingFullStop(error.what());
        output.Finish(shown);
        PrintError(shown);
        return kFault;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        const cli::CliOptions options = cli::ParseCommandLine(argc, argv);
        switch (options.action) {
        case cli::CliOptions::Action::Help:
            std::fputs(cli::kUsage, stdout);
            return kDelivered;
        case cli::CliOptions::Action::Version:
            std::fputs(cli::kVersion, stdout);
            return kDelivered;
        case cli::CliOptions::Action::Run:
            return Run(options);
        }
    } catch (const cli::UsageError& error) {
        PrintError(std::string("tarvik-ramp: ") + error.what());
        PrintError("Try 'tarvik-ramp --help' for more information.");
        return kIncompleteOrUsage;
    } catch (const formats::OutputError& error) {
        PrintError(std::string("tarvik-ramp: cannot write the output: ") + error.what());
        return kFault;
    }
    return kFault;
}
