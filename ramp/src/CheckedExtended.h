#pragma once

// Extended-precision arithmetic in which every operation checks its own operands and result,
// so the first invalid operation, division by zero or overflow raises ERampError exactly where
// it happens, whatever the optimiser does with the floating-point status flags. Operands are
// always finite: every value entering a calculation comes through one of these checks.
//
// Two implementations give the same results to the last bit: the x87 80-bit long double where
// the processor has it, and MPFR at the same precision and exponent range everywhere else. Only
// exp and ln may differ, by an ulp: MPFR rounds them correctly, glibc's x87 expl and logl not
// always.
// Both offer Extended (built from integers and doubles, negated with unary minus), kPi, Sub,
// Mul, Div, Ln, Exp, StoreDouble, TruncInt64, SignBit and ReadDecimal.

#include "Faults.h"

#include <cstdint>

namespace ramp::checked {

// The low 32 bits of `value` as a signed value; `wrapped` is set when they are not all of it.
inline std::int32_t Low32(std::int64_t value, bool& wrapped) {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    wrapped = wrapped || low != value;
    return low;
}

} // namespace ramp::checked

#if defined(TARVIK_ARITHMETIC_PORTABLE)
#include "CheckedMpfr.h"
#else
#include "CheckedX87.h"
#endif
