#pragma once

#include "ramp/RampTypes.h"

#include <string>
#include <string_view>

namespace ramp {

// One of the eight texts of a calculation, as every front end names it.
struct TRampParameter {
    std::string_view Key;   // command-line option and document key
    std::string_view Label; // what it is, in words
    std::string_view Unit;  // empty for counts and names
    std::string TRampParams::*Field;
    std::string_view Initial; // the text an entry starts with; empty when it must be given
    bool Real;                // read as a real number, with the decimal separator
    // The quantity's symbol in formulas and comparisons, and its unit as it follows a value
    // there; empty for the macro name, which is no quantity.
    std::string_view Symbol;
    std::string_view UnitAfterValue;
};

inline constexpr TRampParameter kRampParameters[] = {
    {"holding", "holding torque", "mNm", &TRampParams::HoldingTorque, "", true, "H", " mNm"},
    {"detent", "detent torque", "mNm", &TRampParams::DetentTorque, "", true, "D", " mNm"},
    {"step-angle", "step angle", "degrees", &TRampParams::StepAngle, "", true, "θ", "°"},
    {"frequency", "running frequency", "Hz", &TRampParams::RunningFrequency, "", true, "F", " Hz"},
    {"time-constant", "time constant", "s", &TRampParams::TimeConstant, "", true, "T", " s"},
    {"plateaus", "plateaus", "", &TRampParams::PlateauCount, "", false, "N", ""},
    {"microsteps", "microsteps", "", &TRampParams::MicrostepCount, "8", false, "M", ""},
    {"macro", "macro name", "", &TRampParams::MacroName, "QZM7315_MOTOR_SPEED", false, "", ""},
};

// Parameters with every text at its initial value.
inline TRampParams InitialRampParams() {
    TRampParams params;
    for (const TRampParameter& parameter : kRampParameters)
        params.*parameter.Field = parameter.Initial;
    return params;
}

} // namespace ramp
