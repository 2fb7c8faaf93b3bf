#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int exitCode;
    std::string out, err;
    long maxResidentKiB;
};

// Runs `program` with `arguments` and `environment` (NAME=VALUE), no shell in between, and
// collects its exit code, both output streams and its peak memory. Standard output goes to
// `outputPath` instead when one is given (and `out` stays empty).
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::string& outputPath = {});

// False where programs are Windows programs: their command line is UTF-16 text, which malformed
// UTF-8 cannot become, and there are no signals, no POSIX shell and no limits to set in one.
extern const bool kPosixProcesses;
