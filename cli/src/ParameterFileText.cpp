/*
 * Words a parameter-file error for the user. The error arrives as a kind plus facts, and the
 * switch picks one phrase and fills in the key, value or position that goes with that kind. An
 * errno goes on to SystemErrorText. The results are fragments, without the file's name or a
 * closing full stop.
 */
#include "cli/ParameterFileText.h"

#include "cli/SystemErrorText.h"
#include "formats/DocumentParameters.h"

namespace cli {

std::string ParameterFileText(const formats::TParameterFileError& error) {
    using TKind = formats::TParameterFileError::TKind;
    const auto at = [&] {
        return "line " + std::to_string(error.Line) + ", column " + std::to_string(error.Column);
    };
    switch (error.Kind) {
    case TKind::Unreadable:
        return SystemErrorText(error.SystemError);
    case TKind::TooLarge:
        // 4 * 1024 * 1024 bytes print as 4 MiB. The integer division would drop the fraction of a
        // limit that is not a whole number of MiB.
        return "its parameters do not end within its first " +
               std::to_string(formats::kMaxParameterFileBytes / (1024 * 1024)) + " MiB";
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
        // The first key finds the list empty and gets no separator, so keys a and b give "a, b".
        for (const std::string_view key : formats::ParameterKeys())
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

} // namespace cli
