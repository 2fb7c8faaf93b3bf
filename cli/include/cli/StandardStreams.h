#pragma once

#include <string>

namespace cli {

// Makes standard output and error carry the program's bytes as they are, as on Linux: on
// Windows the C runtime would write each \n as \r\n, and a console would show UTF-8 in its own
// code page (it is shown as UTF-8 while the program runs).
void UseStandardStreamsAsBytes();

// Why a write to standard output failed, given errno right after it. On Windows, which has no
// SIGPIPE, a closed pipe is a failed write like any other.
std::string WriteFailure(int error);

} // namespace cli
