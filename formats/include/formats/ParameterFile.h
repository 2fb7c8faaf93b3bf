#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace formats {

// A parameter file is read only this far: the parameters must have ended by then. A JSON
// export holds them first, so an export of any length reads.
inline constexpr std::size_t kMaxParameterFileBytes = 4 * 1024 * 1024;

// Why a parameter file does not read: facts that each program words in its own language.
struct TParameterFileError {
    enum class TKind {
        Unreadable,            // Reason: the system's
        TooLarge,              // the parameters have not ended within kMaxParameterFileBytes
        NotUtf8,               // a malformed UTF-8 sequence at Line, Column
        NotJson,               // at Line, Column; Reason: the parser's
        NotAnObject,           // the document is not a JSON object
        ParametersNotAnObject, // its "parameters" member is not one
        NoParameters,          // a ramp document without "parameters" (an older export)
        UnknownKey,            // Key
        DuplicateKey,          // Key
        NotAString,            // the value of Key
        NulCharacter,          // the value of Key holds U+0000, which no argument can
        BadSeparator,          // the decimal separator Value is not a usable one
    };
    TKind Kind;
    std::string Key; // shortened when long, as Value
    std::string Value;
    std::string Reason;
    std::size_t Line = 0;   // from 1
    std::size_t Column = 0; // from 1, counted in characters (UTF-8 code points)
};

// The texts a parameter file gives, by key (one of ParameterKeys(), so it lives as long as the
// program), in the file's order; or why it gives none.
struct TParameterFile {
    std::vector<std::pair<std::string_view, std::string>> Texts;
    std::optional<TParameterFileError> Error;
};

// Reads the parameters of a JSON document: its "parameters" object (as every JSON export
// holds), or the document itself when it has no such member (a file holding only the
// parameters). Keys a file leaves out are left to the reader's caller; values are taken as
// texts, not checked as numbers, except the decimal separator. What follows the "parameters"
// object is not read. `whole` is false when `bytes` is only the beginning of the file.
TParameterFile ParseParameterDocument(std::string_view bytes, bool whole = true);

// The same for the file at `path`, of which at most kMaxParameterFileBytes are read.
TParameterFile ReadParameterFile(const std::string& path);

} // namespace formats
