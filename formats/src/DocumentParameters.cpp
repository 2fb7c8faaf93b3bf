#include "formats/DocumentParameters.h"

#include "formats/Utf8Text.h"
#include "ramp/RampParameters.h"
#include "ramp/Utf8.h"

#include <array>

namespace formats {

namespace {

constexpr std::size_t kTextCount = std::size(ramp::kRampParameters);

constexpr std::array<std::string_view, kTextCount + 5> MakeKeys() {
    std::array<std::string_view, kTextCount + 5> keys{};
    for (std::size_t i = 0; i < kTextCount; ++i)
        keys[i] = ramp::kRampParameters[i].Key;
    keys[kTextCount] = kDecimalSeparatorKey;
    keys[kTextCount + 1] = kTimerClockKey;
    keys[kTextCount + 2] = kPrescalerKey;
    keys[kTextCount + 3] = kDecelTimeConstantKey;
    keys[kTextCount + 4] = kDecelPlateausKey;
    return keys;
}

constexpr std::array kKeys = MakeKeys();

std::string Labelled(std::string_view label, std::string_view unit) {
    std::string text(label);
    if (!unit.empty())
        text.append(" (").append(unit).append(")");
    return text;
}

} // namespace

std::span<const std::string_view> ParameterKeys() {
    return kKeys;
}

std::vector<TRecordedParameter> RecordedParameters(const ramp::TRampParams& params,
                                                   char32_t decimalSeparator,
                                                   const TTableOptions& options) {
    std::vector<TRecordedParameter> recorded;
    for (const ramp::TRampParameter& parameter : ramp::kRampParameters)
        recorded.push_back({parameter.Key, Labelled(parameter.Label, parameter.Unit),
                            params.*parameter.Field, true, true});
    std::string separator;
    ramp::AppendUtf8(separator, decimalSeparator);
    recorded.push_back({kDecimalSeparatorKey, "decimal separator", separator, true, true});
    if (options.Timer) {
        recorded.push_back(
            {kTimerClockKey, Labelled("timer clock", "Hz"), options.Timer->ClockText, true, true});
        recorded.push_back(
            {kPrescalerKey, "prescaler", std::to_string(options.Timer->Prescaler), false, true});
    }
    if (options.HasDeceleration()) {
        recorded.push_back({kDecelTimeConstantKey, Labelled("deceleration time constant", "s"),
                            *options.DecelTimeConstant, true, true});
        recorded.push_back({kDecelPlateausKey, "deceleration plateaus",
                            options.DecelPlateaus.value_or(params.PlateauCount), true,
                            options.DecelPlateaus.has_value()});
    }
    return recorded;
}

void AppendParametersObject(std::string& out, const std::vector<TRecordedParameter>& parameters) {
    out += '{';
    bool first = true;
    for (const TRecordedParameter& parameter : parameters) {
        if (!parameter.Recorded)
            continue;
        out += first ? "\n\"" : ",\n\"";
        first = false;
        out += parameter.Key;
        out += "\":\"";
        AppendJsonString(out, parameter.Value);
        out += '"';
    }
    out += "\n}";
}

std::string ParametersDocument(const ramp::TRampParams& params, char32_t decimalSeparator,
                               const TTableOptions& options) {
    std::string document;
    AppendParametersObject(document, RecordedParameters(params, decimalSeparator, options));
    document += '\n';
    return document;
}

} // namespace formats
