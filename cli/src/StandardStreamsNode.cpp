#include "cli/StandardStreams.h"
#include "cli/SystemErrorText.h"

#include <unistd.h>

extern "C" bool StandardOutputWasClosed();

namespace cli {

void UseStandardStreamsAsBytes() {
    // Node gave the closed standard output a descriptor of /dev/null
    // (StandardStreamsNode.js): closed again, writes fail as they do natively.
    if (StandardOutputWasClosed())
        close(STDOUT_FILENO);
}

std::string WriteFailure(int error) {
    return SystemErrorText(error);
}

} // namespace cli
