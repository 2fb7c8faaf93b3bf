#pragma once

#include "formats/Inputs.h"
#include "formats/TableOptions.h"
#include "ramp/RampTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// Every key a parameter document may give, in the order documents record them: the eight
// texts, then the options.
std::span<const std::string_view> ParameterKeys();

// One input a document was made from.
struct TRecordedParameter {
    std::string_view Key;
    std::string Label; // in words, with its unit
    std::string Value; // as given, or as read
    bool AsGiven;      // the user's text, which the C comment quotes
    bool Recorded;     // see TRecordedValue
};

// What made a document: the eight texts and every option given (the decimal separator always).
// Both the C comment and JSON's "parameters" list these.
std::vector<TRecordedParameter> RecordedParameters(const ramp::TRampParams& params,
                                                   char32_t decimalSeparator,
                                                   const TTableOptions& options);

// Appends the recorded parameters as a JSON object of strings, one member a line.
void AppendParametersObject(std::string& out, const std::vector<TRecordedParameter>& parameters);

// A parameter file: the JSON object that JSON documents hold as "parameters", alone.
std::string ParametersDocument(const ramp::TRampParams& params, char32_t decimalSeparator,
                               const TTableOptions& options = {});

} // namespace formats
