#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace formats {

// A firmware timer that counts Clock / Prescaler ticks a second.
struct TTimer {
    double Clock;          // Hz
    std::string ClockText; // as the user gave it, for documents that record their inputs
    std::int32_t Prescaler = 1;
};

// What firmware output may add to a ramp.
struct TTableOptions {
    std::optional<TTimer> Timer;
    // 16 or 32: warn of every value that an unsigned field of that many bits cannot hold.
    std::optional<int> CheckWidth;
    // A braking table: the ramp again with these texts as time constant and plateau count,
    // delivered from the fastest plateau down.
    std::optional<std::string> DecelTimeConstant;
    std::optional<std::string> DecelPlateaus;

    bool HasDeceleration() const { return DecelTimeConstant.has_value(); }
};

// Timer ticks of one step at `speed`: Clock / Prescaler / speed, rounded to the nearest
// integer with ties to even. Nothing for speed 0, or for a count beyond 64 bits.
std::optional<std::int64_t> TimerTicks(const TTimer& timer, std::int32_t speed);

} // namespace formats
