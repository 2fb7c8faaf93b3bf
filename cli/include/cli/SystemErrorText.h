#pragma once

#include <string>

namespace cli {

// The words for the system error `error` (an errno value), the same on every build: each C
// library words its errors its own way ("Too many levels of symbolic links", "Symbolic link
// loop"), or not at all. One without words here is "system error N".
std::string SystemErrorText(int error);

} // namespace cli
