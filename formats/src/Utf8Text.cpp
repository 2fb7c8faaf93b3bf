#include "formats/Utf8Text.h"

#include "ramp/Utf8.h"

#include <optional>

namespace formats {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The code point of a well-formed sequence that breaks or steers a line
// (ramp::IsControlCharacter); nothing for any other sequence.
std::optional<char32_t> ControlCodePoint(std::string_view sequence) {
    const std::optional<char32_t> c = ramp::SingleCodePoint(sequence);
    if (!c || !ramp::IsControlCharacter(*c))
        return std::nullopt;
    return c;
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
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

} // namespace

std::string Printable(std::string_view text) {
    std::string out;
    ForEachSequence(
        text,
        [&](std::string_view sequence) {
            out += ControlCodePoint(sequence) ? kReplacement : sequence;
        },
        [&] { out += kReplacement; });
    return out;
}

bool IsPrintable(std::string_view text) {
    bool printable = true;
    ForEachSequence(
        text,
        [&](std::string_view sequence) {
            if (ControlCodePoint(sequence))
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
        const std::size_t length = ramp::Utf8SequenceLength(text);
        if (length == 0) {
            out += kReplacement;
            text.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = text.substr(0, length);
        text.remove_prefix(length);
        if (sequence == "\"" || sequence == "\\") {
            out += '\\';
            out += sequence;
        } else if (const std::optional<char32_t> control = ControlCodePoint(sequence)) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(*control >> shift) & 15];
        } else {
            out += sequence;
        }
    }
}

std::string Shortened(std::string_view text) {
    constexpr std::size_t kShownCharacters = 40;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80 && ++characters > kShownCharacters)
            return std::string(text.substr(0, at)) + "…";
    }
    return std::string(text);
}

} // namespace formats
