/*
 * Words the failures that other modules report as kinds with a few fields, turning each into an
 * English phrase without the program's name or a line feed. In each public function the kind picks
 * the sentence and decides which fields are read. For a parameter file that is not JSON, the text
 * is built in layers: the position, then the problem, then the names of the tokens, character and
 * context involved. Nothing is kept between calls, so they may come in any order.
 */
#include "cli/Messages.h"

#include "cli/SystemErrorText.h"
#include "formats/DocumentParameters.h"
#include "formats/OutputFormats.h"
#include "formats/Utf8Text.h"
#include "ramp/Trim.h"
#include "ramp/Utf8.h"

#include <cstdio>

namespace cli {

namespace {

using TSyntax = formats::TJsonSyntax;

// At least four hexadecimal digits, more when needed: 9 gives U+0009 and 0x1F600 gives U+1F600.
// Even eight digits take 11 bytes with the prefix and the closing NUL, so the buffer suffices.
std::string CodePoint(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return code;
}

// A character as a message shows it: itself too when it shows as one.
std::string CharacterName(char32_t character) {
    // The letter A gives "character 'A' (U+0041)"; a character that IsPrintable refuses is shown
    // by its code alone, so it cannot disturb the message.
    std::string text;
    ramp::AppendUtf8(text, character);
    return formats::IsPrintable(text) ? "character '" + text + "' (" + CodePoint(character) + ")"
                                      : "character " + CodePoint(character);
}

// `character` matters only for the Character token; for the others it is ignored, so a caller may
// pass it whatever the token is.
std::string TokenName(TSyntax::TToken token, char32_t character) {
    using T = TSyntax::TToken;
    switch (token) {
    case T::String:
        return "a string";
    case T::Number:
        return "a number";
    case T::BeginArray:
        return "'['";
    case T::BeginObject:
        return "'{'";
    case T::EndArray:
        return "']'";
    case T::EndObject:
        return "'}'";
    case T::NameSeparator:
        return "':'";
    case T::ValueSeparator:
        return "','";
    case T::ValueSeparatorOrEndObject:
        return "',' or '}'";
    case T::ValueSeparatorOrEndArray:
        return "',' or ']'";
    case T::EndOfInput:
        return "the end of the file";
    case T::Value:
        return "a value";
    case T::Character:
        return CharacterName(character);
    case T::None:
        break;
    }
    // Keeps the sentence around it whole when the parser named no token.
    return "something";
}

// What was being read, after "while reading"; nothing for a value, which the expected token
// names.
std::string ContextName(TSyntax::TContext context) {
    using C = TSyntax::TContext;
    // Each phrase brings its own leading space and closing comma, so that SyntaxText can put it,
    // or nothing at all, between two parts of a sentence.
    switch (context) {
    case C::ObjectKey:
        return " while reading an object's key,";
    case C::ObjectSeparator:
        return " while reading an object's key and value,";
    case C::Object:
        return " while reading an object,";
    case C::Array:
        return " while reading a list,";
    case C::Value:
    case C::None:
        break;
    }
    return {};
}

// What the parser met, worded from its facts.
std::string SyntaxText(const TSyntax& syntax) {
    using P = TSyntax::TProblem;
    switch (syntax.Problem) {
    case P::Unexpected:
        // A comma met where a list needs a value reads "found ',' while reading a list, where a
        // value should be"; without a context it is "found ',' where a value should be".
        return "found " + TokenName(syntax.Found, syntax.Character) + ContextName(syntax.Context) +
               " where " + TokenName(syntax.Expected, syntax.Character) + " should be";
    case P::InvalidLiteral:
        return "a word other than true, false and null (a text needs double quotes)";
    case P::InvalidNumber:
        return "a number without its digits";
    case P::NumberOverflow:
        return "a number beyond a double's range";
    case P::UnclosedString:
        return "a string without its closing quote";
    case P::InvalidEscape:
        return "an invalid escape in a string";
    case P::UnpairedSurrogate:
        return "a \\u escape of half a surrogate pair";
    case P::ControlCharacter:
        return "control character " + CodePoint(syntax.Character) + " unescaped in a string";
    case P::Other:
        break;
    }
    return "a syntax error";
}

} // namespace

// Keys and values from the file go into the text as they stand, so the caller has to make the
// result printable, as ApplyParameterFile does before adding the file's name.
std::string ParameterFileText(const formats::TParameterFileError& error) {
    using TKind = formats::TParameterFileError::TKind;
    // Called only for the kinds that have a position, NotUtf8 and NotJson.
    const auto at = [&] {
        return "line " + std::to_string(error.Line) + ", column " + std::to_string(error.Column);
    };
    const auto list = [](std::span<const std::string_view> names) {
        std::string text;
        for (const std::string_view name : names)
            text.append(text.empty() ? "" : ", ").append(name);
        return text;
    };
    switch (error.Kind) {
    case TKind::Unreadable:
        return SystemErrorText(error.SystemError);
    case TKind::TooLarge:
        // Whole division, so the figure is exact only while the limit is a multiple of 1 MiB; 1.5
        // MiB would be shown as 1.
        return "its parameters do not end within its first " +
               std::to_string(formats::kMaxParameterFileBytes / (1024 * 1024)) + " MiB";
    case TKind::NotUtf8:
        return "not UTF-8 text at " + at();
    case TKind::NotJson:
        return "not JSON at " + at() + ": " + SyntaxText(error.Syntax);
    case TKind::NotAnObject:
        return "not a JSON object";
    case TKind::ParametersNotAnObject:
        return "\"parameters\" is not a JSON object";
    case TKind::ParametersNotFirst:
        return "\"parameters\" must be the first member, as in a JSON output";
    case TKind::ParametersTwice:
        return "\"parameters\" is given twice";
    case TKind::AfterParameters:
        // The permitted names come from the formats module, as the known keys do below, so the
        // message follows a change to either list.
        return "'" + error.Key + "' follows \"parameters\", where only a JSON output's own " +
               "members may (" + list(formats::JsonOutputMembers()) + ")";
    case TKind::NoParameters:
        return "a ramp document without \"parameters\"";
    case TKind::UnknownKey:
        return "unknown key '" + error.Key + "' (" + list(formats::ParameterKeys()) + ")";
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
    // The switch has no default, so a compiler that warns of unhandled enumerators points here
    // when a kind is added.
    return {};
}

// Why the texts given make no request, as the command line says it.
std::string RequestErrorText(const application::TRequestError& error) {
    using TKind = application::TRequestError::TKind;
    // Looked up before the kind is examined, so error.Key must name an input even for kinds whose
    // sentence uses neither its label nor what it accepts.
    const formats::TInput& input = *formats::FindInput(error.Key);
    switch (error.Kind) {
    case TKind::NotAccepted:
        // Origin is the file's name with a colon and a space for a text from a parameter file, so
        // it goes straight before the sentence. The text is made printable first and shortened
        // after, so the length limit applies to what is shown.
        return error.Origin + "the " + std::string(input.Label) + " must be " +
               std::string(input.Accepts) + ", not '" +
               formats::Shortened(formats::Printable(error.Text)) + "'";
    case TKind::Needs:
        return error.Origin + "--" + std::string(error.Key) + " needs --" +
               std::string(error.Needed);
    case TKind::ValueNeeds:
        // Shows the value without the blanks around it, which do not count when texts are read.
        return error.Origin + "--" + std::string(error.Key) + "=" +
               formats::Printable(ramp::TrimBlanks(error.Text)) + " needs --" +
               std::string(error.Needed);
    case TKind::NulCharacter:
        return error.Origin + "--" + std::string(error.Key) + " holds a NUL character";
    case TKind::MacroNotPrintable:
        return error.Origin + "the macro name must be UTF-8 text without control characters";
    case TKind::FormatNeedsTimer:
        // Has no origin: the format is an option of its own, not one of the keys a parameter file
        // may hold.
        return "the format " + std::string(error.Format) + " needs --timer-clock";
    case TKind::NeedsProfile:
        return error.Origin + "--" + std::string(error.Key) +
               " needs --profile=linear or --profile=s-curve: the exponential follows the "
               "model's acceleration";
    }
    return error.Origin;
}

// Expects at least one key. One gives "--a is blank or missing", three give "--a, --b and --c are
// blank or missing". The test for the first key comes before the test for the last, so a lone key
// gets no "and".
std::string IncompleteText(std::span<const std::string_view> missingKeys) {
    std::string options;
    for (std::size_t i = 0; i < missingKeys.size(); ++i)
        options.append(i == 0                        ? ""
                       : i + 1 == missingKeys.size() ? " and "
                                                     : ", ")
            .append("--")
            .append(missingKeys[i]);
    return "incomplete parameters: " + options +
           (missingKeys.size() == 1 ? " is blank or missing" : " are blank or missing");
}

std::string HintText(const application::TFaultHint& hint) {
    using TKind = application::TFaultHint::TKind;
    // Limit is read for the first kind only; the last two name the option through Key, so the
    // advice fits whichever input held the zero.
    switch (hint.Kind) {
    case TKind::FrequencyAtLimit:
        return formats::EnglishHint(hint.Limit);
    case TKind::NoStepAngle:
        return "a step angle of 0 gives no limit frequency: give the motor's step angle "
               "(--step-angle), such as 1.8";
    case TKind::NoTimeConstant:
        return "a time constant of 0 gives a ramp of no time: give --" + std::string(hint.Key) +
               " above 0";
    case TKind::NoPlateaus:
        return "a plateau count of 0 cuts the ramp into no plateaus: give --" +
               std::string(hint.Key) + " of 1 or more";
    }
    return {};
}

} // namespace cli
