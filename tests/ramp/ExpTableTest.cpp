// e^x's written-out constants against their exact values, rounded to nearest by MPFR.
#include "ExpTable.h"

#include "MpfrExtended.h"

#include <gtest/gtest.h>

namespace ramp::checked {
namespace {

// An integer below 2^128 as 128 bits.
TUInt128 ToUInt128(mpfr_srcptr value) {
    // Splits the value into floor(value / 2^64) and the remainder, each of which fits 64 bits. The
    // 256-bit temporaries keep both steps exact and leave the argument unchanged.
    MPFR_DECL_INIT(high, 256);
    MPFR_DECL_INIT(low, 256);
    mpfr_div_2ui(high, value, 64, MPFR_RNDN);
    mpfr_floor(high, high);
    mpfr_mul_2ui(low, high, 64, MPFR_RNDN);
    mpfr_sub(low, value, low, MPFR_RNDN);
    return TUInt128{mpfr_get_uj(high, MPFR_RNDN)} << 64 | mpfr_get_uj(low, MPFR_RNDN);
}

// `value` × 2^scale, rounded to an integer.
void Scaled(mpfr_ptr result, mpfr_srcptr value, long scale) {
    // Scaling by a power of two is exact, so mpfr_rint does the only rounding. The result may be
    // the same variable as the value.
    mpfr_mul_2si(result, value, scale, MPFR_RNDN);
    mpfr_rint(result, result, MPFR_RNDN);
}

TEST(ExpTable, StepsAsLn2Gives) {
    MPFR_DECL_INIT(ln2, 256);
    mpfr_const_log2(ln2, MPFR_RNDN);
    MPFR_DECL_INIT(value, 256);
    mpfr_ui_div(value, 1, ln2, MPFR_RNDN);
    Scaled(value, value, kExpTableBits + 54);
    EXPECT_TRUE(ToUInt128(value) == kExpStepsPerUnit);

    MPFR_DECL_INIT(step, 256);
    mpfr_div_2ui(step, ln2, kExpTableBits, MPFR_RNDN);
    Scaled(value, step, 112);
    EXPECT_TRUE(ToUInt128(value) == kExpStepHigh);
    // The rest, at 2^-176: a signed value.
    mpfr_mul_2ui(step, step, 112, MPFR_RNDN);
    // At this point value still holds the rounded high part, so the difference lies within half a
    // unit either way. Scaled by 2^64 it stays within 2^63 in magnitude.
    mpfr_sub(value, step, value, MPFR_RNDN);
    Scaled(value, value, 64);
    EXPECT_EQ(mpfr_get_sj(value, MPFR_RNDN), kExpStepLow);
}

TEST(ExpTable, PowersOfTwoAsMpfrGives) {
    MPFR_DECL_INIT(value, 256);
    for (int j = 0; j < kExpTableSize; ++j) {
        // 2^(j / table size) lies in [1, 2), so at scale 2^127 each entry has its top bit set; j =
        // 0 gives exactly 2^127.
        mpfr_set_ui_2exp(value, static_cast<unsigned long>(j), -kExpTableBits, MPFR_RNDN);
        mpfr_exp2(value, value, MPFR_RNDN);
        Scaled(value, value, 127);
        EXPECT_TRUE(ToUInt128(value) == kExpPowers[j]) << "2^(" << j << "/256)";
    }
}

} // namespace
} // namespace ramp::checked
