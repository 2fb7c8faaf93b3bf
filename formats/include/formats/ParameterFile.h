#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace formats {

// A parameter file is read only this far: the parameters must have ended by then. A JSON
// export holds them first, so an export of any length reads.
inline constexpr std::size_t kMaxParameterFileBytes = 4 * 1024 * 1024;

// Where and how a document stops being JSON, as the parser found it.
struct TJsonSyntax {
    // What the parser was reading.
    enum class TContext { None, Value, ObjectKey, ObjectSeparator, Object, Array };
    enum class TProblem {
        Unexpected,        // Found where Expected should be
        InvalidLiteral,    // a word other than true, false and null
        InvalidNumber,     // a number without its digits
        NumberOverflow,    // a number beyond a double's range
        UnclosedString,    // the file ends inside a string
        InvalidEscape,     // a backslash without a valid escape after it
        UnpairedSurrogate, // a \u escape of half a surrogate pair
        ControlCharacter,  // Character, unescaped inside a string
        Other,             // none that the reader's options let the parser find
    };
    enum class TToken {
        None,
        String,
        Number,
        BeginArray,
        BeginObject,
        EndArray,
        EndObject,
        NameSeparator,             // :
        ValueSeparator,            // ,
        ValueSeparatorOrEndObject, // , or }
        ValueSeparatorOrEndArray,  // , or ]
        EndOfInput,
        Value,     // any value
        Character, // Character, which begins no token
    };
    TContext Context = TContext::None;
    TProblem Problem = TProblem::Other;
    TToken Found = TToken::None;
    TToken Expected = TToken::None;
    char32_t Character = 0;
};

// Why a parameter file does not read: facts that each program words in its own language.
struct TParameterFileError {
    enum class TKind {
        Unreadable,            // SystemError says why
        TooLarge,              // the parameters have not ended within kMaxParameterFileBytes
        NotUtf8,               // a malformed UTF-8 sequence at Line, Column
        NotJson,               // at Line, Column, as Syntax says
        NotAnObject,           // the document is not a JSON object
        ParametersNotAnObject, // its "parameters" member is not one
        ParametersNotFirst,    // "parameters" follows other members
        ParametersTwice,       // a second "parameters" member
        AfterParameters,       // Key follows "parameters", where only JsonOutputMembers() may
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
    std::size_t Line = 0;   // from 1
    std::size_t Column = 0; // from 1, counted in characters (UTF-8 code points)
    int SystemError = 0;    // errno
    TJsonSyntax Syntax;
};

// The texts a parameter file gives, by key (one of ParameterKeys(), so it lives as long as the
// program), in the file's order; or why it gives none.
struct TParameterFile {
    std::vector<std::pair<std::string_view, std::string>> Texts;
    std::optional<TParameterFileError> Error;
};

// The members a JSON export holds after its "parameters", in its order.
std::span<const std::string_view> JsonOutputMembers();

// What a byte source gave: Size bytes at the start of the buffer, none at the end of the file,
// or Error (an errno value) when it could not read.
struct TSourceRead {
    std::size_t Size = 0;
    int Error = 0;
};

// Fills the start of `buffer` with the next bytes of a file, as many as it has at hand and at
// least one unless the file has ended, as read() does.
using TByteSource = std::function<TSourceRead(std::span<char> buffer)>;

// Reads the parameters of a JSON document. Either the document is the parameters object
// itself, every member a parameter key, or it holds them as its first member, "parameters"
// (as every JSON export does), and goes on with JsonOutputMembers() only. Keys a file leaves
// out are left to the reader's caller; values are taken as texts, not checked as numbers,
// except the decimal separator. The source is asked for bytes only until the parameters have
// ended (in an export, until the member after them), and for at most kMaxParameterFileBytes
// before that, and one more to tell that the file goes on.
TParameterFile ReadParameters(const TByteSource& source);

// The same for a document in memory.
TParameterFile ParseParameterDocument(std::string_view bytes);

// The same for the file at `path`.
TParameterFile ReadParameterFile(const std::string& path);

} // namespace formats
