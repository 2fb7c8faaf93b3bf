#pragma once

// The extended format as integers, which both arithmetics convert to and from: a sign, an
// exponent and a 64-bit significand. The correctly rounded functions and the portable arithmetic
// compute on it, and the rounding here is the one the x87 unit applies to every result.

#include "Faults.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace ramp::checked {

// gcc and clang have 128-bit integers on x86-64 and aarch64; __extension__ keeps -Wpedantic
// quiet about them.
__extension__ typedef unsigned __int128 TUInt128;
__extension__ typedef __int128 TInt128;

// std::bit_cast where the standard library has it; the compiler's own where it does not yet
// (the libc++ of Debian's emscripten).
template <typename To, typename From> constexpr To BitCast(const From& from) {
#ifdef __cpp_lib_bit_cast
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// (-1)^Negative × Significand × 2^(Exponent - 63). A non-zero value has the top bit of its
// significand set, denormals too: they differ from normal values only in an exponent below
// kMinNormalExponent and in zeros below 2^kMinExponent. Zero has Significand 0 and Exponent 0.
struct TExtendedBits {
    bool Negative = false;
    std::int32_t Exponent = 0;
    std::uint64_t Significand = 0;

    friend bool operator==(const TExtendedBits&, const TExtendedBits&) = default;
};

inline constexpr std::int32_t kMaxExponent = 16383;
inline constexpr std::int32_t kMinNormalExponent = -16382;
inline constexpr std::int32_t kMinExponent = kMinNormalExponent - 63; // the smallest denormal

inline constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
inline constexpr TExtendedBits kOneBits{false, 0, kTopBit};
// π to 64 bits: 0xC90FDAA22168C234C4C6628B... rounds up.
inline constexpr TExtendedBits kPiBits{false, 1, 0xC90FDAA22168C235};

// a × b in full, by four 32 × 32-bit products: for processors without a 64 × 64-bit product
// (wasm32), where the compiler would call a general 128 × 128-bit routine.
inline TUInt128 MulWideByDigits(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow = 0xFFFFFFFF;
    const std::uint64_t low = (a & kLow) * (b & kLow), cross1 = (a >> 32) * (b & kLow),
                        cross2 = (a & kLow) * (b >> 32), high = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (low >> 32) + (cross1 & kLow) + (cross2 & kLow);
    return TUInt128{high + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32)} << 64 |
           (middle << 32 | (low & kLow));
}

inline TUInt128 MulWide(std::uint64_t a, std::uint64_t b) {
#ifdef __wasm__
    return MulWideByDigits(a, b);
#else
    return TUInt128{a} * b;
#endif
}

// The same for a signed factor, or two: the unsigned product of the two's-complement bits, less
// 2^64 × the other factor for each negative one.
inline TInt128 MulWideSignedByUnsignedByDigits(std::int64_t a, std::uint64_t b) {
    const TUInt128 product = MulWideByDigits(static_cast<std::uint64_t>(a), b);
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64) - (a < 0 ? b : 0);
    return static_cast<TInt128>(TUInt128{high} << 64 | static_cast<std::uint64_t>(product));
}

inline TInt128 MulWideSignedByDigits(std::int64_t a, std::int64_t b) {
    const TUInt128 product =
        MulWideByDigits(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
    const std::uint64_t high = static_cast<std::uint64_t>(product >> 64) -
                               (a < 0 ? static_cast<std::uint64_t>(b) : 0) -
                               (b < 0 ? static_cast<std::uint64_t>(a) : 0);
    return static_cast<TInt128>(TUInt128{high} << 64 | static_cast<std::uint64_t>(product));
}

inline TInt128 MulWideSignedByUnsigned(std::int64_t a, std::uint64_t b) {
#ifdef __wasm__
    return MulWideSignedByUnsignedByDigits(a, b);
#else
    return TInt128{a} * b;
#endif
}

inline TInt128 MulWideSigned(std::int64_t a, std::int64_t b) {
#ifdef __wasm__
    return MulWideSignedByDigits(a, b);
#else
    return TInt128{a} * b;
#endif
}

// value << shift and value >> shift for 0 <= shift < 128, by 64-bit halves: for wasm32, where
// the compiler calls a routine for a shift by a variable amount.
inline TUInt128 ShiftLeftByHalves(TUInt128 value, int shift) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const auto low = static_cast<std::uint64_t>(value);
    if (shift >= 64)
        return TUInt128{low << (shift - 64)} << 64;
    if (shift == 0)
        return value;
    return TUInt128{high << shift | low >> (64 - shift)} << 64 | low << shift;
}

inline TUInt128 ShiftRightByHalves(TUInt128 value, int shift) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const auto low = static_cast<std::uint64_t>(value);
    if (shift >= 64)
        return TUInt128{high >> (shift - 64)};
    if (shift == 0)
        return value;
    return TUInt128{high >> shift} << 64 | (low >> shift | high << (64 - shift));
}

inline TUInt128 ShiftLeft(TUInt128 value, int shift) {
#ifdef __wasm__
    return ShiftLeftByHalves(value, shift);
#else
    return value << shift;
#endif
}

inline TUInt128 ShiftRight(TUInt128 value, int shift) {
#ifdef __wasm__
    return ShiftRightByHalves(value, shift);
#else
    return value >> shift;
#endif
}

// (high × 2^64 + low) / divisor and its remainder, for a divisor with its top bit set and
// high < divisor, so that the quotient has 64 bits.
struct TWideQuotient {
    std::uint64_t Quotient;
    std::uint64_t Remainder;

    friend bool operator==(const TWideQuotient&, const TWideQuotient&) = default;
};

// The same in two steps of 32-bit digits (Knuth's algorithm D as Hacker's Delight writes it for
// two digits): for processors without a 128-bit division (wasm32).
inline TWideQuotient DivWideByDigits(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & (kBase - 1);
    const std::uint64_t lowHigh = low >> 32, lowLow = low & (kBase - 1);
    const double reciprocal = 1 / static_cast<double>(divisor);
    const auto digit = [&](std::uint64_t partial, std::uint64_t next) {
        // The digit (partial × 2^32 + next) / divisor, below 2^32, first in double precision,
        // which a 64-bit division on wasm32 costs several times: five roundings of 2^-53 leave
        // it within 2^-18.6, so its integer part is the digit unless it lies closer than 2^-18
        // to an integer (once in about 2^17 digits).
        const double estimate =
            (static_cast<double>(partial) * 0x1p32 + static_cast<double>(next)) * reciprocal;
        const auto whole = static_cast<std::uint64_t>(estimate);
        const double fraction = estimate - static_cast<double>(whole); // exact
        if (fraction > 0x1p-18 && fraction < 1 - 0x1p-18)
            return whole;
        // There, estimated from the divisor's top digit, then corrected: at most twice.
        std::uint64_t q = partial / divisorHigh, rest = partial - q * divisorHigh;
        while (q >= kBase || q * divisorLow > (rest << 32) + next) {
            --q;
            rest += divisorHigh;
            if (rest >= kBase)
                break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(high, lowHigh);
    const std::uint64_t partial = (high << 32) + lowHigh - q1 * divisor; // below the divisor
    const std::uint64_t q0 = digit(partial, lowLow);
    return {q1 << 32 | q0, (partial << 32) + lowLow - q0 * divisor};
}

inline TWideQuotient DivWide(std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
#ifdef __wasm__
    return DivWideByDigits(high, low, divisor);
#else
    const auto quotient = static_cast<std::uint64_t>((TUInt128{high} << 64 | low) / divisor);
    return {quotient, low - quotient * divisor};
#endif
}

// ⌊(2^128 - 1) / divisor⌋ - 2^64 for a divisor with its top bit set: what DivWideByReciprocal
// divides by it with.
inline std::uint64_t WideReciprocal(std::uint64_t divisor) {
    return DivWide(~divisor, ~std::uint64_t{0}, divisor).Quotient;
}

// DivWide by the divisor's WideReciprocal: two products and two corrections in place of a
// division, for a divisor that many divisions share (Möller and Granlund, "Improved division by
// invariant integers", 2011, algorithm 4). The 128-bit sum wraps, as the algorithm means it to.
inline TWideQuotient DivWideByReciprocal(std::uint64_t high, std::uint64_t low,
                                         std::uint64_t divisor, std::uint64_t reciprocal) {
    const TUInt128 estimate = MulWide(reciprocal, high) + (TUInt128{high + 1} << 64 | low);
    auto quotient = static_cast<std::uint64_t>(estimate >> 64);
    std::uint64_t remainder = low - quotient * divisor;
    // The first correction is as likely as not, and so made without a branch; the second is rare.
    const std::uint64_t over =
        0 - static_cast<std::uint64_t>(remainder > static_cast<std::uint64_t>(estimate));
    quotient += over;
    remainder += over & divisor;
    if (remainder >= divisor) {
        ++quotient;
        remainder -= divisor;
    }
    return {quotient, remainder};
}

inline constexpr TUInt128 Bit128(int position) {
    return TUInt128{1} << position;
}

inline int CountLeadingZeros(TUInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// How many bits below a 128-bit mantissa whose top bit is 2^(exponent) fall under the rounding
// position: 64 for a normal result, more for a denormal one (past 128, all of them).
inline int BitsBelowRounding(std::int32_t exponent) {
    return exponent >= kMinNormalExponent ? 64 : 64 + (kMinNormalExponent - exponent);
}

// RoundExtended for a result below the normal range, out of line: such results are rare, and
// the variable 128-bit shifts here would swell every operation that inlines the rounding.
[[gnu::cold, gnu::noinline]] inline TExtendedBits
RoundBelowNormal(bool negative, std::int32_t exponent, TUInt128 mantissa, bool sticky) {
    const int below = BitsBelowRounding(exponent);
    if (below > 128)
        return {negative, 0, 0}; // below half the smallest denormal
    const TUInt128 rest = below == 128 ? mantissa : mantissa & (Bit128(below) - 1);
    const auto kept = static_cast<std::uint64_t>(below == 128 ? 0 : mantissa >> below);
    const TUInt128 half = Bit128(below - 1);
    const bool up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    const std::uint64_t rounded = kept + (up ? 1 : 0);
    if (rounded == 0) {
        if (kept == 0)
            return {negative, 0, 0};
        // 2^64 - 1 rounded up: the next power of two.
        if (exponent + 1 > kMaxExponent)
            Raise(TFault::Overflow);
        return {negative, exponent + 1, kTopBit};
    }
    const int shift = std::countl_zero(rounded);
    const std::int32_t resultExponent = exponent + below - 64 - shift;
    if (resultExponent > kMaxExponent)
        Raise(TFault::Overflow);
    return {negative, resultExponent, rounded << shift};
}

// Rounds (-1)^negative × (mantissa + a fraction of a unit where `sticky`) × 2^(exponent - 127),
// the mantissa's top bit set, to the nearest extended value, ties to even, at 64 bits or among
// the denormals at 2^kMinExponent; a denormal is thus rounded once, at its own precision.
// Raises Overflow beyond the largest value.
inline TExtendedBits RoundExtended(bool negative, std::int32_t exponent, TUInt128 mantissa,
                                   bool sticky) {
    if (exponent < kMinNormalExponent)
        return RoundBelowNormal(negative, exponent, mantissa, sticky);
    // A normal result: the high half is kept, the low half rounded off. Adding just under half a
    // unit, and the last bit of a unit more where a tie rounds up (an odd kept half) or where the
    // sticky fraction makes it no tie, carries into the kept half exactly when it rounds up:
    // without a branch, which the processor would guess wrong for half of all results.
    const auto kept = static_cast<std::uint64_t>(mantissa >> 64);
    const std::uint64_t toCarry = kTopBit - 1 + ((kept & 1) | static_cast<std::uint64_t>(sticky));
    const auto rounded = static_cast<std::uint64_t>((mantissa + toCarry) >> 64);
    if (rounded == 0) { // 2^64 - 1 rounded up: the next power of two
        if (exponent + 1 > kMaxExponent)
            Raise(TFault::Overflow);
        return {negative, exponent + 1, kTopBit};
    }
    if (exponent > kMaxExponent)
        Raise(TFault::Overflow);
    return {negative, exponent, rounded};
}

// The same rounding of an approximation known to within `error` units of its last bit: the
// rounded value when every value in [mantissa - error, mantissa + error] rounds to it, nothing
// when the interval holds a rounding boundary.
inline std::optional<TExtendedBits> RoundIfCertain(bool negative, std::int32_t exponent,
                                                   TUInt128 mantissa, TUInt128 error) {
    const int below = BitsBelowRounding(exponent);
    if (below > 129)
        return TExtendedBits{negative, 0, 0};
    if (below == 129) // half the smallest denormal is 2^128 units
        return mantissa < ~TUInt128{0} - error ? std::optional(TExtendedBits{negative, 0, 0})
                                               : std::nullopt;
    // Most results are normal, and then the low half alone decides, no tie being left.
    if (below == 64 && exponent < kMaxExponent) {
        const auto rest = static_cast<std::uint64_t>(mantissa);
        if (TUInt128{rest > kTopBit ? rest - kTopBit : kTopBit - rest} <= error)
            return std::nullopt;
        // Up or down is a coin toss: decided without a branch, the carry out of 2^64 - 1 apart.
        const std::uint64_t rounded =
            static_cast<std::uint64_t>(mantissa >> 64) + static_cast<std::uint64_t>(rest > kTopBit);
        if (rounded == 0)
            return TExtendedBits{negative, exponent + 1, kTopBit};
        return TExtendedBits{negative, exponent, rounded};
    }
    const TUInt128 rest = below == 128 ? mantissa : mantissa & (Bit128(below) - 1);
    const TUInt128 half = Bit128(below - 1);
    if ((rest > half ? rest - half : half - rest) <= error)
        return std::nullopt;
    return RoundExtended(negative, exponent, mantissa, false);
}

} // namespace ramp::checked
