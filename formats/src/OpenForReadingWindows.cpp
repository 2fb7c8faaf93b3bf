#include "OpenForReading.h"
#include "ramp/WideText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <string_view>
#include <windows.h>

namespace formats {

namespace {

// Windows' file systems hold names of at most 255 UTF-16 units.
bool HasTooLongName(std::wstring_view path) {
    constexpr std::size_t kLongestName = 255;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find_first_of(L"\\/", start), path.size());
        if (end - start > kLongestName)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

int OpenForReading(const std::string& path) {
    // The UTF-16 name, not the ANSI code page's; binary, or CR LF would become LF and Ctrl-Z
    // would end the file. Where Windows' own error has no errno, the C runtime says ENOENT or
    // EINVAL: the errors are told apart here as on Linux.
    const std::wstring wide = ramp::WideFromUtf8(path);
    if (HasTooLongName(wide)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR; // Windows says only that access is denied
        return -1;
    }
    const int file = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (file < 0 && GetLastError() == ERROR_CANT_RESOLVE_FILENAME)
        errno = ELOOP; // symbolic links that lead round in a circle
    return file;
}

} // namespace formats
