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
};

inline constexpr TRampParameter kRampParameters[] = {
    {"holding", "holding torque", "mNm", &TRampParams::HoldingTorque, "", true},
    {"detent", "detent torque", "mNm", &TRampParams::DetentTorque, "", true},
    {"step-angle", "step angle", "degrees", &TRampParams::StepAngle, "", true},
    {"frequency", "running frequency", "Hz", &TRampParams::RunningFrequency, "", true},
    {"time-constant", "time constant", "s", &TRampParams::TimeConstant, "", true},
    {"plateaus", "plateaus", "", &TRampParams::PlateauCount, "", false},
    {"microsteps", "microsteps", "", &TRampParams::MicrostepCount, "8", false},
    {"macro", "macro name", "", &TRampParams::MacroName, "QZM7315_MOTOR_SPEED", false},
};

// Parameters with every text at its initial value.
inline TRampParams InitialRampParams() {
    TRampParams params;
    for (const TRampParameter& parameter : kRampParameters)
        params.*parameter.Field = parameter.Initial;
    return params;
}

} // namespace ramp
