/*
 * Turns the facts of a failed or refused parameter file into a message in the user's language.
 * FileRefusalText is the widest entry: it words a line break itself and hands a file error to
 * ParameterFileErrorText. That function chooses a text by the kind of error and fills in its
 * values, going through SystemReason for system errors and SyntaxText for malformed JSON.
 * SyntaxText in turn builds its sentence from the names of tokens, characters and contexts.
 */
#include "application/ParameterFileWording.h"

#include "formats/Utf8Text.h"
#include "ramp/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <optional>

namespace application {

namespace {

using TSyntax = formats::TJsonSyntax;

std::string Words(TText text, TLanguage language) {
    return std::string(Text(text, language));
}

std::string CodePoint(char32_t character) {
    char code[16];
    // At least four hexadecimal digits, more when needed: a line feed is "U+000A", while a
    // character beyond the first plane takes five or six. The longest result of a 32-bit value is
    // ten characters, so the buffer suffices.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return code;
}

// Several numbers share one text where the user can do the same about them. Those not listed get
// the general text, and the caller passes the number itself along with either.
TText SystemReason(int number) {
    switch (number) {
    case ENOENT:
        return TText::FileNotFound;
    case EACCES:
    case EPERM:
        return TText::FileNoPermission;
    case EISDIR:
        return TText::FileIsFolder;
    case ENOTDIR:
        return TText::FilePathNotFolder;
    case ENAMETOOLONG:
        return TText::FileNameTooLong;
    case ELOOP:
        return TText::FileLinkLoop;
    case EIO:
        return TText::FileIoError;
    case ENOMEM:
        return TText::FileNoMemory;
    case EMFILE:
    case ENFILE:
        return TText::FileTooManyOpen;
    case ENXIO:
    case ENODEV:
        return TText::FileNoDevice;
    }
    return TText::FileSystemError;
}

// A character as a box shows it: itself too when it shows as one.
std::string CharacterName(char32_t character, TLanguage language) {
    std::string text;
    ramp::AppendUtf8(text, character);
    // "A" is given with its code U+0041; a character that does not print is given by its code
    // alone, as it would leave a gap or disturb the line.
    return formats::IsPrintable(text)
               ? Format(Text(TText::JsonCharacter, language), {text, CodePoint(character)})
               : Format(Text(TText::JsonCharacterCode, language), {CodePoint(character)});
}

// `character` is used only for the Character token, so callers may pass 0 with the others.
std::string TokenName(TSyntax::TToken token, char32_t character, TLanguage language) {
    using T = TSyntax::TToken;
    // The quotation marks come from the wording, since they differ between languages.
    const auto quoted = [&](std::string_view mark) {
        return Format(Text(TText::JsonQuoted, language), {mark});
    };
    switch (token) {
    case T::String:
        return Words(TText::JsonString, language);
    case T::Number:
        return Words(TText::JsonNumber, language);
    case T::BeginArray:
        return quoted("[");
    case T::BeginObject:
        return quoted("{");
    case T::EndArray:
        return quoted("]");
    case T::EndObject:
        return quoted("}");
    case T::NameSeparator:
        return quoted(":");
    case T::ValueSeparator:
        return quoted(",");
    case T::ValueSeparatorOrEndObject:
        return Format(Text(TText::JsonOr, language), {",", "}"});
    case T::ValueSeparatorOrEndArray:
        return Format(Text(TText::JsonOr, language), {",", "]"});
    case T::EndOfInput:
        return Words(TText::JsonEndOfFile, language);
    case T::Value:
        return Words(TText::JsonValue, language);
    case T::Character:
        return CharacterName(character, language);
    // The switch has no default, so a compiler can warn when an enumerator is added and not
    // handled. None, like a value outside the enumeration, ends at the text below.
    case T::None:
        break;
    }
    return Words(TText::JsonUnrecognised, language);
}

// What the parser was reading; nothing when it was not inside anything.
std::optional<TText> ContextName(TSyntax::TContext context) {
    using C = TSyntax::TContext;
    switch (context) {
    case C::Value:
        return TText::JsonContextValue;
    case C::ObjectKey:
        return TText::JsonContextKey;
    case C::ObjectSeparator:
        return TText::JsonContextSeparator;
    case C::Object:
        return TText::JsonContextObject;
    case C::Array:
        return TText::JsonContextArray;
    case C::None:
        break;
    }
    return std::nullopt;
}

// What the parser met, worded from its facts.
std::string SyntaxText(const TSyntax& syntax, TLanguage language) {
    using P = TSyntax::TProblem;
    switch (syntax.Problem) {
    case P::Unexpected: {
        const std::string found = TokenName(syntax.Found, syntax.Character, language);
        // The character belongs to the token found, so 0 stands in for the expected one.
        const std::string expected = TokenName(syntax.Expected, 0, language);
        // The two texts differ in their number of values: three with a context, two without. Each
        // list must match the order its text expects.
        if (const std::optional<TText> context = ContextName(syntax.Context))
            return Format(Text(TText::JsonUnexpected, language),
                          {Text(*context, language), found, expected});
        return Format(Text(TText::JsonUnexpectedAnywhere, language), {found, expected});
    }
    case P::InvalidLiteral:
        return Words(TText::JsonInvalidLiteral, language);
    case P::InvalidNumber:
        return Words(TText::JsonInvalidNumber, language);
    case P::NumberOverflow:
        return Words(TText::JsonNumberOverflow, language);
    case P::UnclosedString:
        return Words(TText::JsonUnclosedString, language);
    case P::InvalidEscape:
        return Words(TText::JsonInvalidEscape, language);
    case P::UnpairedSurrogate:
        return Words(TText::JsonUnpairedSurrogate, language);
    case P::ControlCharacter:
        // The "U+" is cut off and only the digits are passed: a tab, U+0009, gives "0009".
        return Format(Text(TText::JsonControlCharacter, language),
                      {CodePoint(syntax.Character).substr(2)});
    case P::Other:
        break;
    }
    return Words(TText::JsonSyntaxError, language);
}

} // namespace

std::string ParameterFileErrorText(const formats::TParameterFileError& error, TLanguage language) {
    using TKind = formats::TParameterFileError::TKind;
    // A text of the file as a box shows it: no control character steers the box's layout.
    const std::string key = formats::Printable(error.Key);
    const auto with = [&](TText text, std::initializer_list<std::string_view> values) {
        return Format(Text(text, language), values);
    };
    switch (error.Kind) {
    case TKind::Unreadable: {
        // The number goes into the text as well, which still tells the errors apart where several
        // share one reason.
        const TText reason = SystemReason(error.SystemError);
        return with(reason, {std::to_string(error.SystemError)});
    }
    case TKind::TooLarge:
        // The limit in whole MiB; the integer division drops a remainder, so a limit that is no
        // multiple of 1 MiB would be shown too low.
        return with(TText::FileTooLarge,
                    {std::to_string(formats::kMaxParameterFileBytes / (1024 * 1024))});
    case TKind::NotUtf8:
        return with(TText::FileNotUtf8, {std::to_string(error.Line), std::to_string(error.Column)});
    case TKind::NotJson:
        // The place comes first, then the parser's finding as a text already worded in the same
        // language.
        return with(TText::FileNotJson, {std::to_string(error.Line), std::to_string(error.Column),
                                         SyntaxText(error.Syntax, language)});
    case TKind::NotAnObject:
        return Words(TText::FileNotAnObject, language);
    case TKind::ParametersNotAnObject:
        return Words(TText::FileParametersNotAnObject, language);
    case TKind::ParametersNotFirst:
        return Words(TText::FileParametersNotFirst, language);
    case TKind::ParametersTwice:
        return Words(TText::FileParametersTwice, language);
    case TKind::AfterParameters:
        return with(TText::FileAfterParameters, {key});
    case TKind::NoParameters:
        return Words(TText::FileNoParameters, language);
    case TKind::UnknownKey:
        return with(TText::FileUnknownKey, {key});
    case TKind::DuplicateKey:
        return with(TText::FileDuplicateKey, {key});
    case TKind::NotAString:
        return with(TText::FileNotAString, {key});
    case TKind::NulCharacter:
        return with(TText::FileNul, {key});
    case TKind::BadSeparator:
        // The refused separator is itself text from the file, so it is made printable just like a
        // key.
        return with(TText::FileBadSeparator, {formats::Printable(error.Value)});
    }
    // Reached only by a kind outside the enumeration; the message is then empty.
    return {};
}

std::string FileRefusalText(const TFileRefusal& refusal, TLanguage language) {
    // A refusal carries either a file error or the key whose text holds a line break, as
    // EntryTextsOf builds it. The key means something only when there is no error.
    if (refusal.Error)
        return ParameterFileErrorText(*refusal.Error, language);
    return Format(Text(TText::ParameterFileLineBreak, language), {refusal.LineBreakKey});
}

} // namespace application
