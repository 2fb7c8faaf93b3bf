/*
 * Copies every argv entry, the program name included, into owned strings.
 */
#include "cli/ProgramArguments.h"

namespace cli {

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    return {argv, argv + argc};
}

} // namespace cli
