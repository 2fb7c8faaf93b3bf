// The speed a timer really runs at, and its difference from the plateau's, held to the exact
// rationals rounded once by MPFR.
#include "formats/TableOptions.h"

#include <cmath>
#include <cstdint> // before mpfr.h, which then declares its intmax_t functions
#include <gtest/gtest.h>
#include <mpfr.h>
#include <random>

namespace {

using formats::TimerStep;
using formats::TTimer;

struct TExact {
    double Speed;
    double Difference;
};

// Clock / (prescaler × ticks), and |clock - prescaler × ticks × speed| / |prescaler × ticks ×
// speed|: every step exact in MPFR's wide precision but the one rounding to 53 bits.
TExact Exactly(double clock, std::int32_t prescaler, std::int32_t speed, std::int64_t ticks) {
    MPFR_DECL_INIT(exactClock, 53);
    MPFR_DECL_INIT(period, 128);
    MPFR_DECL_INIT(ticksValue, 64);
    MPFR_DECL_INIT(product, 192);
    MPFR_DECL_INIT(apart, 512);
    MPFR_DECL_INIT(real, 53);
    MPFR_DECL_INIT(difference, 53);
    EXPECT_EQ(mpfr_set_d(exactClock, clock, MPFR_RNDN), 0);
    EXPECT_EQ(mpfr_set_sj(ticksValue, ticks, MPFR_RNDN), 0);
    EXPECT_EQ(mpfr_mul_si(period, ticksValue, prescaler, MPFR_RNDN), 0);
    mpfr_div(real, exactClock, period, MPFR_RNDN);
    EXPECT_EQ(mpfr_mul_si(product, period, speed, MPFR_RNDN), 0);
    EXPECT_EQ(mpfr_sub(apart, exactClock, product, MPFR_RNDN), 0);
    mpfr_abs(apart, apart, MPFR_RNDN);
    mpfr_abs(product, product, MPFR_RNDN);
    mpfr_div(difference, apart, product, MPFR_RNDN);
    return {mpfr_get_d(real, MPFR_RNDN), mpfr_get_d(difference, MPFR_RNDN)};
}

// The timer step against the exact values, bit for bit.
void ExpectExact(double clock, std::int32_t prescaler, std::int32_t speed) {
    SCOPED_TRACE(testing::Message()
                 << std::hexfloat << clock << " / " << prescaler << " / " << speed);
    const TTimer timer{clock, "", prescaler};
    const std::optional<formats::TTimerStep> step = TimerStep(timer, speed);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Ticks, formats::TimerTicks(timer, speed));
    ASSERT_TRUE(step->Real);
    const TExact exact = Exactly(clock, prescaler, speed, step->Ticks);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(step->Real->Speed),
              std::bit_cast<std::uint64_t>(exact.Speed))
        << std::hexfloat << step->Real->Speed << " " << exact.Speed;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(step->Real->Difference),
              std::bit_cast<std::uint64_t>(exact.Difference))
        << std::hexfloat << step->Real->Difference << " " << exact.Difference;
}

TEST(TimerSpeed, IsTheExactQuotientRoundedOnce) {
    const struct {
        double clock;
        std::int32_t prescaler, speed;
    } cases[] = {
        {1e6, 1, 3632},                   // 275 ticks: 3636.36…
        {1e6, 1, 20000},                  // 50 ticks: exact, no difference
        {16e6, 64, 96000},                // 3 ticks, 2.6 rounded up
        {0x1.8p-1, 1, 1},                 // a clock of 0.75 Hz: 1 tick, 25 % too slow
        {7.5, 1, 3},                      // 2.5 ticks, even below: 3.75 runs 25 % too fast
        {14, 1, -4},                      // negative speeds run negative
        {-14, 1, 4},                      // and so do negative clocks
        {0x1p64, 1, 3},                   // ticks near 2^62.4
        {9.2e18, 1, 1},                   // ticks just below 2^63
        {1e23, 1, 20000},                 // a clock beyond 2^64, …580.5696 ticks
        {9.2e18, 2147483647, 2147483647}, // the largest prescaler and speed, 2 ticks
        // Prescaler × speed × ticks near 2^125, ticks near 2^63.
        {0x1.fffffff8p+124, 2147483647, 2147483647},
        {0x1.fffffff8p+124, 2147483647, -2147483647},
        {0x1.fffffffffffffp+61, 1, -2147483648}, // the most negative speed
        {0x1.000001p0, 2147483647, 1},           // far below a tick: none
        // Near a midpoint between two doubles, found by a search of 100 million random timers:
        // the rounding of the speed (first three) or of the difference is decided within
        // 3e-8 of a unit in the last place.
        {0x1.075f9f04b094bp+64, 1, 59101},
        {0x1.8f47ba70cbde1p+76, 47666, 162639},
        {0x1.c1d811460abd4p+98, 854759571, -1237023032},
        {0x1.39646054ae711p+102, 292020614, 938838661},
        {0x1.ffd84de8a09bdp+67, 758099216, 1916656268},
        {0x1.a167bfea5abebp+71, 1, -123910},
    };
    for (const auto& c : cases) {
        const TTimer timer{c.clock, "", c.prescaler};
        const std::optional<std::int64_t> ticks = formats::TimerTicks(timer, c.speed);
        if (ticks == 0) {
            // A period of 0 ticks runs at no speed.
            const std::optional<formats::TTimerStep> step = TimerStep(timer, c.speed);
            ASSERT_TRUE(step);
            EXPECT_EQ(step->Ticks, 0);
            EXPECT_FALSE(step->Real);
            continue;
        }
        ExpectExact(c.clock, c.prescaler, c.speed);
    }
}

TEST(TimerSpeed, IsNothingWithoutTicks) {
    EXPECT_FALSE(TimerStep({1e6, "", 1}, 0));   // speed 0
    EXPECT_FALSE(TimerStep({1e30, "", 1}, 1));  // ticks beyond 64 bits
    EXPECT_FALSE(TimerStep({1e6, "", 0}, 100)); // no prescaler
    const std::optional<formats::TTimerStep> none = TimerStep({1000, "", 1}, 3000);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Ticks, 0);
    EXPECT_FALSE(none->Real);
}

TEST(TimerSpeed, RandomTimersAgreeWithTheExactQuotients) {
    std::mt19937_64 random(20260614);
    for (int i = 0; i < 100000; ++i) {
        const auto prescaler = static_cast<std::int32_t>(1 + random() % (i % 3 == 0   ? 2147483647u
                                                                         : i % 3 == 1 ? 65536u
                                                                                      : 1u));
        auto speed = static_cast<std::int32_t>(1 + random() % (i % 2 ? 2147483647u : 100000u));
        if (random() % 8 == 0)
            speed = -speed;
        // A clock of 1 to 2^62 ticks at that speed, with a significand of its own.
        const double ticks = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53,
                                        static_cast<int>(random() % 62));
        int exponent = 0;
        std::frexp(double(prescaler) * std::fabs(double(speed)) * ticks, &exponent);
        const double clock =
            std::ldexp(static_cast<double>(random() >> 11 | 1ull << 52), exponent - 53);
        const std::optional<formats::TTimerStep> step = TimerStep({clock, "", prescaler}, speed);
        if (step && step->Real)
            ExpectExact(clock, prescaler, speed);
        if (HasFailure())
            break;
    }
}

} // namespace
