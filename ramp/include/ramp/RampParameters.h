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
};

inline constexpr TRampParameter kRampParameters[] = {
    {"holding", "holding torque", "mNm", &TRampParams::HoldingTorque, ""},
    {"detent", "detent torque", "mNm", &TRampParams::DetentTorque, ""},
    {"step-angle", "step angle", "degrees", &TRampParams::StepAngle, ""},
    {"frequency", "running frequency", "Hz", &TRampParams::RunningFrequency, ""},
    {"time-constant", "time constant", "s", &TRampParams::TimeConstant, ""},
    {"plateaus", "plateaus", "", &TRampParams::PlateauCount, ""},
    {"microsteps", "microsteps", "", &TRampParams::MicrostepCount, "8"},
    {"macro", "macro name", "", &TRampParams::MacroName, "QZM7315_MOTOR_SPEED"},
};

// Parameters with every text at its initial value.
inline TRampParams InitialRampParams() {
    TRampParams params;
    for (const TRampParameter& parameter : kRampParameters)
        params.*parameter.Field = parameter.Initial;
    return params;
}

} // namespace ramp
