#include "OpenForReading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>

namespace formats {

int OpenForReading(const std::string& path) {
    // Under node, emscripten cuts every name in a path to its first 255 characters before it
    // opens it, and so would open another file: Linux refuses a name of more than 255 bytes.
    constexpr std::size_t kLongestName = 255;
    for (std::string_view rest = path; !rest.empty();) {
        const std::size_t end = std::min(rest.find('/'), rest.size());
        if (end > kLongestName) {
            errno = ENAMETOOLONG;
            return -1;
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace formats
