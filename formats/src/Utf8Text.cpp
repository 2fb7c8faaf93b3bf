#include "formats/Utf8Text.h"

#include "ramp/Utf8.h"

namespace formats {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Calls onSequence for each well-formed sequence and onMalformed for each byte that is not.
template <typename Sequence, typename Malformed>
void ForEachSequence(std::string_view text, Sequence onSequence, Malformed onMalformed) {
    while (!text.empty()) {
        const std::size_t length = ramp::Utf8SequenceLength(text);
        if (length == 0) {
            onMalformed();
            text.remove_prefix(1);
        } else {
            onSequence(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
}

// Bytes a JSON string can take as they are: printable ASCII but the quote and the backslash.
bool IsPlainJson(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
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
    while (!text.empty()) {
        // Runs of plain bytes, which is all a speed-table line usually holds, go in one piece.
        std::size_t plain = 0;
        while (plain < text.size() && IsPlainJson(static_cast<unsigned char>(text[plain])))
            ++plain;
        out.append(text.substr(0, plain));
        text.remove_prefix(plain);
        if (text.empty())
            break;
        const auto c = static_cast<unsigned char>(text[0]);
        const std::size_t length = ramp::Utf8SequenceLength(text);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else if (length == 0) {
            out += kReplacement;
        } else {
            out.append(text.substr(0, length));
            text.remove_prefix(length - 1);
        }
        text.remove_prefix(1);
    }
}

} // namespace formats
