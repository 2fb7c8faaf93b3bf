#pragma once

// The arithmetic faults, each raised with the message the user is shown.

#include "ramp/RampTypes.h"

namespace ramp::checked {

using TFault = ERampError::TKind;

// `fault`: InvalidOperation, DivisionByZero or Overflow.
[[noreturn]] inline void Raise(TFault fault) {
    const char* message = fault == TFault::DivisionByZero ? "Floating point division by zero"
                          : fault == TFault::Overflow     ? "Floating point overflow"
                                                          : "Invalid floating point operation";
    throw ERampError(fault, message);
}

} // namespace ramp::checked
