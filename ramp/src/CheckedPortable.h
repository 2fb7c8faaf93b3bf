#pragma once

// The ramp arithmetic on integers, for processors without the x87 extended type: the same
// 64-bit significand, exponent range and denormals, each result rounded once to nearest, ties to
// even, so that every operation gives the bits the x87 unit gives.

#include "CheckedArithmetic.h"
#include "CorrectlyRounded.h"
#include "ExtendedBits.h"
#include "Faults.h"

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ramp::checked::portable {

// A value of the ramp arithmetic, held as its sign, exponent and significand.
class Extended {
public:
    constexpr Extended() = default;
    template <std::integral Integer> constexpr Extended(Integer value) {
        static_assert(sizeof(Integer) <= sizeof(std::uint64_t), "an integer must convert exactly");
        bool negative = false;
        if constexpr (std::is_signed_v<Integer>)
            negative = value < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        if (magnitude != 0) {
            const int shift = std::countl_zero(magnitude);
            bits_ = {negative, 63 - shift, magnitude << shift};
        }
    }
    // Exact, for a finite `value`: every double is an extended value.
    constexpr Extended(double value) {
        const auto raw = BitCast<std::uint64_t>(value);
        const bool negative = (raw >> 63) != 0;
        const auto biased = static_cast<std::int32_t>((raw >> 52) & 0x7FF);
        const std::uint64_t fraction = raw & ((std::uint64_t{1} << 52) - 1);
        if (biased != 0) {
            bits_ = {negative, biased - 1023, (fraction | std::uint64_t{1} << 52) << 11};
        } else if (fraction != 0) { // a denormal double: fraction × 2^-1074
            const int shift = std::countl_zero(fraction);
            bits_ = {negative, 63 - 1074 - shift, fraction << shift};
        } else {
            bits_.Negative = negative;
        }
    }

    static constexpr Extended FromBits(TExtendedBits bits) {
        Extended value;
        value.bits_ = bits;
        return value;
    }
    constexpr TExtendedBits Bits() const { return bits_; }

    constexpr Extended operator-() const {
        return FromBits({!bits_.Negative, bits_.Exponent, bits_.Significand});
    }

    friend constexpr bool operator==(const Extended& a, const Extended& b) {
        return a.bits_ == b.bits_ || (a.bits_.Significand == 0 && b.bits_.Significand == 0);
    }
    friend constexpr std::partial_ordering operator<=>(const Extended& a, const Extended& b) {
        const int signA = a.Sign(), signB = b.Sign();
        if (signA != signB || signA == 0)
            return signA <=> signB;
        const std::strong_ordering magnitude = a.bits_.Exponent != b.bits_.Exponent
                                                   ? a.bits_.Exponent <=> b.bits_.Exponent
                                                   : a.bits_.Significand <=> b.bits_.Significand;
        return signA > 0 ? magnitude : 0 <=> magnitude;
    }
    // The value to 21 digits, and exactly: the significand in hexadecimal times a power of two.
    friend std::ostream& operator<<(std::ostream& out, const Extended& x) {
        const long double approximate =
            std::ldexp(static_cast<long double>(x.bits_.Significand), x.bits_.Exponent - 63);
        const auto flags = out.flags();
        const auto precision = out.precision(21);
        out << (x.bits_.Negative ? -approximate : approximate) << " ("
            << (x.bits_.Negative ? "-" : "") << "0x" << std::hex << x.bits_.Significand << std::dec
            << "p" << x.bits_.Exponent - 63 << ")";
        out.precision(precision);
        out.flags(flags);
        return out;
    }

private:
    constexpr int Sign() const { return bits_.Significand == 0 ? 0 : bits_.Negative ? -1 : 1; }

    TExtendedBits bits_;
};

inline Extended Sub(const Extended& a, const Extended& b) {
    TExtendedBits x = a.Bits(), y = b.Bits();
    y.Negative = !y.Negative;
    if (y.Significand == 0)
        return x.Significand != 0 ? a : Extended::FromBits({x.Negative && y.Negative, 0, 0});
    if (x.Significand == 0)
        return Extended::FromBits(y);
    if (std::tie(x.Exponent, x.Significand) < std::tie(y.Exponent, y.Significand))
        std::swap(x, y);
    // |x| >= |y|. Both as 128 bits with two bits of headroom; y shifted into place, what falls
    // off its end kept as a sticky fraction of a unit.
    const std::int32_t distance = x.Exponent - y.Exponent;
    const TUInt128 large = TUInt128{x.Significand} << 62;
    TUInt128 small = 0;
    bool sticky = true;
    if (distance < 126) {
        small = ShiftRight(TUInt128{y.Significand} << 62, distance);
        sticky = distance > 62 && (y.Significand << (126 - distance)) != 0;
    }
    TUInt128 sum = 0;
    if (x.Negative == y.Negative) {
        sum = large + small;
    } else {
        // With a sticky fraction the difference lies a fraction of a unit below large - small:
        // one unit less, plus a fraction.
        sum = large - small - (sticky ? 1 : 0);
        if (sum == 0)
            return Extended(); // x - x is +0 when rounding to nearest
    }
    const int shift = CountLeadingZeros(sum);
    return Extended::FromBits(
        RoundExtended(x.Negative, x.Exponent + 2 - shift, ShiftLeft(sum, shift), sticky));
}

// a - (-b) is a + b, the signs of zeros included.
inline Extended Add(const Extended& a, const Extended& b) {
    return Sub(a, -b);
}

inline Extended Mul(const Extended& a, const Extended& b) {
    const TExtendedBits x = a.Bits(), y = b.Bits();
    const bool negative = x.Negative != y.Negative;
    if (x.Significand == 0 || y.Significand == 0)
        return Extended::FromBits({negative, 0, 0});
    TUInt128 product = MulWide(x.Significand, y.Significand); // in [2^126, 2^128)
    std::int32_t exponent = x.Exponent + y.Exponent + 1;
    if ((product >> 127) == 0) {
        product <<= 1;
        --exponent;
    }
    return Extended::FromBits(RoundExtended(negative, exponent, product, false));
}

// A divisor that many divisions share, with its significand's reciprocal, which spares each of
// them a 128-bit division.
class TFixedDivisor {
public:
    explicit TFixedDivisor(const Extended& divisor)
        : value_(divisor),
          reciprocal_(
              divisor.Bits().Significand == 0 ? 0 : WideReciprocal(divisor.Bits().Significand)) {}

    const Extended& Value() const { return value_; }
    std::uint64_t Reciprocal() const { return reciprocal_; }

private:
    Extended value_;
    std::uint64_t reciprocal_;
};

namespace detail {

// a / b, its 64-bit quotients from divideWide, which stands for DivWide(high, low, b's
// significand).
template <typename DivideWide>
[[gnu::always_inline]] inline Extended Divide(const Extended& a, const Extended& b,
                                              DivideWide divideWide) {
    const TExtendedBits x = a.Bits(), y = b.Bits();
    if (y.Significand == 0)
        Raise(x.Significand == 0 ? TFault::InvalidOperation : TFault::DivisionByZero);
    const bool negative = x.Negative != y.Negative;
    if (x.Significand == 0)
        return Extended::FromBits({negative, 0, 0});
    // A 64-bit quotient with its top bit set, and below it what the remainder says of the rest:
    // nothing, less than half a unit or more. Never exactly half: the quotient would then be an
    // odd number of half units, which takes a divisor with 64 more factors of 2 than the dividend.
    const bool smaller = x.Significand < y.Significand;
    const auto [quotient, remainder] = smaller
                                           ? divideWide(x.Significand, 0)
                                           : divideWide(x.Significand >> 1, x.Significand << 63);
    const std::uint64_t below = remainder == 0                          ? 0
                                : remainder > y.Significand - remainder ? kTopBit | 1
                                                                        : 1;
    return Extended::FromBits(RoundExtended(negative, x.Exponent - y.Exponent - (smaller ? 1 : 0),
                                            TUInt128{quotient} << 64 | below, false));
}

} // namespace detail

inline Extended Div(const Extended& a, const Extended& b) {
    const std::uint64_t divisor = b.Bits().Significand;
    return detail::Divide(a, b, [divisor](std::uint64_t high, std::uint64_t low) {
        return DivWide(high, low, divisor);
    });
}

inline Extended Div(const Extended& a, const TFixedDivisor& b) {
    const std::uint64_t divisor = b.Value().Bits().Significand, reciprocal = b.Reciprocal();
    return detail::Divide(a, b.Value(),
                          [divisor, reciprocal](std::uint64_t high, std::uint64_t low) {
                              return DivWideByReciprocal(high, low, divisor, reciprocal);
                          });
}

inline Extended Ln(const Extended& x) {
    return Extended::FromBits(CorrectlyRoundedLn(x.Bits()));
}

inline Extended Exp(const Extended& x) {
    return Extended::FromBits(CorrectlyRoundedExp(x.Bits()));
}

// Rounds once to IEEE double, its denormals included, as a store from the x87 unit does.
inline double StoreDouble(const Extended& x) {
    const TExtendedBits bits = x.Bits();
    const std::uint64_t sign = bits.Negative ? kTopBit : 0;
    if (bits.Significand == 0)
        return BitCast<double>(sign);
    if (bits.Exponent > 1023)
        Raise(TFault::Overflow);
    // The significand's bits below the double's last one: 11 for a normal double, more for a
    // denormal; from 65 on, the value lies below half the smallest denormal.
    const int below = bits.Exponent >= -1022 ? 11 : 11 + (-1022 - bits.Exponent);
    if (below > 64)
        return BitCast<double>(sign);
    const std::uint64_t kept = below == 64 ? 0 : bits.Significand >> below;
    const std::uint64_t rest =
        below == 64 ? bits.Significand : bits.Significand & ((std::uint64_t{1} << below) - 1);
    const std::uint64_t half = std::uint64_t{1} << (below - 1);
    const std::uint64_t rounded =
        kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
    // A normal significand's leading bit adds itself to the exponent field, so a carry out of
    // the rounding moves to the next binade, or from the denormals to the normal values, by
    // itself.
    const std::uint64_t field =
        bits.Exponent >= -1022 ? static_cast<std::uint64_t>(bits.Exponent + 1022) << 52 : 0;
    const std::uint64_t raw = field + rounded;
    if (raw >= 0x7FF0000000000000)
        Raise(TFault::Overflow);
    return BitCast<double>(sign | raw);
}

// Truncates towards zero; anything that truncates outside the signed 64-bit range is invalid.
inline std::int64_t TruncInt64(const Extended& x) {
    const TExtendedBits bits = x.Bits();
    if (bits.Significand == 0 || bits.Exponent < 0)
        return 0;
    if (bits.Exponent >= 63) {
        if (bits.Negative && bits.Exponent == 63 && bits.Significand == kTopBit)
            return std::numeric_limits<std::int64_t>::min();
        Raise(TFault::InvalidOperation);
    }
    const auto magnitude = static_cast<std::int64_t>(bits.Significand >> (63 - bits.Exponent));
    return bits.Negative ? -magnitude : magnitude;
}

inline bool SignBit(const Extended& x) {
    return x.Bits().Negative;
}

static_assert(CheckedArithmetic<Extended>);

} // namespace ramp::checked::portable
