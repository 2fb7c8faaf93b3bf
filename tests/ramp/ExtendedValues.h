#pragma once

#include "CheckedExtended.h"

#include <cstdint>

// Exact extended values built with the arithmetic itself: long double literals would not do,
// since long double is not the extended format on every platform.
namespace extended_values {

using ramp::checked::Div;
using ramp::checked::Extended;
using ramp::checked::Mul;

// 2^exponent, by exact doublings or halvings.
inline Extended PowerOfTwo(int exponent) {
    Extended power = 1;
    for (; exponent > 0; --exponent)
        power = Mul(power, 2);
    for (; exponent < 0; ++exponent)
        power = Div(power, 2);
    return power;
}

// significand / 2^63 * 2^exponent: a 64-bit significand with its top bit set gives the value in
// the form 1.xxx * 2^exponent.
inline Extended Scaled(std::uint64_t significand, int exponent) {
    return Mul(Mul(significand, PowerOfTwo(-63)), PowerOfTwo(exponent));
}

} // namespace extended_values
