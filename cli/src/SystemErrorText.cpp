/*
 * Maps an errno value to fixed English text, so the wording does not vary with the platform or
 * locale as strerror's can. It keeps no state and does not read errno, so callers pass the value
 * they hold.
 */
#include "cli/SystemErrorText.h"

#include <cerrno>

namespace cli {

std::string SystemErrorText(int error) {
    // Linux's words, which the tool printed before. The C runtime of Windows has no errno for
    // a few of them.
    switch (error) {
    case EPERM:
        return "Operation not permitted";
    case ENOENT:
        return "No such file or directory";
    case EINTR:
        return "Interrupted system call";
    case EIO:
        return "Input/output error";
    case ENXIO:
        return "No such device or address";
    case EBADF:
        return "Bad file descriptor";
    // Linux gives EWOULDBLOCK the same number, so this case covers both there; a label for each
    // would be a duplicate and not compile.
    case EAGAIN:
        return "Resource temporarily unavailable";
    case ENOMEM:
        return "Cannot allocate memory";
    case EACCES:
        return "Permission denied";
    case EBUSY:
        return "Device or resource busy";
    case ENODEV:
        return "No such device";
    case ENOTDIR:
        return "Not a directory";
    case EISDIR:
        return "Is a directory";
    case EINVAL:
        return "Invalid argument";
    case ENFILE:
        return "Too many open files in system";
    case EMFILE:
        return "Too many open files";
    case ETXTBSY:
        return "Text file busy";
    case EFBIG:
        return "File too large";
    case ENOSPC:
        return "No space left on device";
    case ESPIPE:
        return "Illegal seek";
    case EROFS:
        return "Read-only file system";
    case EPIPE:
        return "Broken pipe";
    case ENAMETOOLONG:
        return "File name too long";
    case ELOOP:
        return "Too many levels of symbolic links";
    case EOVERFLOW:
        return "Value too large for defined data type";
    case ENOBUFS:
        return "No buffer space available";
    case ECONNRESET:
        return "Connection reset by peer";
    case ETIMEDOUT:
        return "Connection timed out";
#ifdef EDQUOT
    // Not every C runtime defines this name, and an undefined one would not compile as a label;
    // the same holds for ESTALE.
    case EDQUOT:
        return "Disk quota exceeded";
#endif
#ifdef ESTALE
    case ESTALE:
        return "Stale file handle";
#endif
    }
    // Any other value keeps its number for diagnosis: 9999 gives "system error 9999". Zero has no
    // case either and gives "system error 0".
    return "system error " + std::to_string(error);
}

} // namespace cli
