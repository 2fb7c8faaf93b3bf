// e^x correctly rounded: a fixed-point evaluation good to 2^-91, Ziv's rounding test, and MPFR
// for the few arguments whose e^x lies closer than that to a rounding boundary.
//
// x = n ln2 / 256 + r, n an integer, |r| <= ln2 / 512, so e^x = 2^k T e^r with k = n >> 8 and T
// = 2^((n & 255) / 256) from a table. Fixed-point values below are integers; "at 2^-s" means
// the integer is the value × 2^s, and "rounded" means to the nearest integer.
//
// The error bound, in value units, step by step (all for 2^-64 <= |x| < 2^14):
// 1. X = x at 2^-112, truncated: exact from |x| >= 2^-49, off by less than 2^-112 below.
// 2. n = x · 256 / ln 2 from X's top 64 bits, rounded: within 1/2 + 2^-38.9 of the exact
//    quotient, so |r| <= 0.0013538 = 2^-9.528.
// 3. R = X - n · (ln2/256 at 2^-112, rounded) - ⌊n · (what that rounding left, at 2^-176) /
//    2^64⌋: r + ρ at 2^-112, |ρ| < 2^-111 (the truncation of x, the floor, and |n| < 2^22.5
//    times the low part's rounding); e^(r + ρ) is e^r within a relative 2^-110.9.
// 4. R = a · 2^40 + b: a at 2^-72, b at 2^-112, 0 <= b < 2^-72. With H = 1/6 + a/24 + ... +
//    a^5/8!, e^(a+b) = L + a³ H where L = 1 + (a + b) + ab + a²/2 + a²b/2, to 2^-102.6: the
//    Taylor remainder of e^a from a^9 on (2^-104.2), a³Hb (2^-103.2), b²/2 e^a (2^-145).
// 5. H by Estrin's scheme at 2^-75, 2^-69 and 2^-65, each coefficient rounded and each sum of
//    products rounded once: within 1.0003 · 2^-65.
// 6. q = a² at 2^-83 rounded (q < 2^64), w = q · H at 2^-84 rounded: off by at most 0.5 · 2^-83
//    · 0.1667 + a² · 1.0003 · 2^-65 + 0.5 · 2^-84 = 0.8145 · 2^-83 = 2^-83.296.
// 7. T a³H as a · (T to 64 bits, rounded) · w at 2^-155, floored at 2^-125: off by T · |a| ·
//    2^-83.296 + 2^-64 · |a³ H| + 2^-125 <= 2^-91.82 + 2^-95.2 (T < 2).
// 8. L at 2^-126 (a²/2, ab, a²b/2 each floored: 3 · 2^-126), times T < 2: 2^-123.4; the product
//    to its top 128 bits at 2^-125, less than 3 units short: 2^-123.4; T itself (2^(j/256) at
//    2^-127, rounded) off by 2^-128, times L < 1.0014: 2^-128.0.
// The sum, every term: e^x / 2^k lies within
//      2^-91.82 + 2^-95.2   (step 7)
//    + 2^-101.6             (step 4, times T < 2)
//    + 2^-109.9             (step 3, relative, times the value, below 2.0003)
//    + 2^-123.4 + 2^-123.4 + 2^-128.0   (step 8)
//    = 2^-91.686 of the approximation: 2^33.314 units of 2^-125, under kBound = 2^33.46.
// The rounding test takes twice that, kError: the evaluation is held to kBound itself by its
// tests against MPFR, and the margin of a bit keeps a slip in this derivation from ever
// deciding a rounding; it costs one call to MPFR more in about 10^8 arguments.

#include "CorrectlyRounded.h"
#include "ExpEvaluation.h"
#include "ExpTable.h"
#include "MpfrExtended.h"

namespace ramp::checked {

namespace {

// The bound derived above, in units of 2^-125, and the one the rounding test takes.
constexpr std::uint64_t kBound = std::uint64_t{11} << 30;
constexpr std::uint64_t kError = 2 * kBound;

// 2^scale / factorial, rounded.
constexpr std::int64_t Coefficient(std::uint64_t factorial, int scale) {
    return static_cast<std::int64_t>((Bit128(scale) + factorial / 2) / factorial);
}

// `sum` / 2^shift, rounded.
constexpr std::int64_t Rounded(TInt128 sum, int shift) {
    return static_cast<std::int64_t>((sum + static_cast<TInt128>(Bit128(shift - 1))) >> shift);
}

// n × step for a step below 2^105 and |n| below 2^23, which the product of n and the step's
// high half keeps within 64 bits.
TInt128 MulStep(std::int64_t n, TUInt128 step) {
    const auto high = static_cast<std::int64_t>(step >> 64);
    return static_cast<TInt128>(TUInt128{static_cast<std::uint64_t>(n * high)} << 64) +
           MulWideSignedByUnsigned(n, static_cast<std::uint64_t>(step));
}

// The top 128 bits of a × b, less than 3 units short.
TUInt128 MulHigh(TUInt128 a, TUInt128 b) {
    const auto aHigh = static_cast<std::uint64_t>(a >> 64), aLow = static_cast<std::uint64_t>(a);
    const auto bHigh = static_cast<std::uint64_t>(b >> 64), bLow = static_cast<std::uint64_t>(b);
    return MulWide(aHigh, bHigh) + (MulWide(aHigh, bLow) >> 64) + (MulWide(aLow, bHigh) >> 64);
}

// Whether e^x takes an evaluation: for 2^-64 <= |x| < 2^14.
bool NeedsEvaluation(TExtendedBits x) {
    return x.Significand != 0 && x.Exponent >= -64 && x.Exponent < 14;
}

// e^x where nothing needs evaluating: 0, |x| below 2^-64 and |x| from 2^14 on.
[[gnu::cold, gnu::noinline]] TExtendedBits ExpWithoutEvaluation(TExtendedBits x) {
    if (x.Significand == 0)
        return kOneBits;
    if (x.Exponent >= 14) {
        if (!x.Negative)
            Raise(TFault::Overflow);
        return {};
    }
    // e^x lies within x² above 1 + x: it rounds to 1, or to 1 - 2^-64 when x lies below the
    // midpoint -2^-65 (at -2^-65 itself it lies 2^-131 above).
    if (x.Negative && x.Exponent == -65 && x.Significand != kTopBit)
        return {false, -1, ~std::uint64_t{0}};
    return kOneBits;
}

[[gnu::cold, gnu::noinline]] TExtendedBits ExpByMpfr(TExtendedBits x) {
    const std::optional<TExtendedBits> result = RoundedByMpfr([x](mpfr_ptr r) {
        MPFR_DECL_INIT(argument, 64);
        SetMpfr(argument, x);
        return mpfr_exp(r, argument, MPFR_RNDN);
    });
    if (!result)
        Raise(TFault::Overflow);
    return *result;
}

inline TExpApproximation Evaluate(TExtendedBits x) {
    const int shift = x.Exponent + 49;
    const TUInt128 magnitude =
        shift >= 0 ? ShiftLeft(TUInt128{x.Significand}, shift) : TUInt128{x.Significand >> -shift};
    const auto fixedX = x.Negative ? -static_cast<TInt128>(magnitude)
                                   : static_cast<TInt128>(magnitude); // at 2^-112

    const auto top = static_cast<std::int64_t>(fixedX >> 64);             // at 2^-48
    const TInt128 steps = MulWideSignedByUnsigned(top, kExpStepsPerUnit); // at 2^-102
    const auto n = static_cast<std::int64_t>((steps + static_cast<TInt128>(Bit128(101))) >> 102);
    const TInt128 r = fixedX - MulStep(n, kExpStepHigh) - (MulWideSigned(n, kExpStepLow) >> 64);
    const auto a = static_cast<std::int64_t>(r >> 40);                             // at 2^-72
    const auto b = static_cast<std::uint64_t>(r) & ((std::uint64_t{1} << 40) - 1); // at 2^-112

    const auto square = static_cast<TUInt128>(MulWideSigned(a, a));         // at 2^-144
    const auto q = static_cast<std::uint64_t>((square + Bit128(60)) >> 61); // at 2^-83
    const auto a2 = static_cast<std::int64_t>(square >> 62);                // at 2^-82
    // H = (1/6 + a/24) + a² ((1/120 + a/720) + a² (1/5040 + a/40320)).
    const std::int64_t h7 =
        Coefficient(5040, 75) + Rounded(MulWideSigned(a, Coefficient(40320, 78)), 75);
    const std::int64_t h5 =
        Coefficient(120, 69) +
        Rounded(MulWideSigned(a, Coefficient(720, 72)) + (MulWideSigned(a2, h7) >> 13), 75);
    const std::int64_t h = Coefficient(6, 65) + Rounded(MulWideSigned(a, Coefficient(24, 67)) +
                                                            (MulWideSigned(a2, h5) >> 12),
                                                        74); // at 2^-65
    const auto w = static_cast<std::uint64_t>(
        (MulWide(q, static_cast<std::uint64_t>(h)) + Bit128(63)) >> 64); // a² H at 2^-84

    // L = 1 + (a + b) + ab + a²/2 + a²b/2 at 2^-126
    const TInt128 l = static_cast<TInt128>(Bit128(126)) + (r << 14) +
                      static_cast<TInt128>(square >> 19) +
                      (MulWideSigned(a, static_cast<std::int64_t>(b)) >> 58) +
                      static_cast<TInt128>(MulWide(q, b) >> 70);

    const TUInt128 power = kExpPowers[n & (kExpTableSize - 1)];
    const std::uint64_t powerHigh = static_cast<std::uint64_t>(power >> 64) +
                                    static_cast<std::uint64_t>(power >> 63 & 1); // at 2^-63
    const TUInt128 tw = MulWide(powerHigh, w); // T a² H at 2^-147
    const TInt128 cubic =
        MulWideSigned(a, static_cast<std::int64_t>(tw >> 64)) +
        (MulWideSignedByUnsigned(a, static_cast<std::uint64_t>(tw)) >> 64); // at 2^-155
    const TUInt128 y =
        MulHigh(power, static_cast<TUInt128>(l)) + static_cast<TUInt128>(cubic >> 30); // at 2^-125

    // y lies in [2^124, 2^127): its top bit is 1 to 3 places below 2^127.
    const auto high = static_cast<std::uint64_t>(y >> 64), low = static_cast<std::uint64_t>(y);
    const int normalise = std::countl_zero(high);
    return {static_cast<std::int32_t>((n >> kExpTableBits) + 2 - normalise),
            TUInt128{high << normalise | low >> (64 - normalise)} << 64 | low << normalise,
            TUInt128{kError << normalise}};
}

} // namespace

TExpApproximation ApproximateExp(TExtendedBits x) {
    return Evaluate(x);
}

// The evaluation and the rounding test inlined: their results pass in registers, not in memory.
[[gnu::flatten]] std::optional<TExtendedBits> QuickExp(TExtendedBits x) {
    if (!NeedsEvaluation(x))
        return ExpWithoutEvaluation(x);
    const TExpApproximation approximation = Evaluate(x);
    return RoundIfCertain(false, approximation.Exponent, approximation.Mantissa,
                          approximation.Error);
}

TExtendedBits CorrectlyRoundedExp(TExtendedBits x) {
    if (const std::optional<TExtendedBits> certain = QuickExp(x))
        return *certain;
    return ExpByMpfr(x);
}

} // namespace ramp::checked
