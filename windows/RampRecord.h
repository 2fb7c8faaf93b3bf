#pragma once

#include "ramp/RampSummary.h"
#include "ramp/RampTypes.h"

#include <optional>
#include <string>
#include <vector>

// One Calculate as far as the table got: what it read and what the table received. The curve
// window draws it and the exports recalculate from its texts and separator, so a file holds
// exactly what the command line prints for them.
struct TRampRecord {
    ramp::TRampParams Params;
    char32_t DecimalSeparator;
    ramp::TRampShape Shape;
    std::vector<ramp::TPlateau> Plateaus;
    // The fault that ended the ramp early.
    std::optional<ramp::ERampError> Fault;

    ramp::TRampSummary Summary() const;
};

// A Calculate that stopped before the table, which keeps the last ramp: what it read, and the
// fault that stopped it, as the calculation raised it.
struct TStoppedCalculate {
    ramp::TRampParams Params;
    char32_t DecimalSeparator;
    std::optional<ramp::ERampError> Fault;
};

// Whether two calculations read the same texts.
bool SameTexts(const ramp::TRampParams& a, const ramp::TRampParams& b);

// Whether two calculations computed the same ramp, whatever texts they read ("0.1" or "0.10",
// any macro name): the quantities the plateaus are computed from are equal, and so then are
// the plateaus.
bool SameRamp(const ramp::TRampShape& a, const ramp::TRampShape& b);
