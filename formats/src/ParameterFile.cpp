// Reading parameters back from a JSON document, with nlohmann's event parser: it keeps a bit,
// not a stack frame, per open level, so deep nesting costs nothing to fear, and it lets the
// reading stop where the parameters end.
#include "formats/ParameterFile.h"

#include "formats/DocumentOptions.h"
#include "formats/DocumentParameters.h"
#include "formats/Utf8Text.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace formats {

namespace {

using TKind = TParameterFileError::TKind;
using Json = nlohmann::json;

constexpr std::string_view kParametersMember = "parameters";
TParameterFileError Error(TKind kind, std::string key = {}, std::string value = {},
                          std::string reason = {}) {
    return {kind, std::move(key), std::move(value), std::move(reason), 0, 0};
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
            return Failed(Error(TKind::Unreadable, {}, {}, std::strerror(errno)));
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
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return Failed(Error(TKind::Unreadable, {}, {}, std::strerror(errno)));
    const TParameterFile parameters = ReadParameters(file);
    ::close(file);
    return parameters;
}

} // namespace formats
