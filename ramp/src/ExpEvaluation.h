#pragma once

// The parts of CorrectlyRoundedExp that its tests and benchmark look into: the fast path, which
// decides all but the closest calls, and the evaluation whose error bound that path trusts.

#include "ExtendedBits.h"

#include <optional>

namespace ramp::checked {

// CorrectlyRoundedExp's fast path: its result where the evaluation's error bound leaves the
// rounding certain, nothing where MPFR has to decide.
std::optional<TExtendedBits> QuickExp(TExtendedBits x);

// The evaluation for 2^-64 <= |x| < 2^14: e^x lies within Error units of the last bit of
// Mantissa × 2^(Exponent - 127), whose top bit is set. Error is twice the derived bound.
struct TExpApproximation {
    std::int32_t Exponent;
    TUInt128 Mantissa;
    TUInt128 Error;
};
TExpApproximation ApproximateExp(TExtendedBits x);

} // namespace ramp::checked
