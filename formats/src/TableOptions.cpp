#include "formats/TableOptions.h"

#include <cmath>

namespace formats {

std::optional<std::int64_t> TimerTicks(const TTimer& timer, std::int32_t speed) {
    if (speed == 0 || timer.Prescaler == 0)
        return std::nullopt;
    // Prescaler × speed is exact in 64 bits, and for a whole clock below 2^63 (every crystal
    // there is) the quotient and its tie are decided exactly in integers.
    const std::int64_t divisor = std::int64_t{timer.Prescaler} * speed;
    const double clock = timer.Clock;
    if (clock == std::trunc(clock) && std::fabs(clock) < 0x1p63) {
        const auto dividend = static_cast<std::int64_t>(clock);
        std::int64_t quotient = dividend / divisor;
        const std::int64_t remainder = dividend % divisor;
        // Compare 2 |remainder| with |divisor| without overflow: remainder < divisor in size.
        const std::uint64_t twice = 2 * static_cast<std::uint64_t>(std::llabs(remainder));
        const auto size = static_cast<std::uint64_t>(std::llabs(divisor));
        if (twice > size || (twice == size && quotient % 2 != 0))
            quotient += (remainder < 0) == (divisor < 0) ? 1 : -1;
        return quotient;
    }
    const long double ticks = std::nearbyint(static_cast<long double>(clock) / divisor);
    if (!(std::fabs(ticks) < 0x1p63L))
        return std::nullopt;
    return static_cast<std::int64_t>(ticks);
}

} // namespace formats
