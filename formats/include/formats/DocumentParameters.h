#pragma once

#include "formats/TableOptions.h"
#include "ramp/RampTypes.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// The inputs of a document besides the eight texts, keyed as the command-line options.
inline constexpr std::string_view kDecimalSeparatorKey = "decimal-separator";
inline constexpr std::string_view kTimerClockKey = "timer-clock";
inline constexpr std::string_view kPrescalerKey = "prescaler";
inline constexpr std::string_view kDecelTimeConstantKey = "decel-time-constant";
inline constexpr std::string_view kDecelPlateausKey = "decel-plateaus";

// Every key a parameter document may give, in the order documents record them: the eight
// texts, the decimal separator, the timer, the braking table.
std::span<const std::string_view> ParameterKeys();

// One input a document was made from.
struct TRecordedParameter {
    std::string_view Key;
    std::string Label; // in words, with its unit
    std::string Value; // as given, or as read for the prescaler
    bool AsGiven;      // the user's text, which the C comment quotes
    // False for a value that only follows another (the braking table's plateau count when it
    // is the acceleration's): a reader given it would pin what the other decides.
    bool Recorded;
};

// What made a document: the eight texts, the decimal separator, and the timer and braking
// options when there are any. Both the C comment and JSON's "parameters" list these.
std::vector<TRecordedParameter> RecordedParameters(const ramp::TRampParams& params,
                                                   char32_t decimalSeparator,
                                                   const TTableOptions& options);

// Appends the recorded parameters as a JSON object of strings, one member a line.
void AppendParametersObject(std::string& out, const std::vector<TRecordedParameter>& parameters);

// A parameter file: the JSON object that JSON documents hold as "parameters", alone.
std::string ParametersDocument(const ramp::TRampParams& params, char32_t decimalSeparator,
                               const TTableOptions& options = {});

} // namespace formats
