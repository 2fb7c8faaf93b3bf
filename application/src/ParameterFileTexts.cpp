/*
 * Carries parameters between files and entries. EntryTextsOf picks from a parsed file the texts
 * for the given entries, or refuses the file; ParametersDocument goes the other way and writes
 * given texts as a document, once ReadRequest has accepted them.
 */
#include "application/ParameterFileTexts.h"

#include "formats/DocumentParameters.h"
#include "formats/Inputs.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/Utf8.h"

#include <algorithm>

namespace application {

namespace {

// `text` read with `from` as its decimal separator, written to read alike with `to`: the two
// characters trade places.
std::string WithSeparator(const std::string& text, char32_t from, char32_t to) {
    std::string fromText, toText;
    ramp::AppendUtf8(fromText, from);
    ramp::AppendUtf8(toText, to);
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        // Both characters are swapped, so that one which was no separator before does not become
        // one. From ',' to '.', "1.234,5" turns into "1,234.5". They are compared as whole UTF-8
        // sequences, since either may take several bytes.
        if (text.compare(at, fromText.size(), fromText) == 0) {
            out += toText;
            at += fromText.size();
        } else if (text.compare(at, toText.size(), toText) == 0) {
            out += fromText;
            at += toText.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

} // namespace

bool HoldsLineBreak(std::string_view text) {
    // "\r\n" needs no entry of its own, as either half is found.
    for (const std::string_view lineBreak : {"\r", "\n", "\u0085", "\u2028", "\u2029"})
        if (text.find(lineBreak) != std::string_view::npos)
            return true;
    return false;
}

std::variant<TEntryTexts, TFileRefusal> EntryTextsOf(const formats::TParameterFile& file,
                                                     std::span<const std::string_view> entries,
                                                     std::optional<char32_t> fixedSeparator) {
    if (file.Error)
        return TFileRefusal{file.Error, {}};
    const auto taken = [&](std::string_view key) {
        return std::find(entries.begin(), entries.end(), key) != entries.end();
    };
    // The whole file is searched for its separator before any text is converted, because that key
    // may stand after the numbers it applies to. It counts even when it is not among `entries`.
    std::optional<char32_t> fileSeparator;
    for (const auto& [key, value] : file.Texts) {
        // Only a text that would be taken can refuse the file; line breaks under other keys do not
        // matter.
        if (taken(key) && HoldsLineBreak(value))
            return TFileRefusal{std::nullopt, key};
        if (key == formats::kDecimalSeparatorKey)
            fileSeparator = ramp::UsableDecimalSeparator(value);
    }
    TEntryTexts texts;
    for (const auto& [key, value] : file.Texts) {
        if (!taken(key))
            continue;
        // With no fixed separator the texts go over unchanged, the file's own separator included
        // if it is among the entries.
        if (!fixedSeparator) {
            texts.emplace_back(key, value);
            continue;
        }
        // The numbers are rewritten for the fixed separator, so the file's own must not be passed
        // on.
        if (key == formats::kDecimalSeparatorKey)
            continue;
        // Each taken key must be in the table of inputs, as the result of FindInput is used
        // directly. Only real numbers are converted; a comma in another kind of text stays as it
        // is.
        const bool real = formats::FindInput(key)->Kind == formats::TInputKind::Real;
        texts.emplace_back(key, real && fileSeparator && *fileSeparator != *fixedSeparator
                                    ? WithSeparator(value, *fileSeparator, *fixedSeparator)
                                    : value);
    }
    return texts;
}

std::variant<std::string, TRequestError> ParametersDocument(const TGivenTexts& given,
                                                            char32_t environmentSeparator) {
    std::variant<TRequest, TRequestError> request = ReadRequest(given, environmentSeparator);
    if (auto* error = std::get_if<TRequestError>(&request))
        return std::move(*error);
    // A reference into `request`, which must therefore stay in place until the document is
    // written.
    const TRequest& read = std::get<TRequest>(request);
    return formats::ParametersDocument(read.Params, read.DecimalSeparator, read.Table);
}

} // namespace application
