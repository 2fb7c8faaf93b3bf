// Reading parameters back from a JSON document, with nlohmann's event parser: it keeps a bit,
// not a stack frame, per open level, so deep nesting costs nothing to fear, and it lets the
// reading stop where the parameters end.
#include "formats/ParameterFile.h"

#include "OpenForReading.h"
#include "formats/DocumentParameters.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace formats {

namespace {

using TKind = TParameterFileError::TKind;
using Json = nlohmann::json;

constexpr std::string_view kParametersMember = "parameters";
constexpr std::size_t kShownCharacters = 40;

// A key or value as an error quotes it: a file may hold megabytes of it.
std::string Shortened(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80 && ++characters > kShownCharacters)
            return std::string(text.substr(0, at)) + "…";
    }
    return std::string(text);
}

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
        if (!whole) // neither the parameters nor the document ended in what was read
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

    bool Close() {
        --depth_;
        if (depth_ == 1 && inParameters_) {
            parametersEnded_ = true;
            return false; // what follows them is not needed
        }
        return true;
    }

    bool Add(const std::string& key, std::optional<std::string> text) {
        const std::span<const std::string_view> keys = ParameterKeys();
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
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
        texts_.emplace_back(key, std::move(*text));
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
    std::vector<std::pair<std::string, std::optional<std::string>>> topMembers_;
    std::vector<std::pair<std::string, std::string>> texts_;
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

} // namespace

std::optional<char32_t> UsableDecimalSeparator(std::string_view text) {
    const std::optional<char32_t> separator = ramp::SingleCodePoint(text);
    if (!separator || *separator <= 0x20 || *separator == 0x7F ||
        std::u32string_view(U"0123456789+-eE").find(*separator) != std::u32string_view::npos)
        return std::nullopt;
    return separator;
}

TParameterFile ParseParameterDocument(std::string_view bytes, bool whole) {
    TParameterEvents events;
    Json::sax_parse(bytes.begin(), bytes.end(), &events);
    return events.Result(bytes, whole);
}

TParameterFile ReadParameterFile(const std::string& path) {
    const int file = OpenForReading(path);
    if (file < 0)
        return Failed(Error(TKind::Unreadable, {}, {}, std::strerror(errno)));
    // Reads up to `size` bytes more into `bytes`; false at the end of the file or on a
    // failure, which `failure` keeps.
    int failure = 0;
    const auto readMore = [file, &failure](std::string& bytes, std::size_t size) {
        const std::size_t had = bytes.size();
        bytes.resize(had + size);
        ssize_t got;
        while ((got = ::read(file, bytes.data() + had, size)) < 0 && errno == EINTR) {
        }
        if (got < 0)
            failure = errno;
        bytes.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        return got > 0;
    };
    // The parameters of an output come first: read a little, and more only while they have not
    // ended in what was read.
    std::string bytes;
    std::size_t wanted = 64 * 1024;
    for (;;) {
        bool ended = false;
        while (!ended && bytes.size() < wanted)
            ended = !readMore(bytes, wanted - bytes.size());
        if (!ended && bytes.size() == kMaxParameterFileBytes) {
            std::string probe; // one byte more tells whether there is more
            ended = !readMore(probe, 1);
        }
        if (failure != 0) {
            ::close(file);
            return Failed(Error(TKind::Unreadable, {}, {}, std::strerror(failure)));
        }
        TParameterFile parameters = ParseParameterDocument(bytes, ended);
        const bool cutShort = parameters.Error && parameters.Error->Kind == TKind::TooLarge;
        if (ended || !cutShort || bytes.size() == kMaxParameterFileBytes) {
            ::close(file);
            return parameters;
        }
        wanted = std::min(2 * wanted, kMaxParameterFileBytes);
    }
}

std::string EnglishText(const TParameterFileError& error) {
    const auto at = [&] {
        return "line " + std::to_string(error.Line) + ", column " + std::to_string(error.Column);
    };
    switch (error.Kind) {
    case TKind::Unreadable:
        return error.Reason;
    case TKind::TooLarge:
        return "its parameters do not end within its first " +
               std::to_string(kMaxParameterFileBytes / (1024 * 1024)) + " MiB";
    case TKind::NotUtf8:
        return "not UTF-8 text at " + at();
    case TKind::NotJson:
        return "not JSON at " + at() + ": " + error.Reason;
    case TKind::NotAnObject:
        return "not a JSON object";
    case TKind::ParametersNotAnObject:
        return "\"parameters\" is not a JSON object";
    case TKind::NoParameters:
        return "a ramp document without \"parameters\"";
    case TKind::UnknownKey: {
        std::string known;
        for (const std::string_view key : ParameterKeys())
            known.append(known.empty() ? "" : ", ").append(key);
        return "unknown key '" + error.Key + "' (" + known + ")";
    }
    case TKind::DuplicateKey:
        return "'" + error.Key + "' is given twice";
    case TKind::NotAString:
        return "the value of '" + error.Key + "' is not a string";
    case TKind::NulCharacter:
        return "the value of '" + error.Key + "' holds a NUL character";
    case TKind::BadSeparator:
        return "the decimal separator must be one printable character other than a digit, a "
               "sign or an exponent letter, not '" +
               error.Value + "'";
    }
    return {};
}

} // namespace formats
