#include "OpenForReading.h"
#include "ramp/WideText.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace formats {

int OpenForReading(const std::string& path) {
    // The UTF-16 name, not the ANSI code page's; binary, or CR LF would become LF and Ctrl-Z
    // would end the file.
    const std::wstring wide = ramp::WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR; // Windows says only that access is denied
        return -1;
    }
    return _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

} // namespace formats
