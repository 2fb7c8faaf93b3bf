#pragma once

// What an arithmetic for the ramp offers, checked at compile time for each one built: values
// made from integers and doubles, negated, compared and printed; the checked operations, each
// raising its fault (Faults.h) where it happens; and the way to and from the shared format,
// through which both compute e^x and ln x and read decimal text.

#include "ExtendedBits.h"

#include <concepts>
#include <cstdint>
#include <ostream>

namespace ramp::checked {

template <typename T>
concept CheckedArithmetic = std::regular<T> && std::totally_ordered<T> &&
    std::convertible_to<std::int64_t, T> && std::convertible_to<std::int32_t, T> &&
    std::convertible_to<double, T> &&
    requires(const T a, const T b, TExtendedBits bits, std::ostream& out) {
    { -a } -> std::same_as<T>;
    { Add(a, b) } -> std::same_as<T>;
    { Sub(a, b) } -> std::same_as<T>;
    { Mul(a, b) } -> std::same_as<T>;
    { Div(a, b) } -> std::same_as<T>;
    { Ln(a) } -> std::same_as<T>;
    { Exp(a) } -> std::same_as<T>;
    { StoreDouble(a) } -> std::same_as<double>;
    { TruncInt64(a) } -> std::same_as<std::int64_t>;
    { SignBit(a) } -> std::same_as<bool>;
    { a.Bits() } -> std::same_as<TExtendedBits>;
    { T::FromBits(bits) } -> std::same_as<T>;
    { out << a } -> std::same_as<std::ostream&>;
};

} // namespace ramp::checked
