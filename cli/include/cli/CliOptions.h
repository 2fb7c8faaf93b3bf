#pragma once

#include "application/Request.h"
#include "formats/OutputFormats.h"

#include <stdexcept>
#include <string>

namespace cli {

struct CliOptions {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    // Texts not given stay blank; the others start as the window's entries do.
    application::TRequest request;
    const formats::TOutputFormat* format = &formats::OutputFormats().front();
    bool strict = false; // any warning makes the exit status 1
};

// A command line that cannot be run; what() says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `localeSeparator` is the decimal separator when the command line names none.
CliOptions ParseCommandLine(int argc, char* argv[], char32_t localeSeparator);

std::string Usage();
extern const char* const kVersion;

} // namespace cli
