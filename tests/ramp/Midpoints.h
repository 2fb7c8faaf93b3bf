#pragma once

// How close an exact function value lies to a rounding boundary of the extended format, for
// finding hard cases and for checking that the ones found are hard.

#include "ExtendedBits.h"
#include "MpfrExtended.h"

#include <cmath>

namespace midpoints {

// |f(x)| to 256 bits, f(result, argument) an MPFR function.
template <typename Function>
void Exact(mpfr_ptr exact, ramp::checked::TExtendedBits x, Function f) {
    MPFR_DECL_INIT(argument, 64);
    ramp::checked::SetMpfr(argument, x);
    f(exact, argument, MPFR_RNDN);
    mpfr_abs(exact, exact, MPFR_RNDN);
}

// The distance from f(x) to the nearest midpoint between two extended values, in units in the
// last place.
template <typename Function> double UlpsFromMidpoint(ramp::checked::TExtendedBits x, Function f) {
    using namespace ramp::checked;
    const TExtendedRange range;
    MPFR_DECL_INIT(exact, 256);
    Exact(exact, x, f);
    // Scaled so that a unit in the last place is 1: 2^-63 of the binade's bottom, or the
    // smallest denormal.
    const mpfr_exp_t exponent = mpfr_get_exp(exact);
    mpfr_mul_2si(exact, exact, exponent - 1 >= kMinNormalExponent ? 64 - exponent : -kMinExponent,
                 MPFR_RNDN);
    mpfr_frac(exact, exact, MPFR_RNDN);
    mpfr_sub_d(exact, exact, 0.5, MPFR_RNDN);
    return std::abs(mpfr_get_d(exact, MPFR_RNDN));
}

} // namespace midpoints
