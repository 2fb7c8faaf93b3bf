#include "formats/TableOptions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

// The double nearest to dividend / divisor × 2^exponent, ties to even, in integers alone, so
// that every build gets the same: for a dividend and a divisor (above 0) below 2^126, and a
// quotient in the normal range of doubles.
double RoundedToDouble(TUInt128 dividend, TUInt128 divisor, int exponent) {
    if (dividend == 0)
        return 0;
    // 54 bits of the quotient at least: the double's 53 and the one that decides the rounding,
    // with the remainder telling whether anything lies beyond. Shifted by this much the
    // dividend gives them at once, in one division, when it stays within 128 bits (a divisor
    // of up to 74 bits: the prescaler and ticks of every timer but the fastest).
    const int shift = std::max(0, 54 + BitWidth(divisor) - BitWidth(dividend));
    if (BitWidth(dividend) + shift <= 128) {
        dividend <<= shift;
        exponent -= shift;
    }
    TUInt128 quotient = dividend / divisor;
    TUInt128 remainder = dividend - quotient * divisor;
    // Otherwise bit by bit, as far as the remainder, below the divisor, shifts within 127 bits.
    const int room = 127 - BitWidth(divisor);
    while (BitWidth(quotient) < 54) {
        const int step = std::min(room, 54 - BitWidth(quotient));
        remainder <<= step;
        quotient = quotient << step | remainder / divisor;
        remainder %= divisor;
        exponent -= step;
    }
    const int drop = BitWidth(quotient) - 53;
    const TUInt128 kept = quotient >> drop;
    const TUInt128 rest = quotient - (kept << drop);
    const TUInt128 half = TUInt128{1} << (drop - 1);
    const bool up = rest > half || (rest == half && (remainder != 0 || (kept & 1) != 0));
    // kept × 2^(exponent + drop): its leading bit, and a carry of the rounding, go into the
    // exponent field.
    const std::uint64_t bits = (static_cast<std::uint64_t>(exponent + drop + 1074) << 52) +
                               static_cast<std::uint64_t>(kept) + (up ? 1 : 0);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A finite double as it is: Significand × 2^Exponent (frexp and ldexp only move the point).
struct TExactDouble {
    std::uint64_t Significand; // below 2^53
    int Exponent;
};

TExactDouble Exactly(double value) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    return {static_cast<std::uint64_t>(std::ldexp(fraction, 53)), exponent - 53};
}

std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

} // namespace

std::optional<std::int64_t> TimerTicks(const TTimer& timer, std::int32_t speed) {
    const double clock = timer.Clock;
    if (speed == 0 || timer.Prescaler == 0 || !std::isfinite(clock))
        return std::nullopt;
    // The clock is exact in integers, and prescaler × speed is exact in 64 bits: the quotient
    // is decided in integers, one rounding.
    const auto [significand, exponent] = Exactly(clock);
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

std::optional<TTimerStep> TimerStep(const TTimer& timer, std::int32_t speed) {
    const std::optional<std::int64_t> ticks = TimerTicks(timer, speed);
    if (!ticks)
        return std::nullopt;
    if (*ticks == 0)
        return TTimerStep{0, std::nullopt};
    const auto [significand, exponent] = Exactly(timer.Clock);
    // Below 2^31 × 2^63. Ticks are that quotient rounded, and of 1 or more only for a clock
    // above half of prescaler × speed: the timer's speed lies above half the plateau's and at
    // most half as much again, and the difference, when not 0, between 2^-126 and a half.
    // Both are normal doubles.
    const TUInt128 period = TUInt128{Magnitude(timer.Prescaler)} * Magnitude(*ticks);
    const double real = RoundedToDouble(significand, period, exponent);
    // Ticks of the clock's sign times the speed's make prescaler × speed × ticks (K) of the
    // clock's sign, so the difference is ||clock| - |K|| / |K|. Ticks of 1 or more need a clock
    // above half of prescaler × speed, so |K| < 2 |clock|, and |clock| < 1.5 |K| as |K| is below
    // 2^125: scaled to whole numbers by 2^-exponent, both stay below 2^126.
    const TUInt128 product = period * Magnitude(speed);
    const TUInt128 clock = exponent >= 0 ? TUInt128{significand} << exponent : significand;
    const TUInt128 scaled = exponent >= 0 ? product : product << -exponent;
    const TUInt128 apart = clock > scaled ? clock - scaled : scaled - clock;
    const bool negative = ((timer.Clock < 0) != (*ticks < 0)) != (timer.Prescaler < 0);
    return TTimerStep{*ticks,
                      TTimerSpeed{negative ? -real : real, RoundedToDouble(apart, scaled, 0)}};
}

} // namespace formats
