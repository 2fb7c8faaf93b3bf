// Reading parameters back from a JSON document, with RapidJSON's event reader in its iterative
// form: it keeps the open levels in a list of its own, not on the call stack, so deep nesting
// costs nothing to fear; it pulls bytes from the source as it needs them, so the reading stops
// where the parameters end; and it names what it met by codes and offsets, not in words.
#include "formats/ParameterFile.h"

#include "OpenForReading.h"
#include "formats/DocumentParameters.h"
#include "formats/Inputs.h"
#include "formats/Utf8Text.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <rapidjson/reader.h>
#include <tuple>
#include <unistd.h>

namespace formats {

namespace {

using TKind = TParameterFileError::TKind;
using TSyntax = TJsonSyntax;

constexpr std::string_view kParametersMember = "parameters";
constexpr std::string_view kOutputMembers[] = {"plateaus", "summary", "deceleration",
                                               "warnings", "hint",    "error"};

TParameterFileError Error(TKind kind, std::string key = {}, std::string value = {}) {
    return {kind, std::move(key), std::move(value), 0, 0, 0, {}};
}

TParameterFileError SystemError(int number) {
    TParameterFileError error = Error(TKind::Unreadable);
    error.SystemError = number;
    return error;
}

TParameterFile Failed(TParameterFileError error) {
    return {{}, std::move(error)};
}

bool WellFormed(std::string_view text) {
    for (std::size_t length; !text.empty(); text.remove_prefix(length))
        if ((length = ramp::Utf8SequenceLength(text)) == 0)
            return false;
    return true;
}

// A source's bytes as RapidJSON reads them, pulled when it looks past those at hand and never
// beyond the limit: there it sees the end, and TooLarge() tells whether the file goes on. The
// bytes stay, as a fault's line and column are counted from the start.
class TSourceStream {
public:
    using Ch = char;

    explicit TSourceStream(const TByteSource& source) : source_(source) {}

    Ch Peek() {
        while (at_ == bytes_.size() && Fill()) {
        }
        if (at_ == Readable()) {
            tooLarge_ = at_ < bytes_.size();
            return '\0';
        }
        return bytes_[at_];
    }
    Ch Take() {
        const Ch c = Peek();
        if (at_ < Readable())
            ++at_;
        return c;
    }
    std::size_t Tell() const { return at_; }

    // The writing half of RapidJSON's stream concept, which only its in-place parsing uses.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

    // A byte-order mark is no character of the text: it is passed over, and columns do not
    // count it.
    void SkipByteOrderMark() {
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        while (bytes_.size() < kMark.size() && Fill()) {
        }
        if (std::string_view(bytes_).starts_with(kMark))
            at_ = textStart_ = kMark.size();
    }

    // Pulls the rest of the character that begins at `offset`, as long as its first byte
    // says, for a fault to name it: the parser may have looked at that byte only.
    void PullCharacter(std::size_t offset) {
        const auto lead = offset < bytes_.size() ? static_cast<unsigned char>(bytes_[offset]) : 0;
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        while (bytes_.size() < offset + length && Fill()) {
        }
    }

    // The bytes pulled so far.
    std::string_view Bytes() const { return bytes_; }
    std::size_t TextStart() const { return textStart_; }
    bool TooLarge() const { return tooLarge_; }
    int ReadError() const { return readError_; }

private:
    std::size_t Readable() const { return std::min(bytes_.size(), kMaxParameterFileBytes); }

    // Pulls the next bytes: up to the limit, then the one byte that tells whether the file
    // goes on. False when there are none. They come through a buffer of their own, as a
    // source may give a few bytes at a time.
    bool Fill() {
        if (ended_ || bytes_.size() > kMaxParameterFileBytes)
            return false;
        const std::size_t had = bytes_.size();
        const std::size_t wanted = had < kMaxParameterFileBytes
                                       ? std::min(piece_.size(), kMaxParameterFileBytes - had)
                                       : 1;
        const TSourceRead read = source_(std::span<char>(piece_).first(wanted));
        bytes_.append(piece_.data(), read.Size);
        readError_ = read.Error;
        ended_ = read.Size == 0;
        return !ended_;
    }

    const TByteSource& source_;
    std::vector<char> piece_ = std::vector<char>(64 * 1024);
    std::string bytes_;
    std::size_t at_ = 0;
    std::size_t textStart_ = 0;
    bool ended_ = false;
    bool tooLarge_ = false;
    int readError_ = 0;
};

// The line and column, from 1, of the byte at `offset`; columns count characters.
std::pair<std::size_t, std::size_t> LineAndColumn(const TSourceStream& stream, std::size_t offset) {
    const std::string_view before = stream.Bytes().substr(0, offset);
    const std::size_t lineStart = std::max(before.rfind('\n') + 1, stream.TextStart());
    const auto column =
        std::count_if(before.begin() + static_cast<std::ptrdiff_t>(lineStart), before.end(),
                      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return {static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
            static_cast<std::size_t>(column) + 1};
}

TParameterFileError At(TParameterFileError error, const TSourceStream& stream, std::size_t offset) {
    std::tie(error.Line, error.Column) = LineAndColumn(stream, offset);
    return error;
}

TParameterFileError SyntaxError(const TSourceStream& stream, std::size_t offset,
                                const TSyntax& syntax) {
    TParameterFileError error = Error(TKind::NotJson);
    error.Syntax = syntax;
    return At(std::move(error), stream, offset);
}

// RapidJSON takes the \u escape of a low surrogate without a high one before it, and gives
// the surrogate's own bytes, which are not UTF-8: the offset of the first such escape in the
// string whose closing quote the reader has just passed.
std::size_t LoneSurrogateEscape(std::string_view bytes, std::size_t end) {
    // The opening quote is the first one before that no backslash escapes: an odd number of
    // them stands before an escaped one.
    const auto escaped = [bytes](std::size_t at) {
        std::size_t backslashes = 0;
        while (backslashes < at && bytes[at - 1 - backslashes] == '\\')
            ++backslashes;
        return backslashes % 2 == 1;
    };
    std::size_t quote = end - 1;
    do
        quote = bytes.rfind('"', quote - 1);
    while (escaped(quote));
    bool afterHigh = false;
    for (std::size_t at = quote + 1;; ++at) {
        if (bytes[at] != '\\')
            continue;
        if (bytes[++at] != 'u')
            continue;
        unsigned unit = 0;
        std::from_chars(bytes.data() + at + 1, bytes.data() + at + 5, unit, 16);
        if (unit >= 0xDC00 && unit <= 0xDFFF && !afterHigh)
            return at - 1;
        afterHigh = unit >= 0xD800 && unit <= 0xDBFF;
        at += 4;
    }
}

// What begins at `offset`: a token, the end, or a character that begins none.
TSyntax::TToken Found(std::string_view bytes, std::size_t offset, char32_t& character) {
    using T = TSyntax::TToken;
    if (offset >= bytes.size())
        return T::EndOfInput;
    switch (const char c = bytes[offset]) {
    case '[':
        return T::BeginArray;
    case '{':
        return T::BeginObject;
    case ']':
        return T::EndArray;
    case '}':
        return T::EndObject;
    case ':':
        return T::NameSeparator;
    case ',':
        return T::ValueSeparator;
    case '"':
        return T::String;
    default:
        if (c == '-' || (c >= '0' && c <= '9'))
            return T::Number;
        // Well-formed: a malformed sequence is found before.
        const std::string_view rest = bytes.substr(offset);
        character = *ramp::SingleCodePoint(rest.substr(0, ramp::Utf8SequenceLength(rest)));
        return T::Character;
    }
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The facts of RapidJSON's code for a fault at `offset`, with what the bytes there show.
TSyntax Syntax(rapidjson::ParseErrorCode code, std::string_view bytes, std::size_t offset) {
    using C = TSyntax::TContext;
    using P = TSyntax::TProblem;
    using T = TSyntax::TToken;
    TSyntax syntax;
    const auto unexpected = [&](C context, T expected) {
        syntax.Context = context;
        syntax.Problem = P::Unexpected;
        syntax.Found = Found(bytes, offset, syntax.Character);
        syntax.Expected = expected;
        return syntax;
    };
    const auto problem = [&](P kind) {
        syntax.Problem = kind;
        return syntax;
    };
    const char at = offset < bytes.size() ? bytes[offset] : '\0';
    switch (code) {
    case rapidjson::kParseErrorDocumentEmpty:
    case rapidjson::kParseErrorValueInvalid:
        // Where a value should begin; or after a minus sign or inside a word, where the reader
        // found that it does not go on as a value does.
        if (offset > 0 && bytes[offset - 1] == '-')
            return problem(P::InvalidNumber);
        if (IsAsciiLetter(at) || (offset > 0 && IsAsciiLetter(bytes[offset - 1])))
            return problem(P::InvalidLiteral);
        return unexpected(C::Value, T::Value);
    case rapidjson::kParseErrorObjectMissName:
        return unexpected(C::ObjectKey, T::String);
    case rapidjson::kParseErrorObjectMissColon:
        return unexpected(C::ObjectSeparator, T::NameSeparator);
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
        return unexpected(C::Object, T::ValueSeparatorOrEndObject);
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
        return unexpected(C::Array, T::ValueSeparatorOrEndArray);
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
        return problem(P::InvalidEscape);
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
        return problem(P::UnpairedSurrogate);
    case rapidjson::kParseErrorStringEscapeInvalid:
    case rapidjson::kParseErrorStringMissQuotationMark:
        // The reader takes a NUL byte for the end, and names a control character as a bad
        // escape: the byte there tells.
        if (offset == bytes.size())
            return problem(P::UnclosedString);
        if (at == '\\')
            return problem(P::InvalidEscape);
        syntax.Character = static_cast<unsigned char>(at);
        return problem(P::ControlCharacter);
    case rapidjson::kParseErrorNumberTooBig:
        return problem(P::NumberOverflow);
    case rapidjson::kParseErrorNumberMissFraction:
    case rapidjson::kParseErrorNumberMissExponent:
        return problem(P::InvalidNumber);
    default: // codes that the reader's options and these events rule out
        return syntax;
    }
}

// Gathers the parameters from the reader's events, in one of the two shapes a document may
// have: the parameters object itself, or a document whose first member is "parameters". The
// faults of a member (its key or value) are told once the parameters have ended, so that a
// file that is not JSON is told so first; those of the shape at once, as what follows may be
// an export of any length.
class TParameterEvents final
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TParameterEvents> {
public:
    explicit TParameterEvents(const TSourceStream& stream) : stream_(stream) {}

    // null, true, false and numbers.
    bool Default() { return Value(std::nullopt); }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view string(text, length);
        return WellFormed(string) ? Value(std::string(string)) : LoneSurrogate();
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view key(text, length);
        if (!WellFormed(key))
            return LoneSurrogate();
        if (depth_ == 2 && inParameters_)
            return Member(key);
        if (depth_ != 1)
            return true;
        switch (shape_) {
        case TShape::Unknown:
            if (key == kParametersMember) {
                shape_ = TShape::Output;
                return true;
            }
            shape_ = TShape::Parameters;
            return Member(key);
        case TShape::Parameters:
            if (key == kParametersMember)
                return Stop(Error(TKind::ParametersNotFirst));
            return Member(key);
        case TShape::Output:
            // The member after the parameters: an export's own ends the reading.
            if (key == kParametersMember)
                return Stop(Error(TKind::ParametersTwice));
            if (std::find(std::begin(kOutputMembers), std::end(kOutputMembers), key) ==
                std::end(kOutputMembers))
                return Stop(Error(TKind::AfterParameters, Shortened(key)));
            return Finish();
        }
        return true;
    }

    bool StartObject() {
        if (depth_ == 1 && shape_ == TShape::Output) {
            inParameters_ = true;
            ++depth_;
            return true;
        }
        return Open();
    }
    bool StartArray() {
        if (depth_ == 0)
            return Stop(Error(TKind::NotAnObject));
        if (depth_ == 1 && shape_ == TShape::Output)
            return Stop(Error(TKind::ParametersNotAnObject));
        // A ramp document from before documents recorded their parameters: its plateaus are
        // a list.
        if (depth_ == 1 && memberKey_ == "plateaus")
            return Stop(Error(TKind::NoParameters));
        return Open();
    }
    bool EndObject(rapidjson::SizeType) {
        --depth_;
        if (depth_ == 1 && inParameters_) {
            inParameters_ = false;
            return memberFault_ ? Stop(*memberFault_) : true;
        }
        if (depth_ == 0)
            return memberFault_ ? Stop(*memberFault_) : Finish();
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        --depth_;
        return true;
    }

    // What the events gave, once the reader has stopped: nothing when it stopped on its own.
    std::optional<TParameterFile> Result() {
        if (fault_)
            return Failed(*fault_);
        if (finished_)
            return TParameterFile{std::move(texts_), std::nullopt};
        return std::nullopt;
    }

private:
    enum class TShape { Unknown, Parameters, Output };

    bool Value(std::optional<std::string> text) {
        if (depth_ == 0)
            return Stop(Error(TKind::NotAnObject));
        if (depth_ == 1 && shape_ == TShape::Output)
            return Stop(Error(TKind::ParametersNotAnObject));
        if (!AtMembers() || !key_)
            return true;
        if (!text)
            return Defer(Error(TKind::NotAString, memberKey_));
        if (text->find('\0') != std::string::npos)
            return Defer(Error(TKind::NulCharacter, memberKey_));
        if (*key_ == kDecimalSeparatorKey && !ramp::UsableDecimalSeparator(*text))
            return Defer(Error(TKind::BadSeparator, memberKey_, Shortened(*text)));
        texts_.emplace_back(*key_, std::move(*text));
        return true;
    }

    // An object or a list: the document itself, or a value, which no parameter may be.
    bool Open() {
        if (depth_ > 0 && !Value(std::nullopt))
            return false;
        ++depth_;
        return true;
    }

    bool AtMembers() const { return depth_ == (inParameters_ ? 2 : 1); }

    bool Member(std::string_view key) {
        memberKey_ = Shortened(key);
        key_.reset();
        const std::span<const std::string_view> keys = ParameterKeys();
        const auto known = std::find(keys.begin(), keys.end(), key);
        if (known == keys.end())
            return Defer(Error(TKind::UnknownKey, memberKey_));
        if (std::any_of(texts_.begin(), texts_.end(),
                        [&](const auto& given) { return given.first == key; }))
            return Defer(Error(TKind::DuplicateKey, memberKey_));
        key_ = *known;
        return true;
    }

    bool LoneSurrogate() {
        TSyntax syntax;
        syntax.Problem = TSyntax::TProblem::UnpairedSurrogate;
        return Stop(
            SyntaxError(stream_, LoneSurrogateEscape(stream_.Bytes(), stream_.Tell()), syntax));
    }

    bool Defer(TParameterFileError error) {
        if (!memberFault_)
            memberFault_ = std::move(error);
        return true;
    }
    bool Stop(TParameterFileError error) {
        fault_ = std::move(error);
        return false;
    }
    bool Finish() {
        finished_ = true;
        return false;
    }

    const TSourceStream& stream_;
    int depth_ = 0;
    TShape shape_ = TShape::Unknown;
    bool inParameters_ = false;
    std::string memberKey_;               // the member's key, shortened
    std::optional<std::string_view> key_; // as ParameterKeys() holds it, when it is one
    std::vector<std::pair<std::string_view, std::string>> texts_;
    std::optional<TParameterFileError> memberFault_;
    std::optional<TParameterFileError> fault_;
    bool finished_ = false;
};

// Where the reader stopped on its own: a source that failed, the limit, or a fault of the
// text, which is UTF-8 first.
TParameterFileError StopFault(TSourceStream& stream, const rapidjson::Reader& reader) {
    if (stream.ReadError() != 0)
        return SystemError(stream.ReadError());
    if (stream.TooLarge())
        return Error(TKind::TooLarge);
    const std::size_t offset = reader.GetErrorOffset();
    stream.PullCharacter(offset);
    const std::string_view bytes = stream.Bytes();
    // What the reader has passed is well-formed; a malformed sequence that starts where it
    // stopped, or that it began to read just before, is what stopped it.
    for (std::size_t at = stream.TextStart(); at <= offset && at < bytes.size();) {
        const std::size_t length = ramp::Utf8SequenceLength(bytes.substr(at, 4));
        if (length == 0)
            return At(Error(TKind::NotUtf8), stream, at);
        at += length;
    }
    return SyntaxError(stream, offset, Syntax(reader.GetParseErrorCode(), bytes, offset));
}

} // namespace

std::span<const std::string_view> JsonOutputMembers() {
    return kOutputMembers;
}

TParameterFile ReadParameters(const TByteSource& source) {
    TSourceStream stream(source);
    stream.SkipByteOrderMark();
    TParameterEvents events(stream);
    rapidjson::Reader reader;
    reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag |
                 rapidjson::kParseValidateEncodingFlag>(stream, events);
    if (std::optional<TParameterFile> result = events.Result())
        return std::move(*result);
    return Failed(StopFault(stream, reader));
}

TParameterFile ParseParameterDocument(std::string_view bytes) {
    return ReadParameters([&bytes](std::span<char> buffer) {
        const std::size_t size = std::min(buffer.size(), bytes.size());
        std::copy_n(bytes.begin(), size, buffer.begin());
        bytes.remove_prefix(size);
        return TSourceRead{size, 0};
    });
}

TParameterFile ReadParameterFile(const std::string& path) {
    const int file = OpenForReading(path);
    if (file < 0)
        return Failed(SystemError(errno));
    TParameterFile parameters = ReadParameters([file](std::span<char> buffer) {
        ssize_t got;
        while ((got = ::read(file, buffer.data(), buffer.size())) < 0 && errno == EINTR) {
        }
        return got < 0 ? TSourceRead{0, errno} : TSourceRead{static_cast<std::size_t>(got), 0};
    });
    ::close(file);
    return parameters;
}

} // namespace formats
