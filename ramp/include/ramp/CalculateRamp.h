#pragma once

#include "ramp/RampTypes.h"

namespace ramp {

// Computes the exponential acceleration ramp f(t) = X (1 - e^(-t/T)) cut into N plateaus and
// hands it to `sink`, reading real texts with `decimalSeparator`. Returns false, touching
// nothing, when one of the seven numeric texts is blank; true once every plateau is
// delivered. Conversion and arithmetic faults raise ERampError at the step where they occur;
// calls already made on the sink stand.
bool CalculateRamp(const TRampParams& params, TRampSink& sink, char32_t decimalSeparator = U'.');

} // namespace ramp
