#pragma once

// The ramp arithmetic on the x87 80-bit extended type, which rounds every operation to a 64-bit
// significand by itself while its precision control says 64 bits, as Linux starts every thread
// (CheckedExtended's rounding test fails otherwise); e^x and ln x are the correctly rounded ones
// both arithmetics share.

#include "CheckedArithmetic.h"
#include "CorrectlyRounded.h"
#include "ExtendedBits.h"
#include "Faults.h"

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>

namespace ramp::checked::x87 {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the x87 arithmetic needs the 80-bit extended long double");

// A value of the ramp arithmetic: a long double, rounded to 64 bits by every operation.
class Extended {
public:
    constexpr Extended() = default;
    template <std::integral Integer>
    constexpr Extended(Integer value) : value_(static_cast<long double>(value)) {
        static_assert(sizeof(Integer) <= sizeof(std::uint64_t), "an integer must convert exactly");
    }
    constexpr Extended(double value) : value_(value) {}

    static constexpr Extended FromLongDouble(long double value) {
        Extended x;
        x.value_ = value;
        return x;
    }
    constexpr long double LongDouble() const { return value_; }

    // The 80-bit format: the 64-bit significand with its leading bit, then the sign and the
    // exponent biased by 16383; a denormal has exponent field 0 and the scale of 2^-16382.
    static Extended FromBits(TExtendedBits bits) {
        std::uint64_t significand = bits.Significand;
        std::uint16_t signExponent = bits.Negative ? 0x8000 : 0;
        if (significand != 0 && bits.Exponent >= kMinNormalExponent)
            signExponent |= static_cast<std::uint16_t>(bits.Exponent + 16383);
        else if (significand != 0)
            significand >>= kMinNormalExponent - bits.Exponent;
        unsigned char raw[sizeof(long double)] = {};
        std::memcpy(raw, &significand, sizeof significand);
        std::memcpy(raw + sizeof significand, &signExponent, sizeof signExponent);
        Extended x;
        std::memcpy(&x.value_, raw, sizeof raw);
        return x;
    }
    TExtendedBits Bits() const {
        std::uint64_t significand = 0;
        std::uint16_t signExponent = 0;
        std::memcpy(&significand, &value_, sizeof significand);
        std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value_) + 8,
                    sizeof signExponent);
        const bool negative = (signExponent & 0x8000) != 0;
        const std::int32_t biased = signExponent & 0x7FFF;
        if (biased != 0)
            return {negative, biased - 16383, significand};
        if (significand == 0)
            return {negative, 0, 0};
        const int shift = std::countl_zero(significand);
        return {negative, kMinNormalExponent - shift, significand << shift};
    }

    constexpr Extended operator-() const { return FromLongDouble(-value_); }

    friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        return a.value_ <=> b.value_;
    }
    friend std::ostream& operator<<(std::ostream& out, Extended x) {
        const auto precision = out.precision(21);
        out << x.value_;
        out.precision(precision);
        return out;
    }

private:
    long double value_ = 0;
};

inline Extended NotOverflowed(long double result) {
    if (std::isinf(result))
        Raise(TFault::Overflow);
    return Extended::FromLongDouble(result);
}

inline Extended Add(Extended a, Extended b) {
    return NotOverflowed(a.LongDouble() + b.LongDouble());
}

inline Extended Sub(Extended a, Extended b) {
    return NotOverflowed(a.LongDouble() - b.LongDouble());
}

inline Extended Mul(Extended a, Extended b) {
    return NotOverflowed(a.LongDouble() * b.LongDouble());
}

inline Extended Div(Extended a, Extended b) {
    if (b == 0)
        Raise(a == 0 ? TFault::InvalidOperation : TFault::DivisionByZero);
    return NotOverflowed(a.LongDouble() / b.LongDouble());
}

// A divisor that many divisions share; the unit's division needs nothing more of it.
class TFixedDivisor {
public:
    explicit TFixedDivisor(Extended divisor) : value_(divisor) {}

    Extended Value() const { return value_; }

private:
    Extended value_;
};

inline Extended Div(Extended a, const TFixedDivisor& b) {
    return Div(a, b.Value());
}

inline Extended Ln(Extended x) {
    return Extended::FromBits(CorrectlyRoundedLn(x.Bits()));
}

inline Extended Exp(Extended x) {
    return Extended::FromBits(CorrectlyRoundedExp(x.Bits()));
}

// Rounds to IEEE double as a store to a double variable does; tiny values become denormal or 0.
inline double StoreDouble(Extended x) {
    const auto stored = static_cast<double>(x.LongDouble());
    if (std::isinf(stored))
        Raise(TFault::Overflow);
    return stored;
}

// Truncates towards zero; the next extended value below -2^63 is -2^63 - 1, so these bounds
// are exact.
inline std::int64_t TruncInt64(Extended x) {
    if (!(x.LongDouble() >= -0x1p63L && x.LongDouble() < 0x1p63L))
        Raise(TFault::InvalidOperation);
    return static_cast<std::int64_t>(x.LongDouble());
}

inline bool SignBit(Extended x) {
    return std::signbit(x.LongDouble());
}

static_assert(CheckedArithmetic<Extended>);

} // namespace ramp::checked::x87
