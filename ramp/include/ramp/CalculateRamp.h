#pragma once

#include "ramp/RampTypes.h"

#include <optional>
#include <string_view>

namespace ramp {

// Computes the exponential acceleration ramp f(t) = X (1 - e^(-t/T)) cut into N plateaus and
// hands it to `sink`, reading real texts with `decimalSeparator`. Returns false, touching
// nothing, when one of the seven numeric texts is blank; true once every plateau is
// delivered. Conversion and arithmetic faults raise ERampError at the step where they occur;
// calls already made on the sink stand.
bool CalculateRamp(const TRampParams& params, TRampSink& sink, char32_t decimalSeparator = U'.');

// The limit frequency X = D H / θ exactly as CalculateRamp computes it, when the seven numeric
// texts are filled in and those of X read and compute without a fault; to tell a user how
// far the running frequency may go.
std::optional<double> LimitFrequency(const TRampParams& params, char32_t decimalSeparator = U'.');

// A real text read as the calculation reads its entries, and stored as a double; ERampError
// when it does not read or is too large for a double.
double ReadRealText(std::string_view text, char32_t decimalSeparator = U'.');

} // namespace ramp
