#include "cli/Messages.h"

#include "formats/DocumentParameters.h"
#include "formats/OutputFormats.h"
#include "formats/Utf8Text.h"

namespace cli {

std::string ParameterFileText(const formats::TParameterFileError& error) {
    using TKind = formats::TParameterFileError::TKind;
    const auto at = [&] {
        return "line " + std::to_string(error.Line) + ", column " + std::to_string(error.Column);
    };
    switch (error.Kind) {
    case TKind::Unreadable:
        return error.Reason;
    case TKind::TooLarge:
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

// Why the texts given make no request, as the command line says it.
std::string RequestErrorText(const application::TRequestError& error) {
    using TKind = application::TRequestError::TKind;
    const formats::TInput& input = *formats::FindInput(error.Key);
    switch (error.Kind) {
    case TKind::NotAccepted:
        return error.Origin + "the " + std::string(input.Label) + " must be " +
               std::string(input.Accepts) + ", not '" +
               formats::Shortened(formats::Printable(error.Text)) + "'";
    case TKind::Needs:
        return error.Origin + "--" + std::string(error.Key) + " needs --" +
               std::string(error.Needed);
    case TKind::NulCharacter:
        return error.Origin + "--" + std::string(error.Key) + " holds a NUL character";
    case TKind::MacroNotPrintable:
        return error.Origin + "the macro name must be UTF-8 text without control characters";
    case TKind::FormatNeedsTimer:
        return "the format " + std::string(error.Format) + " needs --timer-clock";
    }
    return error.Origin;
}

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
