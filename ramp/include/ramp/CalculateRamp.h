#pragma once

#include "ramp/RampProfile.h"
#include "ramp/RampTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ramp {

// Computes the acceleration ramp of `profile`, by default the exponential f(t) = X (1 - e^(-t/T))
// from standstill, cut into N plateaus, and hands it to `sink`, reading real texts with
// `decimalSeparator`. Returns false, touching nothing, when one of the seven numeric texts is
// blank; true once every plateau is delivered. Conversion and arithmetic faults, and a start
// speed or an acceleration out of its range, raise ERampError at the step where they occur;
// calls already made on the sink stand.
//
// A linear or S-curve ramp is held to the model: the sink hears of the first plateau that asks
// more acceleration than the model gives there, if one does. Where the check cannot tell (a
// slice time or a time constant of 0, which its divisions could not take), it tells nothing.
// A linear ramp at the model's acceleration at F (no acceleration given) keeps within the model
// in exact arithmetic, as (X - v) / T ≥ (X - F) / T for v ≤ F; computed, the rounding of a to a
// double and of the speeds can still make a step exceed it, by less than
// (10 N F / (F - S) + 4 F / (X - F) + 2^12) 2^-64 of the model's acceleration, which happens
// with many plateaus and F far below X, where the margin (F - v) / (X - F) is as thin.
bool CalculateRamp(const TRampParams& params, TRampSink& sink, char32_t decimalSeparator = U'.',
                   const TProfileTexts& profile = {});

// A ramp computed up to its slice time, whose plateaus are then computed one at a time and in
// any order: plateau i depends on i alone. CalculateRamp is this, delivered from 1 to N.
class TPreparedRamp {
public:
    // Nothing when one of the seven numeric texts is blank; ERampError on a fault before the
    // table. Keeps copies of the texts it needs, so `params` and `profile` may go.
    static std::optional<TPreparedRamp> Prepare(const TRampParams& params,
                                                char32_t decimalSeparator = U'.',
                                                const TProfileTexts& profile = {});

    const TRampShape& Shape() const { return shape_; }
    const std::string& MacroName() const { return macroName_; } // trimmed, as the lines hold it
    // Plateau `index` (1 to N), or ERampError for the fault that would stop the ramp there.
    TPlateau Plateau(std::int32_t index) const;
    // Whether plateau `index` (1 to N) asks more acceleration than the model gives: the excess
    // CalculateRamp tells before delivering it, were it the first. Nothing when it keeps within
    // the model, the check cannot tell, or the plateau faults.
    std::optional<TAccelerationExcess> AccelerationExcess(std::int32_t index) const;

private:
    TPreparedRamp(const TRampShape& shape, std::string_view microstepText,
                  std::string_view macroName)
        : shape_(shape), microstepText_(microstepText), macroName_(macroName) {}

    TRampShape shape_;
    std::string microstepText_; // trimmed; read at every plateau when it does not read as M
    std::string macroName_;
};

// The limit frequency X = D H / θ exactly as CalculateRamp computes it, when the seven numeric
// texts are filled in and those of X read and compute without a fault; to tell a user how
// far the running frequency may go.
std::optional<double> LimitFrequency(const TRampParams& params, char32_t decimalSeparator = U'.');

// A real text, blanks around it ignored, read as the calculation reads its entries and stored
// as a double; nothing when it does not read or is too large for a double.
std::optional<double> ReadRealText(std::string_view text, char32_t decimalSeparator = U'.');

} // namespace ramp
