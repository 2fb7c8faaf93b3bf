#include "ExpMinusOne.h"

#include "MpfrExtended.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using ramp::ExpMinusOne;

// |ExpMinusOne(u) - e^u + 1| in units in the last place of the double nearest e^u - 1.
double UlpsOff(double u) {
    MPFR_DECL_INIT(exact, 256);
    mpfr_set_d(exact, u, MPFR_RNDN);
    mpfr_expm1(exact, exact, MPFR_RNDN);
    const double nearest = mpfr_get_d(exact, MPFR_RNDN);
    mpfr_sub_d(exact, exact, ExpMinusOne(u), MPFR_RNDN);
    const double ulp = std::nextafter(std::fabs(nearest), HUGE_VAL) - std::fabs(nearest);
    return std::fabs(mpfr_get_d(exact, MPFR_RNDN)) / ulp;
}

TEST(ExpMinusOne, LiesWithin051UnitsInTheLastPlaceOfTheExactValue) {
    std::mt19937_64 random(9);
    double worst = 0;
    for (int i = 0; i < 50000; ++i) {
        // Magnitudes from 2^-60 to 2^9, both signs, and many around 2^-4 where the way of
        // computing it changes.
        const double scale = i % 4 == 0 ? -4 : -60 + static_cast<double>(random() % 69);
        const double u = std::ldexp(static_cast<double>(random() >> 11) * 0x1p-53 + 0.5, scale) *
                         (random() % 2 == 0 ? 1 : -1);
        worst = std::max(worst, UlpsOff(u));
        ASSERT_LE(UlpsOff(u), 0.51) << u;
    }
    RecordProperty("worst_ulps", std::to_string(worst));
}

TEST(ExpMinusOne, EndsOfTheRange) {
    EXPECT_TRUE(std::isnan(ExpMinusOne(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(ExpMinusOne(HUGE_VAL), HUGE_VAL);
    EXPECT_EQ(ExpMinusOne(710), HUGE_VAL); // e^710 - 1 = 2.2e308
    EXPECT_EQ(ExpMinusOne(1e300), HUGE_VAL);
    EXPECT_EQ(ExpMinusOne(-HUGE_VAL), -1.0);
    EXPECT_EQ(ExpMinusOne(-50), -1.0);
    EXPECT_EQ(ExpMinusOne(-40), -1.0); // e^-40 = 4.2e-18 lies below half an ulp of -1
    EXPECT_LE(UlpsOff(709.5), 0.51);
    EXPECT_LE(UlpsOff(-49.5), 0.51);
    EXPECT_EQ(ExpMinusOne(0x1p-1074), 0x1p-1074);
    EXPECT_FALSE(std::signbit(ExpMinusOne(0.0)));
    EXPECT_TRUE(std::signbit(ExpMinusOne(-0.0)));
}

} // namespace
