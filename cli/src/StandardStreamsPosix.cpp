/*
 * Streams need no setup here, and errno's own text explains a failed write.
 */
#include "cli/StandardStreams.h"

#include <cstring>

namespace cli {

void UseStandardStreamsAsBytes() {}

std::string WriteFailure(int error) {
    return std::strerror(error);
}

} // namespace cli
