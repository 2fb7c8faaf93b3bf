// e^x and ln x in every arithmetic against MPFR's correctly rounded ones at 64 bits: hard cases,
// the ends of the range, and many random arguments.
#include "CorrectlyRounded.h"

#include "Arithmetics.h"
#include "ExpEvaluation.h"
#include "Midpoints.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

#ifndef TARVIK_RANDOM_EXP_ARGUMENTS
#define TARVIK_RANDOM_EXP_ARGUMENTS 1000000
#endif

namespace {

using namespace ramp::checked;
using arithmetics::MpfrExp;
using arithmetics::MpfrLn;
using arithmetics::TOutcome;

constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// Arguments whose exact e^x or ln x lies very close to a midpoint between two extended values,
// found by find_hard_cases (FindHardCases.cpp) and measured there in units in the last place:
// e^x within 2^-27 over the whole range (seed 2), within 2^-26 in the ramp's range [-50, 0]
// (seed 3) and the closest of those within 2^-20 among the denormal results (seed 7); ln x
// within 2^-20 over the whole range (seed 5) and near 1 (seed 6).
constexpr TExtendedBits kHardExpArguments[] = {
    {true, -23, 0x8231A8A4A451789E},  // 5.9e-10
    {false, -4, 0xE0FA40D44D215F78},  // 2.3e-10
    {false, -28, 0x845C2C4EA10D11D8}, // 3.8e-09
    {false, -8, 0x8CD1C0487A5544A0},  // 1.6e-09
    {true, -16, 0xD624282D64D8D5F9},  // 3e-10
    {true, -17, 0x835680EC3BD2DE77},  // 2.2e-09
    {false, -12, 0xB285BD4AE436414C}, // 4e-09
    {false, -46, 0xC1EA9FFFFFFFBD6C}, // 1.9e-09
    {true, 5, 0xAD734BB604330B41},    // 1.4e-09
    {false, -46, 0xEBA19FFFFFF597A1}, // 6.5e-09
    {true, -28, 0xA798C07DCF8A6465},  // 1.5e-09
    {false, -11, 0xB763E5D61F2CB251}, // 2.1e-11
    {true, 3, 0xA89459FB4DF714FD},    // 2.1e-09
    {false, -8, 0x8EDAF6FD0A4313DD},  // 2.3e-09
    {false, -62, 0xDFFFFFFC13B8DD68}, // 3.7e-09
    {true, -35, 0xAA2D12E20E23FC69},  // 3.2e-09
    {true, -60, 0xAC00000016EE2EC7},  // 6.7e-10
    {false, -39, 0xB302A63FFF05ACED}, // 2.9e-09
    {true, -12, 0xD79C15AE74FCBFCA},  // 3.5e-09
    {true, 0, 0xFB7B6D690BF89C68},    // 2.2e-10
    {true, -13, 0xB8535D89A39BD46A},  // 1.1e-09
    {true, -30, 0x99339DDF5EBAF474},  // 2.2e-09
    // the ramp's range
    {true, 0, 0xDA572EF6CEBC5C76},   // 1.4e-08
    {true, 3, 0x9627CCB2FD708C69},   // 1.4e-08
    {true, -5, 0x8FBE024A00431C75},  // 3.2e-09
    {true, -12, 0xD23565C9410FE6C9}, // 1e-08
    {true, -2, 0x9C2F622B0D2F5188},  // 1.2e-08
    {true, -1, 0x880E35B94C5EFADB},  // 3.7e-10
    {true, -7, 0xD1DA3275B4D6A19B},  // 8.9e-10
    {true, -10, 0xEA1A0DF7239D5046}, // 1.4e-08
    {true, -12, 0xFC07EF8643793F38}, // 3.6e-09
    {true, -12, 0x9355F68BA3301306}, // 1.2e-08
    {true, -16, 0xE497A64FC66AF8F7}, // 8.8e-09
    {true, -15, 0xEE6FD1DB14371FD8}, // 7e-09
    {true, -6, 0xBED27E4E7E5B1BC8},  // 1.5e-08
    {true, -8, 0xAD95AFB7FB4DF476},  // 1.3e-09
    {true, -14, 0xDC3586FB56D34158}, // 8.4e-09
    {true, -3, 0xC80109FDE1894F67},  // 2.9e-09
    {true, 0, 0xB546AC77ECEA38C3},   // 6.4e-09
    {true, -7, 0x9C500D153E75F3A8},  // 1.4e-08
    {true, -7, 0xAA0FE98B7950BC9D},  // 4.1e-09
    {true, -16, 0xB9086CD1AA0FF1FD}, // 1.3e-08
    {true, -8, 0xFF29CDEF40436E88},  // 9.3e-09
    // denormal results
    {true, 13, 0xB1A43D3D928F3790}, // 2.8e-09
    {true, 13, 0xB1A9535B8CC11B46}, // 1.2e-08
    {true, 13, 0xB16EAB9E692774F4}, // 1.9e-08
    {true, 13, 0xB1A1B787388358EB}, // 2.2e-08
    {true, 13, 0xB16EA460AE28AAC6}, // 3.7e-08
    {true, 13, 0xB1E6523B5F04F311}, // 3.8e-08
    {true, 13, 0xB1ECE5012E7BC79B}, // 4.2e-08
    {true, 13, 0xB203337841FF73DE}, // 5.2e-08
    {true, 13, 0xB1FB7C5270F04631}, // 5.4e-08
    {true, 13, 0xB194083E1B054B40}, // 5.5e-08
    {true, 13, 0xB1883D846666FDB7}, // 5.8e-08
    {true, 13, 0xB1DA79306EE7E70E}, // 6.1e-08
};

constexpr TExtendedBits kHardLnArguments[] = {
    {false, 5940, 0xD44AF51BFF024B39},   // 1.6e-07
    {false, 8052, 0x9C85CFF7FDA80B0B},   // 5.2e-07
    {false, 4368, 0xDFD10635563EE644},   // 7.7e-07
    {false, -1675, 0xB8213BCCC672CD0A},  // 3.3e-07
    {false, 3042, 0xA9A176B3436ABA42},   // 9.1e-07
    {false, 1203, 0xF65D835D2FB2A540},   // 2.4e-07
    {false, -810, 0xBBBFE5F5B02007CC},   // 6.4e-07
    {false, 5702, 0xA9C5ED8AE02F0608},   // 9.2e-07
    {false, 8878, 0xA7C60EE815ADF546},   // 8.4e-07
    {false, 3389, 0xCD7E1EDC49334C81},   // 4.8e-07
    {false, -10153, 0xB3131FDA3627DB29}, // 4.9e-07
    {false, 14653, 0xCEAD28B74D800468},  // 3.3e-07
    {false, 13903, 0xBBBD5063C00A9F49},  // 8.5e-07
    // near 1
    {false, -1, 0x8569ACB4FF0AE925}, // 6.2e-07
    {false, 0, 0x9BC4FEEE2FB71716},  // 4.1e-07
    {false, 0, 0xBD42A647BFD6D90D},  // 3.6e-07
    {false, 0, 0xB9248DA6FC5EBC7C},  // 2.3e-08
    {false, -1, 0xD63D58C944130D6B}, // 5.2e-07
    {false, 0, 0xE807875B8077A16D},  // 7.5e-07
};

enum class TFunction { Exp, Ln };

template <typename Extended> TOutcome In(TFunction function, TExtendedBits x) {
    return arithmetics::Outcome([function, x] {
        const Extended value = Extended::FromBits(x);
        return (function == TFunction::Exp ? Exp(value) : Ln(value)).Bits();
    });
}

// e^x or ln x in each arithmetic is MPFR's; MPFR's is `expected`, where given.
void ExpectRounded(TFunction function, TExtendedBits x,
                   std::optional<TOutcome> expected = std::nullopt) {
    const bool exp = function == TFunction::Exp;
    const TOutcome reference = exp ? MpfrExp(x) : MpfrLn(x);
    const char* name = exp ? "e^" : "ln ";
    if (expected) {
        EXPECT_EQ(reference, *expected) << "MPFR's " << name << x;
    }
    arithmetics::TAll::ForEach([&]<typename Extended>() {
        EXPECT_EQ(In<Extended>(function, x), reference)
            << name << x << " in the " << arithmetics::Name<Extended>() << " arithmetic";
    });
}

// The extended value nearest to MPFR's `value` (256 bits) in the direction given, and the one
// after it.
TExtendedBits RoundedMpfr(mpfr_srcptr value, mpfr_rnd_t direction) {
    const TExtendedRange range;
    MPFR_DECL_INIT(rounded, 64);
    mpfr_set(rounded, value, direction);
    return MpfrToBits(rounded);
}

TExtendedBits NextUp(TExtendedBits x) {
    const TExtendedRange range;
    MPFR_DECL_INIT(value, 64);
    SetMpfr(value, x);
    mpfr_nextabove(value);
    return MpfrToBits(value);
}

TExtendedBits Power(int exponent, bool negative = false) {
    return {negative, exponent, kTopBit};
}

TEST(CorrectlyRoundedExp, HardCasesRoundAsMpfrDoes) {
    for (const TExtendedBits x : kHardExpArguments) {
        EXPECT_LT(midpoints::UlpsFromMidpoint(x, mpfr_exp), 0x1p-20) << x;
        ExpectRounded(TFunction::Exp, x);
    }
}

TEST(CorrectlyRoundedExp, TheClosestCallsAreLeftToMpfr) {
    // Within 2^-32 units in the last place of a midpoint the fast evaluation cannot be certain:
    // these arguments take the fallback, so the hard cases above test it too.
    int closest = 0;
    for (const TExtendedBits x : kHardExpArguments) {
        if (midpoints::UlpsFromMidpoint(x, mpfr_exp) < 0x1p-32) {
            ++closest;
            EXPECT_FALSE(QuickExp(x).has_value()) << x;
        }
    }
    EXPECT_GT(closest, 0);
}

TEST(CorrectlyRoundedExp, SmallArgumentsRoundTo1OrItsNeighbours) {
    const TExtendedBits one = kOneBits, belowOne{false, -1, kAllOnes};
    const struct {
        TExtendedBits x, expected;
    } cases[] = {
        {{}, one},
        {{true, 0, 0}, one},
        {Power(kMinExponent), one},
        {Power(kMinExponent, true), one},
        {{false, -65, kAllOnes}, one},            // 2^-64 - 2^-128: below the midpoint 1 + 2^-64
        {Power(-64), {false, 0, kTopBit + 1}},    // 2^-129 above the midpoint
        {Power(-65, true), one},                  // 2^-131 above the midpoint 1 - 2^-65
        {{true, -65, kTopBit + 1}, belowOne},     // just below it
        {{true, -65, kAllOnes}, belowOne},        // -2^-64 + 2^-128
        {Power(-64, true), belowOne},             // 1 - 2^-64 + 2^-129
        {{false, -100, 0xA5A5A5A5A5A5A5A5}, one}, // a hundred bits below 1's last
    };
    for (const auto& c : cases)
        ExpectRounded(TFunction::Exp, c.x, c.expected);
}

TEST(CorrectlyRoundedExp, EndsOfTheRangeAsMpfrRoundsThem) {
    const struct {
        TExtendedBits x;
        std::optional<TOutcome> expected;
    } cases[] = {
        {{false, 0, kTopBit}, std::nullopt}, // e
        {{true, 0, kTopBit}, std::nullopt},  // 1/e
        {{false, kMaxExponent, kAllOnes}, TFault::Overflow},
        {{true, kMaxExponent, kAllOnes}, TExtendedBits{}},
        {Power(14), TFault::Overflow},
        {Power(14, true), TExtendedBits{}},
        {{false, 13, kAllOnes}, TFault::Overflow},
        {{true, 13, kAllOnes}, TExtendedBits{}},
    };
    for (const auto& c : cases)
        ExpectRounded(TFunction::Exp, c.x, c.expected);
}

TEST(CorrectlyRoundedExp, EitherSideOfEachBoundaryOfTheRange) {
    const TExtendedBits smallest{false, kMinExponent, kTopBit};
    // The boundaries 2^exponent (1 - k 2^-65) where e^x passes: the midpoint between the
    // largest value and 2^16384 (beyond it, overflow), the smallest normal value, the midpoint
    // between it and the largest denormal, the smallest denormal, half of it (below it, 0), and
    // the midpoint between it and twice it. Near 11400 in magnitude x's last bit moves e^x by
    // 2^-50 of itself: where that is less than a denormal's unit the results are known.
    const struct {
        long exponent;
        std::uint64_t k;
        std::optional<TOutcome> below = std::nullopt, above = std::nullopt;
    } boundaries[] = {
        {16384, 1, std::nullopt, TFault::Overflow},
        {-16382, 0},
        {-16382, 2},
        {-16445, 0, smallest, smallest},
        {-16446, 0, TExtendedBits{}, smallest},
        {-16444, kTopBit, smallest, TExtendedBits{false, kMinExponent + 1, kTopBit}},
    };
    // In MPFR's own range, which holds the boundaries beyond the extended one.
    MPFR_DECL_INIT(boundary, 256);
    MPFR_DECL_INIT(fraction, 256);
    for (const auto& b : boundaries) {
        SCOPED_TRACE(b.exponent);
        mpfr_set_uj_2exp(fraction, b.k, -65, MPFR_RNDN);
        mpfr_ui_sub(boundary, 1, fraction, MPFR_RNDN);
        mpfr_mul_2si(boundary, boundary, b.exponent, MPFR_RNDN);
        mpfr_log(boundary, boundary, MPFR_RNDN);
        ASSERT_TRUE(mpfr_regular_p(boundary));
        const TExtendedBits below = RoundedMpfr(boundary, MPFR_RNDD);
        ExpectRounded(TFunction::Exp, below, b.below);
        ExpectRounded(TFunction::Exp, NextUp(below), b.above);
        EXPECT_TRUE(std::holds_alternative<TExtendedBits>(MpfrExp(below))); // never overflows
    }
}

TEST(CorrectlyRoundedExp, DenormalResultsAreRoundedOnceAtTheirPrecision) {
    std::mt19937_64 random(16);
    for (int i = 0; i < 2000; ++i) {
        // x in (-11400, -11355): e^x among the denormals.
        const TExtendedBits x{true, 13, 0xB16C000000000000 + random() % 0x00B4000000000000};
        const TOutcome reference = MpfrExp(x);
        ASSERT_TRUE(std::holds_alternative<TExtendedBits>(reference));
        ExpectRounded(TFunction::Exp, x);
    }
}

TEST(CorrectlyRoundedExp, EvaluationStaysWithinItsErrorBound) {
    std::mt19937_64 random(1);
    // MPFR's own range, far wider than the extended one, holds e^x for every x evaluated.
    MPFR_DECL_INIT(exact, 256);
    MPFR_DECL_INIT(part, 256);
    // |approximation - e^x| over the bound derived in CorrectlyRoundedExp.cpp, half the one the
    // rounding test takes
    double worst = 0;
    for (int i = 0; i < 100000; ++i) {
        const TExtendedBits x{(random() & 1) != 0, -64 + static_cast<std::int32_t>(random() % 78),
                              random() | kTopBit};
        const TExpApproximation approximation = ApproximateExp(x);
        midpoints::Exact(exact, x, mpfr_exp);
        mpfr_mul_2si(exact, exact, 127 - approximation.Exponent, MPFR_RNDN);
        mpfr_set_uj_2exp(part, static_cast<std::uint64_t>(approximation.Mantissa >> 64), 64,
                         MPFR_RNDN);
        mpfr_sub(exact, exact, part, MPFR_RNDN);
        mpfr_set_uj(part, static_cast<std::uint64_t>(approximation.Mantissa), MPFR_RNDN);
        mpfr_sub(exact, exact, part, MPFR_RNDN);
        const double error =
            std::abs(mpfr_get_d(exact, MPFR_RNDN)) / static_cast<double>(approximation.Error / 2);
        worst = std::max(worst, error);
        ASSERT_LE(error, 1) << "e^" << x;
    }
    RecordProperty("worst_error_over_bound", std::to_string(worst));
}

TEST(CorrectlyRoundedExp, RandomArgumentsOverTheWholeRangeAgreeWithMpfr) {
    std::mt19937_64 random(2);
    long differences = 0;
    for (long i = 0; i < TARVIK_RANDOM_EXP_ARGUMENTS; ++i) {
        // Exponents from below the tiny arguments to beyond the range, and a few denormals.
        TExtendedBits x{(random() & 1) != 0, -70 + static_cast<std::int32_t>(random() % 86),
                        random() | kTopBit};
        if (i % 1000 == 0)
            x = {(random() & 1) != 0, kMinExponent, kTopBit};
        const TOutcome reference = MpfrExp(x);
        arithmetics::TAll::ForEach([&]<typename Extended>() {
            if (In<Extended>(TFunction::Exp, x) != reference && ++differences <= 10)
                ADD_FAILURE() << "e^" << x << " in the " << arithmetics::Name<Extended>()
                              << " arithmetic";
        });
    }
    EXPECT_EQ(differences, 0);
}

TEST(CorrectlyRoundedExp, RandomArgumentsOfTheRampAgreeWithMpfr) {
    std::mt19937_64 random(3);
    long differences = 0;
    for (long i = 0; i < TARVIK_RANDOM_EXP_ARGUMENTS; ++i) {
        // -m × 2^-58, m uniform below 50 × 2^58: uniform in (-50, 0].
        const std::uint64_t m = random() % (std::uint64_t{50} << 58);
        if (m == 0)
            continue;
        const int shift = std::countl_zero(m);
        const TExtendedBits x{true, 63 - 58 - shift, m << shift};
        const TOutcome reference = MpfrExp(x);
        arithmetics::TAll::ForEach([&]<typename Extended>() {
            if (In<Extended>(TFunction::Exp, x) != reference && ++differences <= 10)
                ADD_FAILURE() << "e^" << x << " in the " << arithmetics::Name<Extended>()
                              << " arithmetic";
        });
    }
    EXPECT_EQ(differences, 0);
}

TEST(CorrectlyRoundedLn, HardCasesRoundAsMpfrDoes) {
    for (const TExtendedBits x : kHardLnArguments) {
        EXPECT_LT(midpoints::UlpsFromMidpoint(x, mpfr_log), 0x1p-20) << x;
        ExpectRounded(TFunction::Ln, x);
    }
}

TEST(CorrectlyRoundedLn, EdgesOfTheRangeAndFaults) {
    const struct {
        TExtendedBits x;
        std::optional<TOutcome> expected;
    } cases[] = {
        {kOneBits, TExtendedBits{}},
        {{false, 0, kTopBit + 1}, std::nullopt}, // 1 + 2^-63
        {{false, -1, kAllOnes}, std::nullopt},   // 1 - 2^-64
        {{false, -1, kAllOnes - 1}, std::nullopt},
        {{false, 0, kTopBit + 0x1234}, std::nullopt},
        {Power(1), TExtendedBits{false, -1, 0xB17217F7D1CF79AC}},       // ln 2
        {Power(kMinExponent), std::nullopt},                            // the smallest denormal
        {{false, kMinNormalExponent - 1, kAllOnes << 1}, std::nullopt}, // the largest denormal
        {Power(kMinNormalExponent), std::nullopt},
        {{false, kMaxExponent, kAllOnes}, std::nullopt}, // the largest value
        {{}, TFault::DivisionByZero},
        {{true, 0, 0}, TFault::DivisionByZero},
        {Power(0, true), TFault::InvalidOperation},
        {Power(kMinExponent, true), TFault::InvalidOperation},
    };
    for (const auto& c : cases)
        ExpectRounded(TFunction::Ln, c.x, c.expected);
}

TEST(CorrectlyRoundedLn, RandomArgumentsAgreeWithMpfr) {
    std::mt19937_64 random(4);
    for (int i = 0; i < 20000; ++i) {
        TExtendedBits x{false, kMinExponent + static_cast<std::int32_t>(random() % 32829),
                        random() | kTopBit};
        if (x.Exponent < kMinNormalExponent)
            x.Significand &= kAllOnes << (kMinNormalExponent - x.Exponent);
        if (i % 2 == 0) // near 1
            x.Exponent = -1 + static_cast<std::int32_t>(random() % 2);
        ExpectRounded(TFunction::Ln, x);
        if (HasFailure())
            return;
    }
}

} // namespace
