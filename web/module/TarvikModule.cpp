// The engine as the page calls it: tarvik-ramp's own arguments in, its document out in pieces,
// and the parameter-file reader. Every answer is a JSON object in UTF-8, valid until the next
// call; see web/module/README.md.
#include "cli/CliOptions.h"
#include "formats/DocumentParameters.h"
#include "formats/OutputFormats.h"
#include "formats/ParameterFile.h"
#include "formats/Utf8Text.h"
#include "ramp/CalculateRamp.h"

#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The document's bytes go to the host's Module.onOutput(pointer, size) as they are written.
EM_JS(void, HostOutput, (const char* bytes, std::size_t size), { Module.onOutput(bytes, size); });

std::string answer;

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    formats::AppendJsonString(out, text);
    out += '"';
}

// NUL-separated arguments, as a command line gives them after the program's name.
cli::CliOptions ParseArguments(const char* arguments, std::size_t size) {
    std::vector<std::string> texts{"tarvik-ramp"};
    std::string_view rest(arguments, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        texts.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    return cli::ParseCommandLine(static_cast<int>(texts.size()), argv.data(), U'.');
}

std::string_view OutcomeName(formats::TDocumentResult::TOutcome outcome) {
    switch (outcome) {
    case formats::TDocumentResult::TOutcome::Delivered:
        return "delivered";
    case formats::TDocumentResult::TOutcome::Fault:
        return "fault";
    case formats::TDocumentResult::TOutcome::Incomplete:
        return "incomplete";
    }
    return "fault";
}

std::string_view ErrorKindName(formats::TParameterFileError::TKind kind) {
    using TKind = formats::TParameterFileError::TKind;
    switch (kind) {
    case TKind::Unreadable:
        return "Unreadable";
    case TKind::TooLarge:
        return "TooLarge";
    case TKind::NotUtf8:
        return "NotUtf8";
    case TKind::NotJson:
        return "NotJson";
    case TKind::NotAnObject:
        return "NotAnObject";
    case TKind::ParametersNotAnObject:
        return "ParametersNotAnObject";
    case TKind::ParametersNotFirst:
        return "ParametersNotFirst";
    case TKind::ParametersTwice:
        return "ParametersTwice";
    case TKind::AfterParameters:
        return "AfterParameters";
    case TKind::NoParameters:
        return "NoParameters";
    case TKind::UnknownKey:
        return "UnknownKey";
    case TKind::DuplicateKey:
        return "DuplicateKey";
    case TKind::NotAString:
        return "NotAString";
    case TKind::NulCharacter:
        return "NulCharacter";
    case TKind::BadSeparator:
        return "BadSeparator";
    }
    return "Unreadable";
}

void AppendReal(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char digits[32];
    out.append(digits,
               static_cast<std::size_t>(std::snprintf(digits, sizeof digits, "%.17g", value)));
}

std::string_view WarningKindName(formats::TRampWarning::TKind kind) {
    using TKind = formats::TRampWarning::TKind;
    switch (kind) {
    case TKind::Wrapped:
        return "Wrapped";
    case TKind::Negative:
        return "Negative";
    case TKind::ZeroSteps:
        return "ZeroSteps";
    case TKind::NoTicks:
        return "NoTicks";
    case TKind::ZeroTicks:
        return "ZeroTicks";
    case TKind::NoPlateaus:
        return "NoPlateaus";
    case TKind::BelowTarget:
        return "BelowTarget";
    case TKind::TooWide:
        return "TooWide";
    case TKind::MoreTooWide:
        return "MoreTooWide";
    }
    return "Wrapped";
}

std::string_view FieldName(formats::TRampWarning::TField field) {
    switch (field) {
    case formats::TRampWarning::TField::Speed:
        return "speed";
    case formats::TRampWarning::TField::StepCount:
        return "stepCount";
    case formats::TRampWarning::TField::Ticks:
        return "ticks";
    }
    return "speed";
}

// A warning's facts, for the page to word as the window does.
void AppendWarning(std::string& out, const formats::TRampWarning& warning) {
    out += "{\"kind\":\"";
    out += WarningKindName(warning.Kind);
    out += "\",\"deceleration\":";
    out += warning.Table == formats::TTable::Deceleration ? "true" : "false";
    out += ",\"plateau\":" + std::to_string(warning.Plateau);
    out += ",\"count\":" + std::to_string(warning.Count);
    out += ",\"lastSpeed\":" + std::to_string(warning.LastSpeed);
    out += ",\"target\":";
    AppendReal(out, warning.Target);
    out += ",\"field\":\"";
    out += FieldName(warning.Field);
    out += "\",\"value\":" + std::to_string(warning.Value);
    out += ",\"width\":" + std::to_string(warning.Width);
    out += '}';
}

std::string_view ProblemName(formats::TJsonSyntax::TProblem problem) {
    using P = formats::TJsonSyntax::TProblem;
    switch (problem) {
    case P::Unexpected:
        return "Unexpected";
    case P::InvalidLiteral:
        return "InvalidLiteral";
    case P::InvalidNumber:
        return "InvalidNumber";
    case P::NumberOverflow:
        return "NumberOverflow";
    case P::UnclosedString:
        return "UnclosedString";
    case P::InvalidEscape:
        return "InvalidEscape";
    case P::UnpairedSurrogate:
        return "UnpairedSurrogate";
    case P::ControlCharacter:
        return "ControlCharacter";
    case P::Other:
        break;
    }
    return "Other";
}

std::string_view ContextName(formats::TJsonSyntax::TContext context) {
    using C = formats::TJsonSyntax::TContext;
    switch (context) {
    case C::Value:
        return "Value";
    case C::ObjectKey:
        return "ObjectKey";
    case C::ObjectSeparator:
        return "ObjectSeparator";
    case C::Object:
        return "Object";
    case C::Array:
        return "Array";
    case C::None:
        break;
    }
    return "None";
}

std::string_view TokenName(formats::TJsonSyntax::TToken token) {
    using T = formats::TJsonSyntax::TToken;
    switch (token) {
    case T::String:
        return "String";
    case T::Number:
        return "Number";
    case T::BeginArray:
        return "BeginArray";
    case T::BeginObject:
        return "BeginObject";
    case T::EndArray:
        return "EndArray";
    case T::EndObject:
        return "EndObject";
    case T::NameSeparator:
        return "NameSeparator";
    case T::ValueSeparator:
        return "ValueSeparator";
    case T::ValueSeparatorOrEndObject:
        return "ValueSeparatorOrEndObject";
    case T::ValueSeparatorOrEndArray:
        return "ValueSeparatorOrEndArray";
    case T::EndOfInput:
        return "EndOfInput";
    case T::Value:
        return "Value";
    case T::Character:
        return "Character";
    case T::None:
        break;
    }
    return "None";
}

// A syntax fault's facts: {"problem", "context", "found", "expected", "character"}.
void AppendSyntax(std::string& out, const formats::TJsonSyntax& syntax) {
    out += "{\"problem\":\"";
    out += ProblemName(syntax.Problem);
    out += "\",\"context\":\"";
    out += ContextName(syntax.Context);
    out += "\",\"found\":\"";
    out += TokenName(syntax.Found);
    out += "\",\"expected\":\"";
    out += TokenName(syntax.Expected);
    out += "\",\"character\":" + std::to_string(static_cast<unsigned>(syntax.Character)) + '}';
}

const char* UsageAnswer(const cli::UsageError& error) {
    answer = "{\"outcome\":\"usage\",\"message\":";
    AppendString(answer, error.what());
    answer += '}';
    return answer.c_str();
}

} // namespace

extern "C" {

// Runs tarvik-ramp with `arguments` (NUL-separated, `size` bytes): the document goes to
// Module.onOutput, and the answer is {"outcome":"delivered"|"fault"|"incomplete"|"usage",
// "message":..., "warnings":[{facts}...], "frequencyLimit":...}.
EMSCRIPTEN_KEEPALIVE const char* tarvik_run(const char* arguments, std::size_t size) {
    try {
        const cli::CliOptions options = ParseArguments(arguments, size);
        const formats::TDocumentResult result = formats::WriteRampDocument(
            *options.format, options.request.Params, options.request.DecimalSeparator, options.request.Table,
            [](std::string_view bytes) { HostOutput(bytes.data(), bytes.size()); });
        answer = "{\"outcome\":\"";
        answer += OutcomeName(result.Outcome);
        answer += "\",\"message\":";
        AppendString(answer, result.Message);
        answer += ",\"warnings\":[";
        for (std::size_t i = 0; i < result.Warnings.size(); ++i) {
            if (i > 0)
                answer += ',';
            AppendWarning(answer, result.Warnings[i]);
        }
        answer += "],\"frequencyLimit\":";
        if (result.FrequencyLimit)
            AppendReal(answer, *result.FrequencyLimit);
        else
            answer += "null";
        answer += '}';
    } catch (const cli::UsageError& error) {
        return UsageAnswer(error);
    }
    return answer.c_str();
}

// The quantities of the ramp of `arguments` before its plateaus: {"shape": {"limitFrequency",
// "rampTime", "sliceTime", "timeConstant", "runningFrequency", "plateaus", "microsteps"}}, the
// figures as the calculation stores them (null where not finite or not read); {"shape": null}
// when a text is blank or the ramp faults before its table, which tarvik_run then reports.
EMSCRIPTEN_KEEPALIVE const char* tarvik_shape(const char* arguments, std::size_t size) {
    try {
        const cli::CliOptions options = ParseArguments(arguments, size);
        const std::optional<ramp::TPreparedRamp> prepared =
            ramp::TPreparedRamp::Prepare(options.request.Params, options.request.DecimalSeparator);
        if (!prepared) {
            answer = "{\"shape\":null}";
            return answer.c_str();
        }
        const ramp::TRampShape& shape = prepared->Shape();
        answer = "{\"shape\":{\"limitFrequency\":";
        AppendReal(answer, shape.LimitFrequency);
        answer += ",\"rampTime\":";
        AppendReal(answer, shape.RampTime);
        answer += ",\"sliceTime\":";
        AppendReal(answer, shape.SliceTime);
        answer += ",\"timeConstant\":";
        AppendReal(answer, shape.TimeConstant);
        answer += ",\"runningFrequency\":";
        AppendReal(answer, shape.RunningFrequency);
        answer += ",\"plateaus\":" + std::to_string(shape.PlateauCount);
        answer += ",\"microsteps\":";
        answer += shape.Microsteps ? std::to_string(*shape.Microsteps) : "null";
        answer += "}}";
    } catch (const cli::UsageError& error) {
        return UsageAnswer(error);
    } catch (const ramp::ERampError&) {
        answer = "{\"shape\":null}";
    }
    return answer.c_str();
}

// The parameter file of `arguments` (as tarvik_run takes them): {"document": "..."} or a usage
// fault as tarvik_run gives it.
EMSCRIPTEN_KEEPALIVE const char* tarvik_parameters(const char* arguments, std::size_t size) {
    try {
        const cli::CliOptions options = ParseArguments(arguments, size);
        answer = "{\"document\":";
        AppendString(answer, formats::ParametersDocument(options.request.Params, options.request.DecimalSeparator,
                                                         options.request.Table));
        answer += '}';
    } catch (const cli::UsageError& error) {
        return UsageAnswer(error);
    }
    return answer.c_str();
}

// Reads a parameter file: {"texts":[[key, value], ...]} in the file's order, or {"error":
// {"kind":..., "key":..., "value":..., "line":..., "column":..., "syntax":{...}}}.
EMSCRIPTEN_KEEPALIVE const char* tarvik_read_parameters(const char* bytes, std::size_t size) {
    const formats::TParameterFile file =
        formats::ParseParameterDocument(std::string_view(bytes, size));
    if (file.Error) {
        const formats::TParameterFileError& error = *file.Error;
        answer = "{\"error\":{\"kind\":\"";
        answer += ErrorKindName(error.Kind);
        answer += "\",\"key\":";
        AppendString(answer, error.Key);
        answer += ",\"value\":";
        AppendString(answer, error.Value);
        answer += ",\"line\":" + std::to_string(error.Line);
        answer += ",\"column\":" + std::to_string(error.Column);
        answer += ",\"syntax\":";
        AppendSyntax(answer, error.Syntax);
        answer += "}}";
        return answer.c_str();
    }
    answer = "{\"texts\":[";
    for (std::size_t i = 0; i < file.Texts.size(); ++i) {
        answer += i > 0 ? ",[" : "[";
        AppendString(answer, file.Texts[i].first);
        answer += ',';
        AppendString(answer, file.Texts[i].second);
        answer += ']';
    }
    answer += "]}";
    return answer.c_str();
}

} // extern "C"
