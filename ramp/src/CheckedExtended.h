#pragma once

// Extended-precision arithmetic in which every operation checks its own operands and result,
// so the first invalid operation, division by zero or overflow raises ERampError exactly where
// it happens, whatever the optimiser does with the floating-point status flags. Operands are
// always finite: every value entering a calculation comes through one of these checks.

#include "ramp/RampTypes.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace ramp::checked {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the ramp arithmetic needs the x87 80-bit extended type");

// A value of the ramp arithmetic: 64-bit significand, rounded to nearest after every operation.
using Extended = long double;

inline constexpr Extended kPi = std::numbers::pi_v<long double>;

inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

[[noreturn]] inline void Raise(const char* message) {
    throw ERampError(message);
}

inline Extended NotOverflowed(Extended result) {
    if (std::isinf(result))
        Raise(kOverflow);
    return result;
}

inline Extended Sub(Extended a, Extended b) {
    return NotOverflowed(a - b);
}

inline Extended Mul(Extended a, Extended b) {
    return NotOverflowed(a * b);
}

inline Extended Div(Extended a, Extended b) {
    if (b == 0)
        Raise(a == 0 ? kInvalidOperation : kDivisionByZero);
    return NotOverflowed(a / b);
}

inline Extended Ln(Extended x) {
    if (x == 0)
        Raise(kDivisionByZero);
    if (x < 0)
        Raise(kInvalidOperation);
    return std::log(x);
}

inline Extended Exp(Extended x) {
    return NotOverflowed(std::exp(x));
}

// Rounds to IEEE double as a store to a double variable does; tiny values become denormal or 0.
inline double StoreDouble(Extended x) {
    const double stored = static_cast<double>(x);
    if (std::isinf(stored))
        Raise(kOverflow);
    return stored;
}

// Truncates towards zero; the next extended value below -2^63 is -2^63 - 1, so these bounds
// are exact.
inline std::int64_t TruncInt64(Extended x) {
    if (!(x >= -0x1p63L && x < 0x1p63L))
        Raise(kInvalidOperation);
    return static_cast<std::int64_t>(x);
}

// The low 32 bits of `value` as a signed value; `wrapped` is set when they are not all of it.
inline std::int32_t Low32(std::int64_t value, bool& wrapped) {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    wrapped = wrapped || low != value;
    return low;
}

} // namespace ramp::checked
