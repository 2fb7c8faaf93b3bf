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
        // Clocks of 2^63 Hz and more are exact too: one rounding of the true quotient.
        {0x1p64, 1, 3, 6148914691236517205},   // …205.33
        {1e23, 1, 20000, 4999999999999999581}, // 1e23 is …991611392: …580.5696
        {0x1p63, 1, 1, std::nullopt},          // 2^63 itself has no int64
        {0x1p63, 1, -1, std::nullopt},
        {0x1p64, 1, 2, std::nullopt},
        {0x1p125, 2147483647, 2147483647, std::nullopt},
        {0x1p1023, 1, 1, std::nullopt},
        {0x1.8p-1, 1, 1, 1},             // 0.75
        {0x1p-1, 1, 1, 0},               // 0.5: even below
        {0x1.8p0, 1, -1, -2},            // -1.5: even away from zero
        {0x1p-1074, 1, 1, 0},            // the least denormal
        {0x1.fffffffffffffp-2, 1, 1, 0}, // just below 0.5
        {-0.0, 1, 5, 0},
    };
    for (const auto& c : cases) {
        const TTimer timer{c.clock, "", c.prescaler};
        EXPECT_EQ(TimerTicks(timer, c.speed), c.ticks)
            << c.clock << " / " << c.prescaler << " / " << c.speed;
    }
}

} // namespace
