/*
 * POSIX streams translate no line endings, so only write failures need work.
 */
#include "cli/StandardStreams.h"
#include "cli/SystemErrorText.h"

namespace cli {

void UseStandardStreamsAsBytes() {}

std::string WriteFailure(int error) {
    return SystemErrorText(error);
}

} // namespace cli
