#include "cli/StandardStreams.h"

namespace cli {

void UseStandardStreamsAsBytes() {}

} // namespace cli
