#pragma once

#include <string>

namespace formats {

// Opens the file at `path` (UTF-8) to read its bytes as they are: a file descriptor, or -1 with
// errno saying why, as on Linux (EISDIR for a folder).
int OpenForReading(const std::string& path);

} // namespace formats
