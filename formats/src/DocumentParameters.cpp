/*
 * Lists the input keys and collects the values a document records, in the order of the input
 * table, then writes them as a JSON object. RecordedParameters calls the Record function of each
 * input and leaves out those that return nothing. Entries whose Recorded is false stay in its
 * list, but AppendParametersObject skips them.
 */
#include "formats/DocumentParameters.h"

#include "formats/Utf8Text.h"

namespace formats {

namespace {

std::vector<std::string_view> MakeKeys() {
    std::vector<std::string_view> keys;
    for (const TInput& input : Inputs())
        keys.push_back(input.Key);
    return keys;
}

std::string Labelled(std::string_view label, std::string_view unit) {
    std::string text(label);
    if (!unit.empty())
        text.append(" (").append(unit).append(")");
    return text;
}

} // namespace

std::span<const std::string_view> ParameterKeys() {
    // Built on the first call and unchanged afterwards, so the returned span stays valid for the
    // rest of the program.
    static const std::vector<std::string_view> keys = MakeKeys();
    return keys;
}

std::vector<TRecordedParameter> RecordedParameters(const ramp::TRampParams& params,
                                                   char32_t decimalSeparator,
                                                   const TTableOptions& options) {
    std::vector<TRecordedParameter> recorded;
    const TDocumentInputs inputs{params, decimalSeparator, options};
    for (const TInput& input : Inputs())
        if (std::optional<TRecordedValue> value = input.Record(inputs))
            recorded.push_back({input.Key, Labelled(input.Label, input.Unit),
                                std::move(value->Value), value->AsGiven, value->Recorded});
    return recorded;
}

void AppendParametersObject(std::string& out, const std::vector<TRecordedParameter>& parameters) {
    out += '{';
    bool first = true;
    for (const TRecordedParameter& parameter : parameters) {
        if (!parameter.Recorded)
            continue;
        // A flag rather than an index decides on the comma, because skipped entries may come
        // first. With nothing recorded the result is "{", a line break and "}".
        out += first ? "\n\"" : ",\n\"";
        first = false;
        // The key goes out unescaped, unlike the value, so a key must not contain quotes,
        // backslashes or control characters.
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
