// The parameter-file reader takes any bytes: it gives texts of known keys, each once, as
// well-formed UTF-8 without NUL, with a usable decimal separator, or a fault with a message. It
// reads alike whatever the pieces a source gives the bytes in (the first byte chooses them).
// Where another JSON parser reads the whole document, the reader finds no fault in its text
// (but for a number's range, where RapidJSON stops short of a double's), and the texts it gives
// are the strings that parser finds in the parameters. The texts, written as a parameter file,
// read back the same.
#include "cli/Messages.h"
#include "formats/DocumentParameters.h"
#include "formats/Inputs.h"
#include "formats/ParameterFile.h"
#include "formats/Utf8Text.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using TTexts = std::vector<std::pair<std::string_view, std::string>>;
using TKind = formats::TParameterFileError::TKind;

bool WellFormed(std::string_view text) {
    for (std::size_t length; !text.empty(); text.remove_prefix(length))
        if ((length = ramp::Utf8SequenceLength(text)) == 0)
            return false;
    return true;
}

// The texts as a parameter file holds them.
std::string Written(const TTexts& texts) {
    std::string file = "{";
    for (const auto& [key, value] : texts) {
        file += file.size() == 1 ? "\"" : ",\"";
        file += key;
        file += "\":\"";
        formats::AppendJsonString(file, value);
        file += '"';
    }
    return file + "}";
}

bool SameFault(const formats::TParameterFileError& a, const formats::TParameterFileError& b) {
    const formats::TJsonSyntax &x = a.Syntax, &y = b.Syntax;
    return a.Kind == b.Kind && a.Key == b.Key && a.Value == b.Value && a.Line == b.Line &&
           a.Column == b.Column && a.SystemError == b.SystemError && x.Context == y.Context &&
           x.Problem == y.Problem && x.Found == y.Found && x.Expected == y.Expected &&
           x.Character == y.Character;
}

// The bytes in pieces of 1 to 16 bytes, their sizes drawn from `seed`.
formats::TParameterFile ReadInPieces(std::string_view bytes, std::uint32_t seed) {
    std::uint32_t state = seed * 2654435761u + 1;
    return formats::ReadParameters([&](std::span<char> buffer) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::size_t size =
            std::min({std::size_t{1} + state % 16, buffer.size(), bytes.size()});
        std::copy_n(bytes.begin(), size, buffer.begin());
        bytes.remove_prefix(size);
        return formats::TSourceRead{size, 0};
    });
}

// The parameters' strings as nlohmann's parser finds them in a document it reads whole (any
// other value as an empty text).
std::optional<std::vector<std::pair<std::string, std::string>>>
NlohmannTexts(std::string_view bytes) {
    using Json = nlohmann::ordered_json;
    Json document;
    try {
        document = Json::parse(bytes);
    } catch (const Json::exception&) {
        return std::nullopt;
    }
    const Json& parameters =
        document.is_object() && !document.empty() && document.begin().key() == "parameters"
            ? document.front()
            : document;
    std::vector<std::pair<std::string, std::string>> texts;
    if (parameters.is_object())
        for (const auto& [key, value] : parameters.items())
            texts.emplace_back(key, value.is_string() ? value.get<std::string>() : "");
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const formats::TParameterFile file = formats::ParseParameterDocument(bytes);
    const formats::TParameterFile pieces = ReadInPieces(bytes, data[0]);
    if (pieces.Texts != file.Texts || pieces.Error.has_value() != file.Error.has_value() ||
        (file.Error && !SameFault(*file.Error, *pieces.Error)))
        std::abort();
    const auto whole = NlohmannTexts(bytes);
    if (file.Error) {
        using P = formats::TJsonSyntax::TProblem;
        const formats::TJsonSyntax& syntax = file.Error->Syntax;
        const bool textFault =
            file.Error->Kind == TKind::NotJson || file.Error->Kind == TKind::NotUtf8;
        if (!file.Texts.empty() || cli::ParameterFileText(*file.Error).empty() ||
            (file.Error->Kind == TKind::NotJson && syntax.Problem == P::Other) ||
            (syntax.Problem == P::Unexpected &&
             (syntax.Found == formats::TJsonSyntax::TToken::None ||
              syntax.Expected == formats::TJsonSyntax::TToken::None)) ||
            (whole && textFault && syntax.Problem != P::NumberOverflow))
            std::abort();
        return 0;
    }
    if (whole) {
        // Every text where the other parser has it: of a document that is the parameters
        // alone, its members; of an output, those of its first.
        if (whole->size() != file.Texts.size() ||
            !std::equal(whole->begin(), whole->end(), file.Texts.begin(),
                        [](const auto& a, const auto& b) {
                            return a.first == b.first && a.second == b.second;
                        }))
            std::abort();
    }
    const auto keys = formats::ParameterKeys();
    for (std::size_t i = 0; i < file.Texts.size(); ++i) {
        const std::string_view key = file.Texts[i].first;
        const std::string& value = file.Texts[i].second;
        if (std::find(keys.begin(), keys.end(), key) == keys.end() ||
            std::any_of(file.Texts.begin(), file.Texts.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const auto& earlier) { return earlier.first == key; }) ||
            value.find('\0') != std::string::npos || !WellFormed(value) ||
            (key == formats::kDecimalSeparatorKey && !ramp::UsableDecimalSeparator(value)))
            std::abort();
    }
    if (formats::ParseParameterDocument(Written(file.Texts)).Texts != file.Texts)
        std::abort();
    return 0;
}
