#pragma once

#include "ramp/RampProfile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formats {

// A firmware timer that counts Clock / Prescaler ticks a second.
struct TTimer {
    double Clock;          // Hz
    std::string ClockText; // as the user gave it, for documents that record their inputs
    std::int32_t Prescaler = 1;
};

// What a timer's register is given for a plateau of a period of so many ticks: the period, or
// the top of a timer that counts 0 … TOP, which is one less.
enum class TReload { Period, Top };

// The prescalers a choice takes from when no list narrows it.
inline constexpr std::int32_t kMaxChosenPrescaler = 65536;

// A prescaler to be chosen rather than given: the smallest candidate for which every value
// printed fits the field width checked. A document makes the choice before it writes anything.
struct TPrescalerChoice {
    std::vector<std::int32_t> Candidates; // ascending, each once; empty: 1 to kMaxChosenPrescaler
    bool Chosen = false;                  // the timer's prescaler is the choice made
};

// What a document adds to the eight texts: the ramp's profile, and for firmware a timer, a
// braking table and checks.
struct TTableOptions {
    // The profile, its start speed and its acceleration, each as given; a profile not given is
    // the exponential, which no document records.
    std::optional<ramp::TProfile> Profile = std::nullopt;
    std::optional<std::string> StartSpeed = std::nullopt;
    std::optional<std::string> Acceleration = std::nullopt;
    std::optional<TTimer> Timer = std::nullopt;
    TReload Reload = TReload::Period;
    std::optional<TPrescalerChoice> PrescalerChoice = std::nullopt;
    // 16 or 32: warn of every value that an unsigned field of that many bits cannot hold.
    std::optional<int> CheckWidth = std::nullopt;
    // A braking table: the ramp again with these texts as time constant, plateau count, speed
    // to stop at (its start speed) and acceleration, each not given the acceleration table's,
    // delivered from the fastest plateau down.
    std::optional<std::string> DecelTimeConstant = std::nullopt;
    std::optional<std::string> DecelPlateaus = std::nullopt;
    std::optional<std::string> StopSpeed = std::nullopt;
    std::optional<std::string> DecelAcceleration = std::nullopt;

    bool HasDeceleration() const {
        return DecelTimeConstant || DecelPlateaus || StopSpeed || DecelAcceleration;
    }
    // The profile texts of the acceleration table and of the braking table.
    ramp::TProfileTexts AccelerationProfile() const {
        return {Profile.value_or(ramp::TProfile::Exponential), StartSpeed, Acceleration};
    }
    ramp::TProfileTexts DecelerationProfile() const {
        return {Profile.value_or(ramp::TProfile::Exponential), StopSpeed ? StopSpeed : StartSpeed,
                DecelAcceleration ? DecelAcceleration : Acceleration};
    }
};

// Timer ticks of one step at `speed`: Clock / Prescaler / speed, rounded to the nearest
// integer with ties to even. Nothing for speed 0, or for a count beyond 64 bits.
std::optional<std::int64_t> TimerTicks(const TTimer& timer, std::int32_t speed);

// The value a register is given for a period of `ticks`.
inline std::int64_t ReloadValue(TReload reload, std::int64_t ticks) {
    return reload == TReload::Top ? ticks - 1 : ticks;
}

// What the timer really runs at for a plateau of a period of Ticks (TimerTicks) other than 0:
// Clock / Prescaler / Ticks microsteps per second, and its distance from the plateau's speed,
// |that - speed| / |speed|. Each is the exact quotient correctly rounded to a double (ties to
// even), so that every build prints the same.
struct TTimerSpeed {
    double Speed;
    double Difference;
};

// The ticks of a plateau of `speed` and, for ticks other than 0, the speed they run at.
struct TTimerStep {
    std::int64_t Ticks;
    std::optional<TTimerSpeed> Real;
};
std::optional<TTimerStep> TimerStep(const TTimer& timer, std::int32_t speed);

} // namespace formats
