#pragma once

// A quick way past the check of a linear or S-curve step against the model, for the steps it
// does not come near: in doubles, from approximations of the speeds, with room for every error
// of both the approximations and the check's own extended operations. It only ever says that
// the check would find no excess; where it cannot say so for certain, the check decides.

#include "ExtendedBits.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ramp::checked {

// `x` within 2^-52 of its value, truncated to a double, where it lies in a normal double's range
// (or is 0); NaN, which no comparison passes, elsewhere.
inline double ApproximateDouble(TExtendedBits x) {
    if (x.Significand == 0)
        return x.Negative ? -0.0 : 0.0;
    if (x.Exponent < -1022 || x.Exponent > 1023)
        return std::numeric_limits<double>::quiet_NaN();
    const std::uint64_t field = static_cast<std::uint64_t>(x.Exponent + 1023) << 52;
    const std::uint64_t fraction = (x.Significand >> 11) & ((std::uint64_t{1} << 52) - 1);
    return BitCast<double>((x.Negative ? kTopBit : 0) | field | fraction);
}

// Whether the step from speed u up to v keeps within the model beyond doubt: whether the check's
// fl(fl(v - u) / Δt) > fl(fl(X - u) / T), each operation rounded to 64 bits, is false for
// certain. `from` and `to` approximate u and v as ApproximateDouble does; T and Δt are above 0.
//
// fl(v - u) lies within (|from| + |to|) 2^-51 of `rise` (the approximations, the subtraction in
// doubles and the one in extended), fl(X - u) within (|from| + |room|) 2^-51 of `room`: with
// twice that, riseBound is above fl(v - u) and roomBound below fl(X - u), whatever the rounding
// of their own operations. Rounding is monotonic, so the check finds no excess when
// riseBound / Δt ≤ roomBound / T, that is riseBound T ≤ roomBound Δt, which the comparison of
// their doubles tells with room for the products' roundings while these lie well inside the
// double range.
inline bool CertainlyWithinModel(double from, double to, double x, double t, double dt) {
    constexpr double kError = 0x1p-50;
    const double rise = to - from;
    const double riseBound = rise + (std::fabs(to) + std::fabs(from)) * kError;
    const double room = x - from;
    const double roomBound = room - (std::fabs(from) + std::fabs(room)) * kError;
    const double asked = riseBound * t;
    const double allowed = roomBound * dt;
    constexpr double kMargin = 0x1p-48;
    return allowed >= 0x1p-900 && allowed <= 0x1p900 && std::fabs(asked) <= 0x1p900 &&
           asked + std::fabs(asked) * kMargin < allowed - allowed * kMargin;
}

} // namespace ramp::checked
