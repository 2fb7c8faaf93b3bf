#pragma once

#include <string>
#include <vector>

namespace cli {

// The program's name and arguments in UTF-8, whatever the system's code page: on Windows from
// the UTF-16 command line, where argv holds them in the ANSI code page (`??` for 速度).
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

} // namespace cli
