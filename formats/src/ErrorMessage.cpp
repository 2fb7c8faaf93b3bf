#include "formats/ErrorMessage.h"

namespace formats {

std::string WithClosingFullStop(std::string_view message) {
    std::string text(message);
    std::size_t last = message.size();
    while (last > 0 && (static_cast<unsigned char>(message[last - 1]) & 0xC0) == 0x80)
        --last; // UTF-8 continuation bytes: step back to the character's first byte
    if (last > 0 && static_cast<unsigned char>(message[last - 1]) > 0x2E)
        text += '.';
    return text;
}

} // namespace formats
