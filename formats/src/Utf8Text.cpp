#include "formats/Utf8Text.h"

#include <cstdint>

namespace formats {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of `text`, or 0 when malformed
// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    return length;
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Calls onSequence for each well-formed sequence and onMalformed for each byte that is not.
template <typename Sequence, typename Malformed>
void ForEachSequence(std::string_view text, Sequence onSequence, Malformed onMalformed) {
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0) {
            onMalformed();
            text.remove_prefix(1);
        } else {
            onSequence(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
}

} // namespace

std::string Printable(std::string_view text) {
    std::string out;
    ForEachSequence(
        text,
        [&](std::string_view sequence) {
            out += sequence.size() == 1 && IsControl(static_cast<unsigned char>(sequence[0]))
                       ? kReplacement
                       : sequence;
        },
        [&] { out += kReplacement; });
    return out;
}

bool IsPrintable(std::string_view text) {
    bool printable = true;
    ForEachSequence(
        text,
        [&](std::string_view sequence) {
            if (sequence.size() == 1 && IsControl(static_cast<unsigned char>(sequence[0])))
                printable = false;
        },
        [&] { printable = false; });
    return printable;
}

void AppendJsonString(std::string& out, std::string_view text) {
    ForEachSequence(
        text,
        [&](std::string_view sequence) {
            const auto c = static_cast<unsigned char>(sequence[0]);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (c < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += sequence;
            }
        },
        [&] { out += kReplacement; });
}

} // namespace formats
