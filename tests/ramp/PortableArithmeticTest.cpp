// The portable arithmetic against MPFR at 64 bits and, where the processor has it, against the
// x87 unit, bit for bit: every operation on generated operands, zeros and their signs, ties,
// denormals and the ends of the range included.
#include "Arithmetics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using namespace ramp::checked;
using arithmetics::Outcome;
using arithmetics::TOutcome;

// Also the source of the masks: shifted left by n it clears the n lowest bits.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr int kPairs = 200000;

// Operands that reach every path of the rounding: all exponents, with most near 1, near the
// denormals and near the top of the range; significands with all bits, with few (whose sums,
// products and quotients fall exactly on halves), of all ones, and powers of two with or
// without a few low bits (whose differences fall just below halves).
class Operands {
public:
    // The seed fixes the whole sequence, so a failing pair comes up again on the next run. Adding
    // or removing a draw anywhere in the class changes every operand after it.
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    TExtendedBits Next() {
        // The sign is drawn before the significand, as braces evaluate from left to right. The
        // exponent 0 is a placeholder that the switch replaces, except for a zero.
        TExtendedBits x{(random_() & 1) != 0, 0, Significand()};
        switch (random_() % 8) {
        case 0:
            // 140 exponents from the bottom up: the 63 of the denormals and the lowest of the
            // normal ones.
            x.Exponent = kMinExponent + static_cast<std::int32_t>(random_() % 140);
            break;
        case 1:
            x.Exponent = kMaxExponent - static_cast<std::int32_t>(random_() % 70);
            break;
        case 2:
            // The whole range: from -16445 to 16383 there are 32829 exponents.
            x.Exponent = kMinExponent + static_cast<std::int32_t>(random_() % 32829);
            break;
        case 3:
            // One draw in 32 is a zero of either sign, written with exponent and significand 0;
            // the rest of this case goes on to the exponents near 1.
            if (random_() % 4 == 0)
                return {x.Negative, 0, 0};
            [[fallthrough]];
        default:
            x.Exponent = static_cast<std::int32_t>(random_() % 161) - 80;
        }
        // The shift is at most 63, at kMinExponent, where only the top bit is left.
        if (x.Exponent < kMinNormalExponent) // a denormal keeps only the bits above 2^-16445
            x.Significand &= kAllOnes << (kMinNormalExponent - x.Exponent);
        return x;
    }

    // An operand for `x` to meet: mostly a few exponents away, so that their bits overlap.
    TExtendedBits Near(TExtendedBits x) {
        TExtendedBits y = Next();
        // A zero is left as drawn, since it has to keep the exponent 0.
        if (random_() % 4 != 0 && x.Significand != 0 && y.Significand != 0) {
            // The offset runs from -70 to 70, a little past the 64 bits of a significand, so the
            // smaller operand may also lie wholly below the larger one's last bit and matter only
            // to the rounding. The clamp stays at normal exponents because y's low bits may be
            // set, which a denormal could not hold.
            y.Exponent = std::clamp(x.Exponent + static_cast<std::int32_t>(random_() % 141) - 70,
                                    kMinNormalExponent, kMaxExponent);
            // With equal significands, equal exponents too give exact cancellation or exact
            // doubling.
            if (random_() % 8 == 0)
                y.Significand = x.Significand;
        }
        return y;
    }

    // An operand for `x` to be multiplied with or divided by so that the result lands near
    // the denormals or the top of the range.
    TExtendedBits Towards(TExtendedBits x, bool multiply) {
        TExtendedBits y = Next();
        if (x.Significand == 0 || y.Significand == 0)
            return y;
        // The exponent aimed at for the result: from the smallest normal one down past the last
        // denormal, or one of the top three, where the product of the significands can still carry
        // it over the top.
        const std::int32_t target =
            random_() % 2 == 0 ? kMinNormalExponent - static_cast<std::int32_t>(random_() % 70)
                               : kMaxExponent - static_cast<std::int32_t>(random_() % 3);
        // Exponents add in a product and subtract in a quotient. For x at 2^-10000 and a target of
        // -16400, a factor gets -6400. Where the exponent needed is not a normal one, the clamp
        // wins and the result misses the target.
        y.Exponent = std::clamp(multiply ? target - x.Exponent : x.Exponent - target,
                                kMinNormalExponent, kMaxExponent);
        return y;
    }

    std::uint64_t Bits() { return random_(); }

private:
    // Every branch leaves the top bit set, as the form of a nonzero operand requires; Next clears
    // low bits afterwards for denormals.
    std::uint64_t Significand() {
        switch (random_() % 6) {
        case 0: // a few leading bits
            return (random_() | kTopBit) & (kAllOnes << (random_() % 64));
        case 1:
            // All ones, or all but the last one or two bits: a rounding up can then carry through
            // the whole significand into the exponent.
            return kAllOnes << (random_() % 3);
        case 2: // a power of two, or just above one
            return kTopBit | (random_() % 2 == 0 ? 0 : random_() >> (random_() % 64));
        default:
            return random_() | kTopBit;
        }
    }

    std::mt19937_64 random_;
};

template <typename Extended> Extended Make(TExtendedBits x) {
    return Extended::FromBits(x);
}

// MPFR's result for an operation of two operands, or the fault the arithmetic must raise.
template <typename Operation>
TOutcome MpfrBinary(TExtendedBits x, TExtendedBits y, Operation operation) {
    // Both operands fit in 64 bits exactly, so the operation does the only rounding; its ternary
    // value is handed back for MpfrOutcome to work with.
    return arithmetics::MpfrOutcome([&](mpfr_ptr r) {
        MPFR_DECL_INIT(a, 64);
        MPFR_DECL_INIT(b, 64);
        SetMpfr(a, x);
        SetMpfr(b, y);
        return operation(r, a, b, MPFR_RNDN);
    });
}

// Checks one binary operation over the generated pairs: in every arithmetic, MPFR's result.
template <typename Pick, typename Operation, typename Reference>
void ExpectBinary(const char* name, std::uint64_t seed, Pick pick, Operation operation,
                  Reference reference) {
    Operands operands(seed);
    long differences = 0;
    // Stops once ten differences are counted, so that a broken operation does not flood the log.
    // One pair is still checked in every arithmetic, so the count can end a little above ten.
    for (int i = 0; i < kPairs && differences < 10; ++i) {
        const TExtendedBits x = operands.Next();
        const TExtendedBits y = pick(operands, x);
        const TOutcome expected = reference(x, y);
        arithmetics::TAll::ForEach([&]<typename Extended>() {
            // Conversion, operation and reading back all run inside the lambda, so a fault becomes
            // an outcome that is compared like a result.
            const TOutcome outcome =
                Outcome([&] { return operation(Make<Extended>(x), Make<Extended>(y)).Bits(); });
            if (outcome != expected) {
                ++differences;
                ADD_FAILURE() << arithmetics::Text(x) << " " << name << " " << arithmetics::Text(y)
                              << " in the " << arithmetics::Name<Extended>() << " arithmetic";
                // The failure above names the operands; this one prints both outcomes.
                EXPECT_EQ(outcome, expected);
            }
        });
    }
}

TEST(PortableArithmetic, SubtractsAsMpfrAndTheX87UnitDo) {
    // Near makes the bits overlap, which brings cancellation and ties that independent exponents
    // would seldom give.
    ExpectBinary(
        "-", 1, [](Operands& o, TExtendedBits x) { return o.Near(x); },
        [](auto a, auto b) { return Sub(a, b); },
        [](TExtendedBits x, TExtendedBits y) { return MpfrBinary(x, y, mpfr_sub); });
}

TEST(PortableArithmetic, AddsAsMpfrAndTheX87UnitDo) {
    ExpectBinary(
        "+", 9, [](Operands& o, TExtendedBits x) { return o.Near(x); },
        [](auto a, auto b) { return Add(a, b); },
        [](TExtendedBits x, TExtendedBits y) { return MpfrBinary(x, y, mpfr_add); });
}

TEST(PortableArithmetic, MultipliesAsMpfrAndTheX87UnitDo) {
    // Operands near 1 would hardly ever leave the normal range, so Towards picks the second to
    // drive the product to its ends.
    ExpectBinary(
        "*", 2, [](Operands& o, TExtendedBits x) { return o.Towards(x, true); },
        [](auto a, auto b) { return Mul(a, b); },
        [](TExtendedBits x, TExtendedBits y) { return MpfrBinary(x, y, mpfr_mul); });
}

TOutcome MpfrQuotient(TExtendedBits x, TExtendedBits y) {
    // MPFR returns NaN for 0 / 0 and an infinity for x / 0, so the fault is told here from the
    // operands before it is asked.
    if (y.Significand == 0)
        return x.Significand == 0 ? TFault::InvalidOperation : TFault::DivisionByZero;
    return MpfrBinary(x, y, mpfr_div);
}

TEST(PortableArithmetic, DividesAsMpfrAndTheX87UnitDo) {
    ExpectBinary(
        "/", 3, [](Operands& o, TExtendedBits x) { return o.Towards(x, false); },
        [](auto a, auto b) { return Div(a, b); }, MpfrQuotient);
}

TEST(PortableArithmetic, DividesByAFixedDivisorAsByAnyOther) {
    // The reference is that of plain division, so a divisor prepared once must give the same bits
    // and the same faults, zero divisors included.
    ExpectBinary(
        "/", 5, [](Operands& o, TExtendedBits x) { return o.Towards(x, false); },
        [](auto a, auto b) { return Div(a, arithmetics::FixedDivisor(b)); }, MpfrQuotient);
}

TEST(PortableArithmetic, SignedZerosAndExactCancellation) {
    const TExtendedBits zero{}, minusZero{true, 0, 0}, one = kOneBits, minusOne{true, 0, kTopBit};
    // Under rounding to nearest, x - x is +0, and a difference of zeros is -0 only for -0 - +0. A
    // product's sign is negative when exactly one factor's is, zeros included.
    const struct {
        TExtendedBits a, b, difference, product;
    } cases[] = {
        {zero, zero, zero, zero},
        {minusZero, zero, minusZero, minusZero},
        {zero, minusZero, zero, minusZero},
        {minusZero, minusZero, zero, zero},
        {one, one, zero, one},
        {minusOne, minusOne, zero, one},
        {minusZero, one, minusOne, minusZero},
        {one, minusZero, one, minusZero},
    };
    // A sum of zeros is -0 only if both are -0; exact cancellation gives +0.
    const struct {
        TExtendedBits a, b, sum;
    } sums[] = {
        {zero, zero, zero},      {minusZero, zero, zero},
        {zero, minusZero, zero}, {minusZero, minusZero, minusZero},
        {one, minusOne, zero},   {minusOne, one, zero},
    };
    arithmetics::TAll::ForEach([&]<typename Extended>() {
        for (const auto& c : cases) {
            SCOPED_TRACE(arithmetics::Text(c.a) + " and " + arithmetics::Text(c.b) + " in the " +
                         arithmetics::Name<Extended>() + " arithmetic");
            // Bits are compared rather than values, because == takes the two zeros as equal.
            EXPECT_EQ(Sub(Make<Extended>(c.a), Make<Extended>(c.b)).Bits(), c.difference);
            EXPECT_EQ(Mul(Make<Extended>(c.a), Make<Extended>(c.b)).Bits(), c.product);
            // Negation has to turn +0 into -0, which computing 0 - x would not do.
            EXPECT_EQ((-Make<Extended>(c.a)).Bits(),
                      (TExtendedBits{!c.a.Negative, c.a.Exponent, c.a.Significand}));
        }
        for (const auto& c : sums)
            EXPECT_EQ(Add(Make<Extended>(c.a), Make<Extended>(c.b)).Bits(), c.sum)
                << arithmetics::Text(c.a) << " + " << arithmetics::Text(c.b) << " in the "
                << arithmetics::Name<Extended>() << " arithmetic";
        EXPECT_EQ(Div(Make<Extended>(minusZero), Make<Extended>(one)).Bits(), minusZero);
        EXPECT_EQ(Div(Make<Extended>(zero), Make<Extended>(minusOne)).Bits(), minusZero);
    });
}

TEST(PortableArithmetic, ComparesAsMpfrDoes) {
    Operands operands(4);
    for (int i = 0; i < kPairs; ++i) {
        const TExtendedBits x = operands.Next();
        // Random operands are hardly ever equal, so every third pair is an operand and itself.
        const TExtendedBits y = i % 3 == 0 ? x : operands.Near(x);
        MPFR_DECL_INIT(a, 64);
        MPFR_DECL_INIT(b, 64);
        const TExtendedRange range;
        SetMpfr(a, x);
        SetMpfr(b, y);
        // Only the sign of mpfr_cmp's result has a meaning, so the comparisons below use no more
        // than that.
        const int expected = mpfr_cmp(a, b);
        arithmetics::TAll::ForEach([&]<typename Extended>() {
            const auto order = Make<Extended>(x) <=> Make<Extended>(y);
            ASSERT_EQ(order < 0, expected < 0)
                << arithmetics::Text(x) << " " << arithmetics::Text(y);
            ASSERT_EQ(order == 0, expected == 0)
                << arithmetics::Text(x) << " " << arithmetics::Text(y);
            // Operator == is asked separately, as it need not go through <=>. Zeros of opposite
            // sign must be equal here.
            ASSERT_EQ(Make<Extended>(x) == Make<Extended>(y), expected == 0);
        });
    }
}

TEST(PortableArithmetic, ConvertsIntegersAndDoublesExactly) {
    std::mt19937_64 random(5);
    const TExtendedRange range;
    MPFR_DECL_INIT(value, 64);
    std::vector<std::int64_t> integers = {0, 1, -1, std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max()};
    std::vector<double> doubles = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0x1p-1074,
                                   -0x1p-1074,
                                   0x1p-1022,
                                   0x0.fffffffffffffp-1022,
                                   std::numeric_limits<double>::max(),
                                   -std::numeric_limits<double>::max()};
    for (int i = 0; i < 100000; ++i) {
        // The shift of 0 to 63 gives integers of every length; negative ones come only from draws
        // left unshifted.
        integers.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
        // Clears the eleven exponent bits and fills in 0 to 2046, leaving out 2047, which marks
        // infinities and NaNs; 0 gives denormals.
        doubles.push_back(std::bit_cast<double>((random() & ~(std::uint64_t{0x7FF} << 52)) |
                                                (random() % 0x7FF) << 52)); // finite
    }
    arithmetics::TAll::ForEach([&]<typename Extended>() {
        for (const std::int64_t n : integers) {
            mpfr_set_sj(value, n, MPFR_RNDN);
            ASSERT_EQ(Extended(n).Bits(), MpfrToBits(value)) << n;
            // The low half is a second input, for the 32-bit constructor: 2^32 + 5 is also tried
            // as 5.
            const auto low = static_cast<std::int32_t>(n);
            mpfr_set_si(value, low, MPFR_RNDN);
            ASSERT_EQ(Extended(low).Bits(), MpfrToBits(value)) << low;
        }
        for (const double d : doubles) {
            mpfr_set_d(value, d, MPFR_RNDN);
            ASSERT_EQ(Extended(d).Bits(), MpfrToBits(value)) << d;
        }
    });
}

// What a store to double gives: the bits of the double, or the fault.
using TStored = std::variant<std::uint64_t, TFault>;

TEST(PortableArithmetic, StoresToDoubleAsTheX87UnitDoes) {
    std::mt19937_64 random(6);
    const TExtendedRange range;
    MPFR_DECL_INIT(value, 64);
    long differences = 0;
    for (int i = 0; i < kPairs && differences < 10; ++i) {
        // Exponents across the double range and a little beyond; significands whose bits below
        // the double's last are random, exactly half, or half and a little.
        TExtendedBits x{(random() & 1) != 0, static_cast<std::int32_t>(random() % 2240) - 1140,
                        random() | kTopBit};
        // A double keeps 53 of the 64 bits, so 11 lie below its last one. Under 2^-1022 each
        // exponent costs one more: at -1030 it is 19. At 64 no bit is kept.
        const int below = x.Exponent >= -1022 ? 11 : std::min(64, 11 + (-1022 - x.Exponent));
        // Keeps the upper bits, sets the half bit and draws the lowest at random: a tie, or just
        // above one. The mask is shifted in two steps because below can be 64, and a single shift
        // by 64 is undefined.
        if (random() % 3 == 0)
            x.Significand = (x.Significand & (kAllOnes << 1 << (below - 1))) |
                            (std::uint64_t{1} << (below - 1)) | (random() % 2);
        SetMpfr(value, x);
        const double rounded = mpfr_get_d(value, MPFR_RNDN);
        // MPFR gives an infinity where the store must raise Overflow. Other results are compared
        // as bits, so the sign of a zero counts.
        const TStored expected = std::isinf(rounded)
                                     ? TStored(TFault::Overflow)
                                     : TStored(std::bit_cast<std::uint64_t>(rounded));
        arithmetics::TAll::ForEach([&]<typename Extended>() {
            const TStored stored = [&]() -> TStored {
                try {
                    return std::bit_cast<std::uint64_t>(StoreDouble(Make<Extended>(x)));
                } catch (const ramp::ERampError& e) {
                    return e.Kind();
                }
            }();
            // The count goes up for each arithmetic that differs, but only the first ten are
            // reported.
            if (stored != expected && ++differences <= 10)
                ADD_FAILURE() << arithmetics::Text(x) << " stored in the "
                              << arithmetics::Name<Extended>() << " arithmetic";
        });
    }
}

TEST(PortableArithmetic, TruncatesAsTheX87UnitDoes) {
    std::mt19937_64 random(7);
    // The edges of the 64-bit integers: -2^63 fits, while -(2^63 + 1) and 2^63 do not. Exponent 62
    // with all ones is 2^63 - 0.5, which truncates to the largest integer, and exponent -1 with
    // all ones lies just below 1 and gives 0.
    std::vector<TExtendedBits> values = {
        {},
        {true, 0, 0},
        kOneBits,
        {true, 63, kTopBit},
        {true, 63, kTopBit + 1},
        {false, 63, kTopBit},
        {false, 62, kAllOnes},
        {true, 62, kAllOnes},
        {false, -1, kAllOnes},
        {true, kMinExponent, kTopBit},
    };
    // Exponents from -3 to 66 run from fractions that truncate to 0 to values beyond 64-bit
    // integers.
    for (int i = 0; i < 100000; ++i)
        values.push_back({(random() & 1) != 0, static_cast<std::int32_t>(random() % 70) - 3,
                          random() | kTopBit});
    const TExtendedRange range;
    MPFR_DECL_INIT(value, 64);
    arithmetics::TAll::ForEach([&]<typename Extended>() {
        for (const TExtendedBits x : values) {
            SetMpfr(value, x);
            // Whether it fits is judged with the same rounding towards zero as the conversion, so
            // 2^63 - 0.5 counts as fitting.
            const std::variant<std::int64_t, TFault> expected =
                mpfr_fits_intmax_p(value, MPFR_RNDZ)
                    ? std::variant<std::int64_t, TFault>(mpfr_get_sj(value, MPFR_RNDZ))
                    : TFault::InvalidOperation;
            const std::variant<std::int64_t, TFault> truncated =
                [&]() -> std::variant<std::int64_t, TFault> {
                try {
                    return TruncInt64(Make<Extended>(x));
                } catch (const ramp::ERampError& e) {
                    return e.Kind();
                }
            }();
            ASSERT_EQ(truncated, expected) << arithmetics::Text(x) << " in the "
                                           << arithmetics::Name<Extended>() << " arithmetic";
        }
    });
}

TEST(PortableArithmetic, PiAndTheFormatConversions) {
    EXPECT_EQ(*RoundedByMpfr([](mpfr_ptr r) { return mpfr_const_pi(r, MPFR_RNDN); }), kPiBits);
    // One generator serves all the arithmetics, so each gets the next 10000 operands, not the same
    // ones.
    Operands operands(8);
    arithmetics::TAll::ForEach([&]<typename Extended>() {
        for (int i = 0; i < 10000; ++i) {
            const TExtendedBits x = operands.Next();
            // The other tests enter through FromBits and leave through Bits, so they prove
            // something only if this round trip changes nothing.
            ASSERT_EQ(Make<Extended>(x).Bits(), x);
        }
    });
}

} // namespace
