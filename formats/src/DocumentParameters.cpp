/*
 * Lists the inputs a document was made from, ramp parameters first and options after them, and
 * writes that list as a JSON object. RecordedParameters gathers the keys, labels and values,
 * AppendParametersObject turns them into text, and ParametersDocument joins both steps into a text
 * of its own. ParameterKeys gives the keys in the same order, including those of options that have
 * nothing to record.
 */
#include "formats/DocumentParameters.h"

#include "formats/Utf8Text.h"
#include "ramp/RampParameters.h"

namespace formats {

namespace {

std::vector<std::string_view> MakeKeys() {
    std::vector<std::string_view> keys;
    for (const ramp::TRampParameter& parameter : ramp::kRampParameters)
        keys.push_back(parameter.Key);
    for (const TDocumentOption& option : DocumentOptions())
        keys.push_back(option.Key);
    return keys;
}

// "timer clock" with unit "Hz" gives "timer clock (Hz)"; an empty unit leaves the label bare.
std::string Labelled(std::string_view label, std::string_view unit) {
    std::string text(label);
    if (!unit.empty())
        text.append(" (").append(unit).append(")");
    return text;
}

} // namespace

std::span<const std::string_view> ParameterKeys() {
    // Built on the first call and never changed afterwards, so the returned span stays valid.
    static const std::vector<std::string_view> keys = MakeKeys();
    return keys;
}

std::vector<TRecordedParameter> RecordedParameters(const ramp::TRampParams& params,
                                                   char32_t decimalSeparator,
                                                   const TTableOptions& options) {
    std::vector<TRecordedParameter> recorded;
    for (const ramp::TRampParameter& parameter : ramp::kRampParameters)
        recorded.push_back({parameter.Key, Labelled(parameter.Label, parameter.Unit),
                            params.*parameter.Field, true, true});
    const TDocumentInputs inputs{params, decimalSeparator, options};
    for (const TDocumentOption& option : DocumentOptions())
        if (std::optional<TRecordedValue> value = option.Record(inputs); value && option.Changes)
            recorded.push_back({option.Key, Labelled(option.Label, option.Unit),
                                std::move(value->Value), value->AsGiven, value->Recorded});
    return recorded;
}

void AppendParametersObject(std::string& out, const std::vector<TRecordedParameter>& parameters) {
    out += '{';
    bool first = true;
    for (const TRecordedParameter& parameter : parameters) {
        // Entries without Recorded still reach the C comment, which lists them all.
        if (!parameter.Recorded)
            continue;
        // The comma goes before an entry, not after it, so skipped entries at either end leave no
        // stray one.
        out += first ? "\n\"" : ",\n\"";
        first = false;
        // Keys go out unescaped, so they must not hold quotes or backslashes; values may.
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
