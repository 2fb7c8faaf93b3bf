#pragma once

// The ramp arithmetic on the x87 80-bit extended type, which rounds every operation to a
// 64-bit significand by itself.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <numbers>
#include <optional>
#include <string>

namespace ramp::checked {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 arithmetic needs the 80-bit extended long double");

// A value of the ramp arithmetic: 64-bit significand, rounded to nearest after every operation.
using Extended = long double;

inline constexpr Extended kPi = std::numbers::pi_v<long double>;

inline Extended NotOverflowed(Extended result) {
    if (std::isinf(result))
        Raise(TFault::Overflow);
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
        Raise(a == 0 ? TFault::InvalidOperation : TFault::DivisionByZero);
    return NotOverflowed(a / b);
}

inline Extended Ln(Extended x) {
    if (x == 0)
        Raise(TFault::DivisionByZero);
    if (x < 0)
        Raise(TFault::InvalidOperation);
    return std::log(x);
}

inline Extended Exp(Extended x) {
    return NotOverflowed(std::exp(x));
}

// Rounds to IEEE double as a store to a double variable does; tiny values become denormal or 0.
inline double StoreDouble(Extended x) {
    const double stored = static_cast<double>(x);
    if (std::isinf(stored))
        Raise(TFault::Overflow);
    return stored;
}

// Truncates towards zero; the next extended value below -2^63 is -2^63 - 1, so these bounds
// are exact.
inline std::int64_t TruncInt64(Extended x) {
    if (!(x >= -0x1p63L && x < 0x1p63L))
        Raise(TFault::InvalidOperation);
    return static_cast<std::int64_t>(x);
}

inline bool SignBit(Extended x) {
    return std::signbit(x);
}

// Reads "digits.digits(e|e-)digits" correctly rounded; empty beyond the extended range. The
// "C" locale, because the process's numeric locale (which Qt sets from the environment) must
// not change how a text reads.
inline std::optional<Extended> ReadDecimal(const std::string& text) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const Extended value = strtold_l(text.c_str(), nullptr, c);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

} // namespace ramp::checked
