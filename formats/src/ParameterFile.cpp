// Reading parameters back from a JSON document, with nlohmann's event parser: it keeps a bit,
// not a stack frame, per open level, so deep nesting costs nothing to fear, and it lets the
// reading stop where the parameters end.
#include "formats/ParameterFile.h"

#include "OpenForReading.h"
#include "formats/Inputs.h"
#include "formats/DocumentParameters.h"
#include "formats/Utf8Text.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace formats {

namespace {

using TKind = TParameterFileError::TKind;
using Json = nlohmann::json;

constexpr std::string_view kParametersMember = "parameters";
TParameterFileError Error(TKind kind, std::string key = {}, std::string value = {},
                          std::string reason = {}) {
    return {kind, std::move(key), std::move(value), std::move(reason), 0, 0, 0, {}};
}

TParameterFileError SystemError(int number) {
    TParameterFileError error = Error(TKind::Unreadable, {}, {}, std::strerror(number));
    error.SystemError = number;
    return error;
}

TParameterFile Failed(TParameterFileError error) {
    return {{}, std::move(error)};
}

// Gathers the parameters from the parser's events: those of the top-level "parameters"
// object, where it stops, or else every member of the top-level object, for a file that is
// the parameters object itself.
class TParameterEvents final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Value(std::nullopt); }
    bool boolean(bool) override { return Value(std::nullopt); }
    bool number_integer(number_integer_t) override { return Value(std::nullopt); }
    bool number_unsigned(number_unsigned_t) override { return Value(std::nullopt); }
    bool number_float(number_float_t, const string_t&) override { return Value(std::nullopt); }
    bool binary(binary_t&) override { return Value(std::nullopt); }
    bool string(string_t& text) override { return Value(std::move(text)); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        if (depth_ == 1)
            topKey_ = std::move(name);
        else if (depth_ == 2 && inParameters_)
            key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        syntaxError_ = {position, error.what()};
        return false;
    }

    // The parameters, or why there are none, once the parser has stopped.
    TParameterFile Result(std::string_view bytes, bool whole) {
        if (error_)
            return Failed(*error_);
        if (parametersEnded_)
            return {std::move(texts_), std::nullopt};
        if (syntaxError_) {
            const auto& [position, message] = *syntaxError_;
            // Near the end of a file cut short, it is the cut that the parser met.
            if (whole || position + 4 < bytes.size())
                return Failed(SyntaxError(bytes, position, message));
        }
        if (!whole && !documentEnded_) // neither ended in what was read
            return Failed(Error(TKind::TooLarge));
        // A document without "parameters": itself the parameters object, unless it is a ramp
        // document from before documents recorded them, whose plateaus are a list.
        for (const auto& [key, value] : topMembers_)
            if (key == "plateaus" && !value)
                return Failed(Error(TKind::NoParameters));
        for (auto& [key, value] : topMembers_)
            if (!Add(key, std::move(value)))
                return Failed(*error_);
        return {std::move(texts_), std::nullopt};
    }

private:
    bool Value(std::optional<std::string> text) {
        if (depth_ == 0) {
            error_ = Error(TKind::NotAnObject);
            return false;
        }
        if (depth_ == 1) {
            if (topKey_ == kParametersMember) {
                error_ = Error(TKind::ParametersNotAnObject);
                return false;
            }
            topMembers_.emplace_back(std::move(topKey_), std::move(text));
            return true;
        }
        if (depth_ == 2 && inParameters_)
            return Add(key_, std::move(text));
        return true; // inside another member
    }

    bool Open(bool object) {
        if (depth_ == 1 && topKey_ == kParametersMember && object) {
            inParameters_ = true;
        } else if (depth_ != 0 || !object) {
            // A list or object as a value: of the top-level object, or of a parameter, where
            // it is refused.
            if (!Value(std::nullopt))
                return false;
        }
        ++depth_;
        return true;
    }

    // Reading stops where the parameters end: at the end of the "parameters" member, or of a
    // document that is the parameters itself. What follows is not needed, and a pipe whose
    // writer stays open is not waited for.
    bool Close() {
        --depth_;
        if (depth_ == 1 && inParameters_) {
            parametersEnded_ = true;
            return false;
        }
        if (depth_ == 0) {
            documentEnded_ = true;
            return false;
        }
        return true;
    }

    bool Add(const std::string& key, std::optional<std::string> text) {
        const std::span<const std::string_view> keys = ParameterKeys();
        const auto known = std::find(keys.begin(), keys.end(), key);
        if (known == keys.end())
            return Refuse(Error(TKind::UnknownKey, Shortened(key)));
        if (std::any_of(texts_.begin(), texts_.end(),
                        [&](const auto& given) { return given.first == key; }))
            return Refuse(Error(TKind::DuplicateKey, key));
        if (!text)
            return Refuse(Error(TKind::NotAString, key));
        if (text->find('\0') != std::string::npos)
            return Refuse(Error(TKind::NulCharacter, key));
        if (key == kDecimalSeparatorKey && !UsableDecimalSeparator(*text))
            return Refuse(Error(TKind::BadSeparator, key, Shortened(*text)));
        texts_.emplace_back(*known, std::move(*text));
        return true;
    }

    bool Refuse(TParameterFileError error) {
        error_ = std::move(error);
        return false;
    }

    static TParameterFileError SyntaxError(std::string_view bytes, std::size_t position,
                                           std::string_view message);

    int depth_ = 0;
    std::string topKey_, key_;
    bool inParameters_ = false;
    bool parametersEnded_ = false;
    bool documentEnded_ = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> topMembers_;
    std::vector<std::pair<std::string_view, std::string>> texts_;
    std::optional<TParameterFileError> error_;
    std::optional<std::pair<std::size_t, std::string>> syntaxError_;
};

// The line and column, from 1, of the byte at `offset`; columns count characters.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view bytes, std::size_t offset) {
    const std::string_view before = bytes.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n') + 1; // npos + 1 is 0
    const auto column =
        std::count_if(before.begin() + static_cast<std::ptrdiff_t>(lineStart), before.end(),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return {static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
            static_cast<std::size_t>(column) + 1};
}

// What the parser's message says, after its own position (in bytes) and without the token it
// read last, which holds the file's bytes and may be long: the line and column place it.
std::string ParserReason(std::string_view message) {
    if (const std::size_t column = message.find(", column "); column != std::string_view::npos)
        if (const std::size_t colon = message.find(": ", column); colon != std::string_view::npos)
            message.remove_prefix(colon + 2);
    const std::size_t lastRead = message.find("; last read: ");
    if (lastRead == std::string_view::npos)
        return std::string(message);
    std::string reason(message.substr(0, lastRead));
    if (const std::size_t expected = message.rfind("; expected ");
        expected != std::string_view::npos && expected > lastRead)
        reason += message.substr(expected);
    return reason;
}

using TSyntax = TJsonSyntax;

// The parser's names of what it reads.
TSyntax::TToken Token(std::string_view name) {
    using T = TSyntax::TToken;
    static constexpr std::pair<std::string_view, T> kNames[] = {
        {"true literal", T::True},
        {"false literal", T::False},
        {"null literal", T::Null},
        {"string literal", T::String},
        {"number literal", T::Number},
        {"'['", T::BeginArray},
        {"'{'", T::BeginObject},
        {"']'", T::EndArray},
        {"'}'", T::EndObject},
        {"':'", T::NameSeparator},
        {"','", T::ValueSeparator},
        {"end of input", T::EndOfInput},
        {"'[', '{', or a literal", T::Value},
    };
    for (const auto& [text, token] : kNames)
        if (name == text)
            return token;
    return T::Other;
}

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The facts of the parser's message, which it gives only in words:
// "... syntax error while parsing CONTEXT - DETAIL[; last read: '...'][; expected TOKEN]".
TSyntax Syntax(std::string_view message) {
    using P = TSyntax::TProblem;
    TSyntax syntax;
    if (message.find("number overflow parsing") != std::string_view::npos) {
        syntax.Problem = P::NumberOverflow;
        return syntax;
    }
    constexpr std::string_view kWhile = "syntax error while parsing ";
    if (const std::size_t at = message.find(kWhile); at != std::string_view::npos) {
        const std::string_view rest = message.substr(at + kWhile.size());
        const std::string_view context = rest.substr(0, rest.find(" - "));
        using C = TSyntax::TContext;
        for (const auto& [text, value] : {std::pair{"value", C::Value},
                                          {"object key", C::ObjectKey},
                                          {"object separator", C::ObjectSeparator},
                                          {"object", C::Object},
                                          {"array", C::Array}})
            if (context == text)
                syntax.Context = value;
    }
    const std::size_t dash = message.find(" - ");
    if (dash == std::string_view::npos)
        return syntax;
    std::string_view detail = message.substr(dash + 3);
    // The parser's own "; expected" comes last, after the token it read last (the file's, which
    // may hold anything); a lexer's message may say "expected" too, before that token.
    const std::size_t lastRead = detail.find("; last read: ");
    if (const std::size_t expected = detail.rfind("; expected ");
        expected != std::string_view::npos &&
        (lastRead == std::string_view::npos || expected > lastRead)) {
        const TSyntax::TToken token = Token(detail.substr(expected + 11));
        if (token != TSyntax::TToken::Other) {
            syntax.Expected = token;
            detail = detail.substr(0, expected);
        }
    }
    detail = detail.substr(0, lastRead);
    constexpr std::string_view kUnexpected = "unexpected ";
    constexpr std::string_view kControl = "invalid string: control character U+";
    if (StartsWith(detail, kUnexpected)) {
        syntax.Problem = P::Unexpected;
        syntax.Found = Token(detail.substr(kUnexpected.size()));
    } else if (StartsWith(detail, "invalid literal")) {
        syntax.Problem = P::InvalidLiteral;
    } else if (StartsWith(detail, "invalid number")) {
        syntax.Problem = P::InvalidNumber;
    } else if (StartsWith(detail, "invalid string: missing closing quote")) {
        syntax.Problem = P::UnclosedString;
    } else if (StartsWith(detail, "invalid string: '\\u'") ||
               StartsWith(detail, "invalid string: forbidden character after backslash")) {
        syntax.Problem = P::InvalidEscape;
    } else if (StartsWith(detail, "invalid string: surrogate")) {
        syntax.Problem = P::UnpairedSurrogate;
    } else if (StartsWith(detail, kControl)) {
        syntax.Problem = P::ControlCharacter;
        const std::string_view code = detail.substr(kControl.size(), 4);
        std::uint32_t character = 0;
        std::from_chars(code.data(), code.data() + code.size(), character, 16);
        syntax.Character = character;
    } else if (StartsWith(detail, "invalid string: ill-formed UTF-8")) {
        syntax.Problem = P::InvalidUtf8;
    } else if (StartsWith(detail, "invalid BOM")) {
        syntax.Problem = P::InvalidByteOrderMark;
    }
    return syntax;
}

TParameterFileError TParameterEvents::SyntaxError(std::string_view bytes, std::size_t position,
                                                  std::string_view message) {
    // The parser counts the bytes it read, the one it stopped at included.
    const std::size_t offset = std::min(position > 0 ? position - 1 : 0, bytes.size());
    // A malformed sequence up to there is what stopped it: JSON is UTF-8 text.
    const std::string_view examined = bytes.substr(0, std::min(bytes.size(), offset + 4));
    for (std::size_t at = 0; at <= offset && at < examined.size();) {
        const std::size_t length = ramp::Utf8SequenceLength(examined.substr(at));
        if (length == 0) {
            const auto [line, column] = LineAndColumn(bytes, at);
            TParameterFileError error = Error(TKind::NotUtf8);
            error.Line = line;
            error.Column = column;
            return error;
        }
        at += length;
    }
    const auto [line, column] = LineAndColumn(bytes, offset);
    TParameterFileError error = Error(TKind::NotJson);
    error.Reason = ParserReason(message);
    error.Syntax = Syntax(message);
    error.Line = line;
    error.Column = column;
    return error;
}

// Reads the parameters from `file`: a little first, then more only while they have not ended
// in what was read (an export holds them first). What was read is parsed again when it has
// doubled, and whenever a read brings less than asked for, as a pipe does while its writer
// waits: the parameters may be complete.
TParameterFile ReadParameters(int file) {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string bytes;
    std::size_t parsed = 0;
    for (;;) {
        const std::size_t had = bytes.size();
        const std::size_t wanted = std::min(kChunk, kMaxParameterFileBytes + 1 - had);
        bytes.resize(had + wanted);
        ssize_t got;
        while ((got = ::read(file, bytes.data() + had, wanted)) < 0 && errno == EINTR) {
        }
        if (got < 0)
            return Failed(SystemError(errno));
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0)
            return ParseParameterDocument(bytes, true);
        // One byte beyond the limit tells that the file goes on.
        const bool beyond = bytes.size() > kMaxParameterFileBytes;
        if (beyond)
            bytes.resize(kMaxParameterFileBytes);
        if (beyond || static_cast<std::size_t>(got) < wanted || bytes.size() >= 2 * parsed) {
            parsed = bytes.size();
            TParameterFile parameters = ParseParameterDocument(bytes, false);
            if (beyond || !parameters.Error || parameters.Error->Kind != TKind::TooLarge)
                return parameters;
        }
    }
}

} // namespace

TParameterFile ParseParameterDocument(std::string_view bytes, bool whole) {
    TParameterEvents events;
    Json::sax_parse(bytes.begin(), bytes.end(), &events);
    return events.Result(bytes, whole);
}

TParameterFile ReadParameterFile(const std::string& path) {
    const int file = OpenForReading(path);
    if (file < 0)
        return Failed(SystemError(errno));
    const TParameterFile parameters = ReadParameters(file);
    ::close(file);
    return parameters;
}

} // namespace formats
