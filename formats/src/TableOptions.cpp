#include "formats/TableOptions.h"

#include <bit>
#include <cmath>
#include <cstdlib>

namespace formats {

namespace {

__extension__ typedef unsigned __int128 TUInt128;

// A quotient of whole numbers rounded to nearest, ties to even.
TUInt128 RoundedQuotient(TUInt128 dividend, TUInt128 divisor) {
    const TUInt128 quotient = dividend / divisor;
    const TUInt128 remainder = dividend % divisor;
    // remainder < divisor < 2^127, so twice it does not overflow.
    const TUInt128 twice = 2 * remainder;
    return twice > divisor || (twice == divisor && (quotient & 1) != 0) ? quotient + 1 : quotient;
}

int BitWidth(TUInt128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    return high != 0 ? 64 + std::bit_width(high)
                     : std::bit_width(static_cast<std::uint64_t>(value));
}

} // namespace

std::optional<std::int64_t> TimerTicks(const TTimer& timer, std::int32_t speed) {
    const double clock = timer.Clock;
    if (speed == 0 || timer.Prescaler == 0 || !std::isfinite(clock))
        return std::nullopt;
    // The clock is exactly significand × 2^exponent (frexp and ldexp only move the point), and
    // prescaler × speed is exact in 64 bits: the quotient is decided in integers, one rounding.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(clock), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    const std::int64_t divisor = std::int64_t{timer.Prescaler} * speed;
    const auto size = static_cast<std::uint64_t>(std::llabs(divisor)); // below 2^63
    const bool negative = (clock < 0) != (divisor < 0);
    TUInt128 ticks = 0;
    if (exponent >= 0) {
        // A dividend of 2^126 or more gives at least 2^126 / 2^63 ticks: beyond 64 bits.
        if (std::bit_width(significand) + exponent > 126)
            return std::nullopt;
        ticks = RoundedQuotient(TUInt128{significand} << exponent, size);
    } else {
        // A divisor of 2^126 or more exceeds twice the dividend (below 2^54): 0 ticks.
        const int shift = -exponent;
        if (std::bit_width(size) + shift <= 126)
            ticks = RoundedQuotient(significand, TUInt128{size} << shift);
    }
    if (BitWidth(ticks) > 63)
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(ticks);
    return negative ? -magnitude : magnitude;
}

} // namespace formats
