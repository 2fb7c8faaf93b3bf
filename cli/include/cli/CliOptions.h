#pragma once

#include "formats/OutputFormats.h"
#include "ramp/RampTypes.h"

#include <optional>
#include <stdexcept>

namespace cli {

struct CliOptions {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    // Missing texts stay empty; microsteps and macro start as the window's initial texts.
    ramp::TRampParams params{"", "", "", "", "", "", "8", "QZM7315_MOTOR_SPEED"};
    formats::OutputFormat format = formats::OutputFormat::Lines;
    std::optional<char> decimalSeparator;
};

// A command line that cannot be run; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

CliOptions ParseCommandLine(int argc, char* argv[]);

extern const char* const kUsage;
extern const char* const kVersion;

} // namespace cli
