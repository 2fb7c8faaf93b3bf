// e^x correctly rounded: a fixed-point evaluation good to 2^-92, Ziv's rounding test, and MPFR
// for the few arguments whose e^x lies closer than that to a rounding boundary.
//
// x = n ln2 / 256 + r, n an integer, |r| <= ln2 / 512, so e^x = 2^(n >> 8) · 2^((n & 255) / 256)
// · e^r. Fixed-point values below are integers; "at 2^-s" means the integer is the value × 2^s.
//
// The error bound, in value units, step by step (all for 2^-64 <= |x| < 2^14):
// 1. X = x at 2^-112, truncated: exact from |x| >= 2^-49, off by less than 2^-112 below.
// 2. n = x · 256 / ln 2 from X's top 64 bits, rounded: within 1/2 + 2^-38.9 of the exact
//    quotient, so |r| <= 0.0013538 = 2^-9.528.
// 3. R = X - n · (ln2/256 at 2^-112, rounded to the nearest integer) - ⌊n · (what that
//    rounding left, at 2^-176) / 2^64⌋: r + ρ at 2^-112, |ρ| < 2^-111 (truncation of x, floor
//    of the low product, |n| < 2^22.5 times the low part's rounding).
// 4. R = rh · 2^40 + rl: a = rh at 2^-72, b = rl at 2^-112, 0 <= b < 2^-72, e^(a+b) = e^a (1 +
//    b) to 2^-145.
// 5. H = 1/6 + a/24 + ... + a^5/8! by Horner at 2^-65 ... 2^-78, each coefficient rounded and
//    each product floored: within 1.501 · 2^-65 of its exact value.
// 6. q = a² at 2^-83 (floor, < 2^-83 off, q < 2^64), w = q · H at 2^-84 (floor): off by at most
//    2^-83 · 0.1669 + a² · 1.501 · 2^-65 + 2^-84 = 2^-82.53; a · w then 2^-92.05 off.
// 7. P = 1 + a + a²/2 (floor at 2^-126) + a³ H (floor at 2^-126) is the Taylor polynomial of
//    degree 8, whose remainder is below |a|^9 / 9! = 2^-104.2: P = e^a (1 + η), |η| < 2^-92.04.
// 8. P (1 + b): P's top 64 bits times rl, floored at 2^-126: 2^-125.9 more.
// 9. 2^(j/256) at 2^-127 rounded (relative 2^-128), the product's top 128 bits at 2^-125, less
//    than 3 units of 2^-125 short.
// The sum: e^x / 2^(n >> 8) within a relative 2^-92.03 of the approximation, which lies below
// 2.0003, so within 2^34 units of 2^-125. The test takes twice that: kError.

#include "CorrectlyRounded.h"
#include "MpfrExtended.h"

namespace ramp::checked {

namespace {

constexpr int kTableBits = 8;
constexpr int kTableSize = 1 << kTableBits;
constexpr TUInt128 kError = Bit128(35); // units of 2^-125, see above

struct TExpConstants {
    std::uint64_t StepsPerUnit;  // 2^8 / ln 2 at 2^-54
    TUInt128 StepHigh;           // ln 2 / 2^8 at 2^-112, rounded
    std::int64_t StepLow;        // what StepHigh's rounding left, at 2^-176
    TUInt128 Powers[kTableSize]; // 2^(j / 2^8) at 2^-127
};

// `value` (an integer, below 2^128) as 128 bits.
TUInt128 ToUInt128(mpfr_srcptr value) {
    MPFR_DECL_INIT(part, 256);
    mpfr_div_2ui(part, value, 64, MPFR_RNDN);
    mpfr_floor(part, part);
    const std::uint64_t high = mpfr_get_uj(part, MPFR_RNDN);
    mpfr_mul_2ui(part, part, 64, MPFR_RNDN);
    mpfr_sub(part, value, part, MPFR_RNDN);
    return TUInt128{high} << 64 | mpfr_get_uj(part, MPFR_RNDN);
}

TExpConstants MakeConstants() {
    const TExtendedRange range; // holds 2^128 and its inverse, whatever range was set
    TExpConstants c{};
    MPFR_DECL_INIT(ln2, 256);
    MPFR_DECL_INIT(value, 256);
    mpfr_const_log2(ln2, MPFR_RNDN);

    mpfr_ui_div(value, 1, ln2, MPFR_RNDN);
    mpfr_mul_2ui(value, value, kTableBits + 54, MPFR_RNDN);
    mpfr_rint(value, value, MPFR_RNDN);
    c.StepsPerUnit = mpfr_get_uj(value, MPFR_RNDN);

    MPFR_DECL_INIT(step, 256);
    mpfr_mul_2ui(step, ln2, 112 - kTableBits, MPFR_RNDN);
    mpfr_rint(value, step, MPFR_RNDN);
    c.StepHigh = ToUInt128(value);
    mpfr_sub(value, step, value, MPFR_RNDN);
    mpfr_mul_2ui(value, value, 64, MPFR_RNDN);
    c.StepLow = mpfr_get_sj(value, MPFR_RNDN);

    for (unsigned long j = 0; j < kTableSize; ++j) {
        mpfr_set_ui_2exp(value, j, -kTableBits, MPFR_RNDN);
        mpfr_exp2(value, value, MPFR_RNDN);
        mpfr_mul_2ui(value, value, 127, MPFR_RNDN);
        mpfr_rint(value, value, MPFR_RNDN);
        c.Powers[j] = ToUInt128(value);
    }
    return c;
}

const TExpConstants& Constants() {
    static const TExpConstants constants = MakeConstants();
    return constants;
}

// 2^scale / factorial, rounded.
constexpr std::int64_t Reciprocal(std::uint64_t factorial, int scale) {
    return static_cast<std::int64_t>((Bit128(scale) + factorial / 2) / factorial);
}

// a × b / 2^shift, floored.
std::int64_t MulShift(std::int64_t a, std::int64_t b, int shift) {
    return static_cast<std::int64_t>((TInt128{a} * b) >> shift);
}

// The top 128 bits of a × b, less than 3 units short.
TUInt128 MulHigh(TUInt128 a, TUInt128 b) {
    const auto aHigh = static_cast<std::uint64_t>(a >> 64), aLow = static_cast<std::uint64_t>(a);
    const auto bHigh = static_cast<std::uint64_t>(b >> 64), bLow = static_cast<std::uint64_t>(b);
    return TUInt128{aHigh} * bHigh + ((TUInt128{aHigh} * bLow) >> 64) +
           ((TUInt128{aLow} * bHigh) >> 64);
}

// e^x where nothing needs evaluating: 0, |x| below 2^-64 and |x| from 2^14 on.
std::optional<TExtendedBits> ExpWithoutEvaluation(TExtendedBits x) {
    if (x.Significand == 0)
        return kOneBits;
    if (x.Exponent >= 14) {
        if (!x.Negative)
            Raise(TFault::Overflow);
        return TExtendedBits{};
    }
    if (x.Exponent >= -64)
        return std::nullopt;
    // e^x lies within x² above 1 + x: it rounds to 1, or to 1 - 2^-64 when x lies below the
    // midpoint -2^-65 (at -2^-65 itself it lies 2^-131 above).
    if (x.Negative && x.Exponent == -65 && x.Significand != kTopBit)
        return TExtendedBits{false, -1, ~std::uint64_t{0}};
    return kOneBits;
}

[[gnu::cold]] TExtendedBits ExpByMpfr(TExtendedBits x) {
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
    const TExpConstants& c = Constants();
    const int shift = x.Exponent + 49;
    const TUInt128 magnitude =
        shift >= 0 ? TUInt128{x.Significand} << shift : TUInt128{x.Significand >> -shift};
    const auto fixedX = x.Negative ? -static_cast<TInt128>(magnitude)
                                   : static_cast<TInt128>(magnitude); // at 2^-112

    const auto top = static_cast<std::int64_t>(fixedX >> 64);                  // at 2^-48
    const TInt128 steps = TInt128{top} * static_cast<TInt128>(c.StepsPerUnit); // at 2^-102
    const auto n = static_cast<std::int64_t>((steps + static_cast<TInt128>(Bit128(101))) >> 102);
    const TInt128 r = fixedX - TInt128{n} * static_cast<TInt128>(c.StepHigh) -
                      ((TInt128{n} * c.StepLow) >> 64);                            // at 2^-112
    const auto a = static_cast<std::int64_t>(r >> 40);                             // at 2^-72
    const auto b = static_cast<std::uint64_t>(r) & ((std::uint64_t{1} << 40) - 1); // at 2^-112

    std::int64_t h = Reciprocal(40320, 78);
    h = Reciprocal(5040, 75) + MulShift(a, h, 75);
    h = Reciprocal(720, 72) + MulShift(a, h, 75);
    h = Reciprocal(120, 69) + MulShift(a, h, 75);
    h = Reciprocal(24, 67) + MulShift(a, h, 74);
    h = Reciprocal(6, 65) + MulShift(a, h, 74);

    const auto square = static_cast<TUInt128>(TInt128{a} * a); // at 2^-144
    const auto q = static_cast<std::uint64_t>(square >> 61);   // at 2^-83
    const auto w =
        static_cast<std::int64_t>((TUInt128{q} * static_cast<std::uint64_t>(h)) >> 64); // at 2^-84
    TInt128 p = static_cast<TInt128>(Bit128(126)) + (TInt128{a} << 54) +
                static_cast<TInt128>(square >> 19) + ((TInt128{a} * w) >> 30); // at 2^-126
    p += static_cast<TInt128>((TUInt128{static_cast<std::uint64_t>(p >> 64)} * b) >> 48);

    const TUInt128 y =
        MulHigh(c.Powers[n & (kTableSize - 1)], static_cast<TUInt128>(p)); // at 2^-125
    const int normalise = CountLeadingZeros(y);
    return {static_cast<std::int32_t>((n >> kTableBits) + 2 - normalise), y << normalise,
            kError << normalise};
}

} // namespace

TExpApproximation ApproximateExp(TExtendedBits x) {
    return Evaluate(x);
}

std::optional<TExtendedBits> QuickExp(TExtendedBits x) {
    if (const std::optional<TExtendedBits> direct = ExpWithoutEvaluation(x))
        return direct;
    const TExpApproximation approximation = ApproximateExp(x);
    return RoundIfCertain(false, approximation.Exponent, approximation.Mantissa,
                          approximation.Error);
}

TExtendedBits CorrectlyRoundedExp(TExtendedBits x) {
    if (const std::optional<TExtendedBits> direct = ExpWithoutEvaluation(x))
        return *direct;
    const TExpApproximation approximation = Evaluate(x);
    // Most results are normal, and their rounding decided by the low 64 bits alone.
    if (approximation.Exponent >= kMinNormalExponent && approximation.Exponent < kMaxExponent) {
        const auto rest = static_cast<std::uint64_t>(approximation.Mantissa);
        if ((rest > kTopBit ? rest - kTopBit : kTopBit - rest) > approximation.Error) {
            const auto kept = static_cast<std::uint64_t>(approximation.Mantissa >> 64);
            if (rest < kTopBit)
                return {false, approximation.Exponent, kept};
            if (kept != ~std::uint64_t{0})
                return {false, approximation.Exponent, kept + 1};
            return {false, approximation.Exponent + 1, kTopBit};
        }
    }
    if (const std::optional<TExtendedBits> certain = RoundIfCertain(
            false, approximation.Exponent, approximation.Mantissa, approximation.Error))
        return *certain;
    return ExpByMpfr(x);
}

} // namespace ramp::checked
