// Every format writes a well-formed document whatever the texts: JSON parses, the C output is
// a comment that closes once followed by lines, CSV and TSV records have their four fields.
#include "FuzzInput.h"
#include "formats/OutputFormats.h"
#include "formats/Utf8Text.h"
#include "ramp/Trim.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr std::size_t kMostBytes = 256 * 1024;

std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1))
        ++count;
    return count;
}

bool IsIdentifier(std::string_view text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (const char c : text)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
              (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

void CheckC(std::string_view out, std::string_view macro) {
    // The parameter comment: opened once, closed once, at its end.
    const std::size_t close = out.find("\n */\n");
    if (!out.starts_with("/* ") || close == std::string_view::npos)
        std::abort();
    const std::string_view comment = out.substr(0, close + 5);
    if (Count(comment, "/*") != 1 || Count(comment, "*/") != 1)
        std::abort();
    std::string_view rest = out.substr(close + 5);
    if (!IsIdentifier(macro))
        return;
    // Then lines of the macro, and at most a summary comment of our own.
    const std::size_t summary = rest.find("/* Summary of the ramp:\n");
    if (summary != std::string_view::npos) {
        if (!rest.ends_with(" */\n") || Count(rest.substr(summary), "*/") != 1)
            std::abort();
        rest = rest.substr(0, summary);
    }
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (end == std::string_view::npos || !line.starts_with("{" + std::string(macro) + "(") ||
            !line.ends_with("},") || line.find("/*") != std::string_view::npos)
            std::abort();
        rest.remove_prefix(end + 1);
    }
}

// Records of four fields; in CSV a quoted field may hold anything, its quotes doubled.
void CheckRecords(std::string_view out, std::string_view recordEnd, char separator) {
    const bool csv = separator == ',';
    std::size_t fields = 1;
    bool quoted = false;
    for (std::size_t at = 0; at < out.size(); ++at) {
        if (csv && out[at] == '"') {
            quoted = !quoted; // a doubled quote toggles twice
        } else if (!quoted && out.substr(at).starts_with(recordEnd)) {
            if (fields != 4)
                std::abort();
            fields = 1;
            at += recordEnd.size() - 1;
        } else if (!quoted && out[at] == separator) {
            ++fields;
        }
    }
    if (quoted || fields != 1 || (!out.empty() && !out.ends_with(recordEnd)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TFuzzInput input = fuzz::ReadFuzzInput(data, size);
    const auto formats = formats::OutputFormats();
    const formats::TOutputFormat& format = formats[input.Choice % formats.size()];
    std::string out;
    try {
        formats::WriteRampDocument(format, input.Params, input.Separator,
                                   [&](std::string_view bytes) {
                                       if (out.size() > kMostBytes)
                                           throw fuzz::TEnough{};
                                       out += bytes;
                                   });
    } catch (const fuzz::TEnough&) {
        return 0;
    }
    if (format.Name == "json") {
        if (!out.empty() && !nlohmann::json::accept(out))
            std::abort();
    } else if (format.Name == "c") {
        if (!out.empty())
            CheckC(out, ramp::TrimBlanks(input.Params.MacroName));
    } else if (format.Name == "csv") {
        CheckRecords(out, "\r\n", ',');
    } else if (format.Name == "tsv" && formats::IsPrintable(input.Params.MacroName)) {
        CheckRecords(out, "\n", '\t'); // tarvik-ramp refuses macros that would break it
    }
    return 0;
}
