#pragma once

// The arithmetic faults, raised where they occur.

#include "ramp/RampTypes.h"

namespace ramp::checked {

using TFault = ERampError::TKind;

// `fault`: InvalidOperation, DivisionByZero or Overflow.
[[noreturn]] inline void Raise(TFault fault) {
    throw ERampError(fault);
}

} // namespace ramp::checked
