/*
 * Opens a file read-only, with a descriptor that exec closes.
 */
#include "OpenForReading.h"

#include <fcntl.h>

namespace formats {

int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace formats
