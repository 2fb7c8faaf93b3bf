#include "formats/TableOptions.h"

#include <gtest/gtest.h>

namespace {

using formats::TimerTicks;
using formats::TTimer;

TEST(TimerTicks, RoundToNearestWithTiesToEven) {
    const struct {
        double clock;
        std::int32_t prescaler, speed;
        std::optional<std::int64_t> ticks;
    } cases[] = {
        {1e6, 1, 3632, 275}, // 275.33
        {1e6, 1, 16792, 60}, // 59.55
        {10, 1, 4, 2},       // 2.5: even below
        {14, 1, 4, 4},       // 3.5: even above
        {-14, 1, 4, -4},     // ties to even below zero too
        {14, 1, -4, -4},     // a negative speed counts down
        {72e6, 8, 3000, 3000},
        {16e6, 64, 96000, 3}, // 2.6
        {2.5, 1, 2, 1},       // a fractional clock: 1.25
        {7.5, 1, 3, 2},       // 2.5 exactly in binary: even below
        {1e6, 1, 0, std::nullopt},
        {1e30, 1, 1, std::nullopt}, // beyond 64 bits
        {0x1p62, 1, 1, std::int64_t{1} << 62},
        {9.2e18, 1, 1, 9'200'000'000'000'000'000}, // whole, just below 2^63: still exact
        {1e19, 1, 1, std::nullopt},                // beyond 64 bits
        {9.2e18, 2147483647, 2147483647, 2},       // 1.995...
    };
    for (const auto& c : cases) {
        const TTimer timer{c.clock, "", c.prescaler};
        EXPECT_EQ(TimerTicks(timer, c.speed), c.ticks)
            << c.clock << " / " << c.prescaler << " / " << c.speed;
    }
}

} // namespace
