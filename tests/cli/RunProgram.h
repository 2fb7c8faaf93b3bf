#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int exitCode;
    std::string out, err;
    long maxResidentKiB;
};

// An output path that stands for no standard output at all: the program starts with it closed.
inline const std::string kClosedOutput = "(closed)";

// Runs `program` with `arguments` and `environment` (NAME=VALUE), no shell in between, and
// collects its exit code, both output streams and its peak memory. Standard output goes to
// `outputPath` instead when one is given (and `out` stays empty), or is closed for
// kClosedOutput.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::string& outputPath = {});

// The environment (NAME=VALUE) in which a program takes `separator` (UTF-8) as the user's
// decimal separator: on POSIX the test locale `locale` (built with it in `localeFolder`), on
// Windows, where it is the user's regional setting, a request that RunProgram sets that for the
// run.
std::vector<std::string> SeparatorEnvironment(const std::string& localeFolder,
                                              const std::string& locale,
                                              const std::string& separator);

// False where programs are Windows programs: their command line is UTF-16 text, which malformed
// UTF-8 cannot become, and there are no signals, no POSIX shell and no limits to set in one.
extern const bool kPosixProcesses;
