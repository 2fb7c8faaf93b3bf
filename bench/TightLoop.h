#pragma once

// The least work a plateau can cost: the ramp's own operations on the worked example's
// quantities, plain casts for truncation, the same line format, and no check of any kind.
// The engine is measured against it.
#include "ramp/SpeedTableLine.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace bench {

inline constexpr double kLimitFrequency = 3183.0988618379065;
inline constexpr double kTimeConstant = 0.1;
inline constexpr double kRampTime = 0.15389708905623675;

// Calls `deliver(index, speed, steps, line)` for plateaus 1..n of the worked example.
template <typename Deliver>
void TightLoop(std::int32_t n, std::int32_t microsteps, std::string_view macro, Deliver deliver) {
    const double sliceTime = kRampTime / n;
    std::string line;
    for (std::int32_t i = 1; i <= n; ++i) {
        const long double u = -(static_cast<long double>(i) * sliceTime) / kTimeConstant;
        const long double v = (1 - std::exp(u)) * kLimitFrequency;
        const auto base = static_cast<std::int32_t>(static_cast<std::int64_t>(v));
        const auto speed = static_cast<std::int32_t>(static_cast<std::uint32_t>(base) *
                                                     static_cast<std::uint32_t>(microsteps));
        const auto steps = static_cast<std::int32_t>(
            static_cast<std::int64_t>(static_cast<long double>(speed) * kRampTime / n));
        ramp::FormatSpeedTableLine(line, macro, speed, steps);
        deliver(i, speed, steps, line);
    }
}

} // namespace bench
