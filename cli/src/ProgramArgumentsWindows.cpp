/*
 * Splits the process's UTF-16 command line and converts each argument to UTF-8; if the split
 * fails, argv is returned unconverted.
 */
#include "cli/ProgramArguments.h"
#include "ramp/WideText.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace cli {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(ramp::Utf8FromWide(wide[i]));
    // One call frees the array and its strings together, so it follows the copying.
    LocalFree(wide);
    return arguments;
}

} // namespace cli
