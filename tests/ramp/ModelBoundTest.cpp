// The quick test of a step against the model never passes a step the check would tell, and
// passes the steps that keep clearly within it.
#include "ModelBound.h"

#include "MpfrExtended.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>

namespace {

using namespace ramp::checked;

// The check itself, each operation rounded to 64 bits by MPFR: fl(fl(v - u) / Δt) >
// fl(fl(X - u) / T).
bool CheckTells(TExtendedBits u, TExtendedBits v, double x, double t, double dt) {
    const TExtendedRange range;
    MPFR_DECL_INIT(from, 64);
    MPFR_DECL_INIT(to, 64);
    MPFR_DECL_INIT(asked, 64);
    MPFR_DECL_INIT(allowed, 64);
    SetMpfr(from, u);
    SetMpfr(to, v);
    mpfr_subnormalize(asked, mpfr_sub(asked, to, from, MPFR_RNDN), MPFR_RNDN);
    mpfr_subnormalize(asked, mpfr_div_d(asked, asked, dt, MPFR_RNDN), MPFR_RNDN);
    mpfr_subnormalize(allowed, mpfr_d_sub(allowed, x, from, MPFR_RNDN), MPFR_RNDN);
    mpfr_subnormalize(allowed, mpfr_div_d(allowed, allowed, t, MPFR_RNDN), MPFR_RNDN);
    return mpfr_greater_p(asked, allowed);
}

// u + (1 + δ) (X - u) Δt / T: a step asking 1 + δ times the model's acceleration, to 64 bits;
// nothing beyond the extended range.
std::optional<TExtendedBits> StepAsking(TExtendedBits u, double x, double t, double dt,
                                        double delta) {
    const TExtendedRange range;
    MPFR_DECL_INIT(from, 64);
    MPFR_DECL_INIT(step, 256);
    SetMpfr(from, u);
    mpfr_d_sub(step, x, from, MPFR_RNDN);
    mpfr_mul_d(step, step, dt, MPFR_RNDN);
    mpfr_div_d(step, step, t, MPFR_RNDN);
    mpfr_mul_d(step, step, 1 + delta, MPFR_RNDN);
    return RoundedByMpfr([&](mpfr_ptr to) { return mpfr_add(to, step, from, MPFR_RNDN); });
}

TEST(ModelBound, NeverPassesAStepTheCheckTells) {
    std::mt19937_64 random(14);
    const auto logUniform = [&](double low, double high) {
        const double uniform = static_cast<double>(random() >> 11) * 0x1p-53;
        return std::exp2(std::log2(low) + uniform * (std::log2(high) - std::log2(low)));
    };
    long clearlyWithin = 0, passed = 0;
    for (int i = 0; i < 200000; ++i) {
        const double x = logUniform(1e-3, 1e12);
        const double t = logUniform(1e-300, 1e300);
        const double dt = logUniform(1e-300, 1e300);
        // u from 0 up to beyond X, its bits all random; the step asks around the model's.
        TExtendedBits u{false, 0, 0};
        if (random() % 16 != 0) {
            u = {false, static_cast<std::int32_t>(std::ilogb(x)) - static_cast<int>(random() % 40),
                 random() | kTopBit};
            if (random() % 8 == 0)
                u.Exponent = static_cast<int>(random() % 2200) - 1100; // doubles' ends too
        }
        const int power = 8 + static_cast<int>(random() % 70);
        const double delta =
            random() % 9 == 0 ? 0.0 : std::ldexp(random() % 2 ? 1.0 : -1.0, -power);
        const std::optional<TExtendedBits> step = StepAsking(u, x, t, dt, delta);
        if (!step)
            continue;
        const TExtendedBits v = *step;
        const bool quick =
            CertainlyWithinModel(ApproximateDouble(u), ApproximateDouble(v), x, t, dt);
        if (quick && CheckTells(u, v, x, t, dt))
            FAIL() << "passed a step the check tells: u " << u.Significand << "p" << u.Exponent
                   << ", X " << x << ", T " << t << ", Δt " << dt << ", δ " << delta;
        // Far from the model's limit, with speeds that are normal doubles, products well inside
        // the range of doubles, and steps far above the last bits of the speeds, the quick test
        // decides.
        const double speed = std::ldexp(static_cast<double>(u.Significand), u.Exponent - 63);
        const double product = (x - speed) * dt;
        if (delta < -0x1p-20 && speed < x && !std::isnan(ApproximateDouble(u)) &&
            !std::isnan(ApproximateDouble(v)) && product > 1e-250 && product < 1e250 &&
            product / t > x * 0x1p-30) {
            ++clearlyWithin;
            passed += quick;
        }
    }
    EXPECT_GT(clearlyWithin, 4000);
    EXPECT_EQ(passed, clearlyWithin);
}

TEST(ModelBound, LeavesWhatIsNotANormalDoubleToTheCheck) {
    EXPECT_EQ(ApproximateDouble({false, 0, 0}), 0.0);
    EXPECT_TRUE(std::signbit(ApproximateDouble({true, 0, 0})));
    EXPECT_EQ(ApproximateDouble({false, 0, kTopBit | 0x7FF}), 1.0); // truncated
    EXPECT_EQ(ApproximateDouble({true, 1023, ~std::uint64_t{0}}), -0x1.fffffffffffffp1023);
    EXPECT_EQ(ApproximateDouble({false, -1022, kTopBit}), 0x1p-1022);
    EXPECT_TRUE(std::isnan(ApproximateDouble({false, -1023, kTopBit})));
    EXPECT_TRUE(std::isnan(ApproximateDouble({false, 1024, kTopBit})));
    // A step between speeds no double approximates is no step the quick test passes.
    EXPECT_FALSE(CertainlyWithinModel(ApproximateDouble({false, -1030, kTopBit}), 1.0, 10, 1, 1));
    EXPECT_FALSE(CertainlyWithinModel(0.0, ApproximateDouble({false, 1030, kTopBit}), 10, 1, 1));
}

} // namespace
