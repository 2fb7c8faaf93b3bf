/*
 * Gathers warnings about the plateaus of a ramp's tables and words them in English. Check takes
 * the plateaus one at a time and for most conditions keeps just a count and the first plateau
 * concerned. EndTable turns these counts into entries of found_ and clears them, so it must run
 * after a table's last Check and before the next table's first. Single values too wide for the
 * field, and accelerations beyond the model, enter found_ at once and so come ahead of the counts
 * gathered with them. Warnings renders found_ in that order.
 */
#include "formats/RampChecks.h"

#include "ramp/SpeedTableLine.h"

#include <cstdio>

namespace formats {

namespace {

// With a top the checked value is one less than the ticks, so the text must name it differently.
std::string TimerValueName(TReload reload) {
    return reload == TReload::Top ? "timer top" : "timer ticks";
}

std::string FieldName(TRampWarning::TField field, TReload reload) {
    switch (field) {
    case TRampWarning::TField::Speed:
        return "speed";
    case TRampWarning::TField::StepCount:
        return "step count";
    case TRampWarning::TField::Ticks:
        return TimerValueName(reload);
    }
    // Reached only by a value outside the enumerators.
    return {};
}

// An acceleration as the warnings give it, every digit its double holds.
std::string AccelerationText(std::optional<double> value) {
    if (!value)
        return "an acceleration beyond a double's range";
    // 17 significant digits are enough to read the same double back. The longest number takes 24
    // characters, so with the unit and the terminator it stays within 40.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g Hz/s", *value);
    return text;
}

// "<count> plateau(s) <verb and the rest>, the first is plateau <first>", the verb agreeing.
std::string Counted(const TRampWarning& warning, std::string_view one, std::string_view more) {
    // A count of 3 with first plateau 7 and "run 0 steps" gives "3 plateaus run 0 steps, the first
    // is plateau 7".
    return std::to_string(warning.Count) + (warning.Count == 1 ? " plateau " : " plateaus ") +
           std::string(warning.Count == 1 ? one : more) + ", the first is plateau " +
           std::to_string(warning.Plateau);
}

} // namespace

// Warnings about a whole table or a count carry the "deceleration: " prefix; those about a single
// plateau put the word into its noun instead. Which fields of the warning are meaningful depends
// on its Kind.
std::string EnglishText(const TRampWarning& warning) {
    const bool braking = warning.Table == TTable::Deceleration;
    const std::string prefix = braking ? "deceleration: " : "";
    switch (warning.Kind) {
    case TRampWarning::TKind::Wrapped: {
        // The past tense is the same for one and for many, so one text serves both.
        constexpr std::string_view kept = "kept only the low 32 bits of a speed or step count";
        return prefix + Counted(warning, kept, kept);
    }
    case TRampWarning::TKind::Negative: {
        const std::string values =
            "a negative speed, step count or " + TimerValueName(warning.Reload);
        return prefix + Counted(warning, "has " + values, "have " + values);
    }
    case TRampWarning::TKind::ZeroSteps:
        return prefix + Counted(warning, "runs 0 steps", "run 0 steps");
    case TRampWarning::TKind::NoTicks:
        return prefix + Counted(warning, "has no timer ticks (speed 0, or ticks beyond 64 bits)",
                                "have no timer ticks (speed 0, or ticks beyond 64 bits)");
    case TRampWarning::TKind::ZeroTicks:
        // A top of 0 is a period of 1 tick; what the timer cannot run is a period of none.
        if (warning.Reload == TReload::Top)
            return prefix +
                   Counted(warning,
                           "has a period of 0 timer ticks, a top of -1 (the timer is too slow "
                           "for it)",
                           "have a period of 0 timer ticks, a top of -1 (the timer is too slow "
                           "for them)");
        return prefix + Counted(warning, "has 0 timer ticks (the timer is too slow for it)",
                                "have 0 timer ticks (the timer is too slow for them)");
    case TRampWarning::TKind::NoPlateaus:
        return prefix + "the plateau count " + std::to_string(warning.Value) + " gives no plateaus";
    case TRampWarning::TKind::BelowTarget: {
        char target[32];
        std::snprintf(target, sizeof target, "%.17g", warning.Target);
        // Short of a negative target is above it.
        return prefix + "the last plateau runs at " + std::to_string(warning.LastSpeed) +
               " microsteps per second, " + (warning.Target < 0 ? "short of" : "below") +
               " M·F = " + target;
    }
    case TRampWarning::TKind::TooWide:
        return (braking ? "deceleration plateau " : "plateau ") + std::to_string(warning.Plateau) +
               ": " + FieldName(warning.Field, warning.Reload) + " " +
               std::to_string(warning.Value) + " does not fit an unsigned " +
               std::to_string(warning.Width) + "-bit field";
    // Follows the values listed one by one, hence "more"; Count is the number of values, not of
    // plateaus.
    case TRampWarning::TKind::MoreTooWide:
        return prefix + std::to_string(warning.Count) +
               (warning.Count == 1 ? " more value does not" : " more values do not") +
               " fit an unsigned " + std::to_string(warning.Width) +
               "-bit field, the first in plateau " + std::to_string(warning.Plateau);
    case TRampWarning::TKind::BeyondModel: {
        char speed[40];
        std::snprintf(speed, sizeof speed, "%.17g Hz", warning.Speed);
        return (braking ? "deceleration plateau " : "plateau ") + std::to_string(warning.Plateau) +
               " asks " + AccelerationText(warning.Asked) + " to reach " + speed +
               ", more than the model gives at the speed it leaves, " +
               AccelerationText(warning.Allowed);
    }
    }
    return {};
}

// The count before the increment tells whether this is the first, so First stays put until the
// count is cleared.
void TRampChecks::TCount::Add(std::int32_t plateau) {
    if (Count++ == 0)
        First = plateau;
}

// Expects ticks as the period, before any conversion to a top. The conditions are tested
// independently, so one plateau can be counted under several of them.
void TRampChecks::Check(TTable table, const ramp::TPlateau& plateau,
                        std::optional<std::int64_t> ticks) {
    if (plateau.Wrapped)
        wrapped_.Add(plateau.Index);
    // A value that wrapped is wrong in any sign, and the warning above says so. The ticks are
    // the period: the top of -1 of a period of 0 is no negative value but a timer too slow,
    // which the warning of 0 ticks says.
    if (!plateau.Wrapped && (plateau.Speed < 0 || plateau.Steps < 0 || (ticks && *ticks < 0)))
        negative_.Add(plateau.Index);
    if (plateau.Steps == 0)
        zeroSteps_.Add(plateau.Index);
    // Ticks are also absent when no timer was given, which is nothing to warn about.
    if (options_.Timer && !ticks)
        noTicks_.Add(plateau.Index);
    // An empty optional does not equal 0, so a plateau without ticks is counted above and not
    // here.
    if (ticks == 0)
        zeroTicks_.Add(plateau.Index);
    if (options_.CheckWidth) {
        using TField = TRampWarning::TField;
        // The width test sees the rounded speed, so a speed near the limit can land on the other
        // side of it.
        CheckWidth(table, plateau.Index, TField::Speed, ramp::RoundSpeedToTens(plateau.Speed));
        CheckWidth(table, plateau.Index, TField::StepCount, plateau.Steps);
        // The field holds the reload value: with a top, 65536 ticks are tested as 65535 and fit 16
        // bits, while 0 ticks are tested as -1 and are listed here besides the warning of 0 ticks.
        if (ticks)
            CheckWidth(table, plateau.Index, TField::Ticks, ReloadValue(options_.Reload, *ticks));
    }
}

void TRampChecks::CheckWidth(TTable table, std::int32_t plateau, TRampWarning::TField field,
                             std::int64_t value) {
    const int width = *options_.CheckWidth;
    // A negative value never fits. From 63 bits on, every other 64-bit signed value does, and
    // testing the width first avoids a shift that would overflow. For 16 bits, 65535 passes and
    // 65536 does not.
    if (value >= 0 && (width >= 63 || value < std::int64_t{1} << width))
        return;
    // Only the first kTooWideListed values of a table get a warning each, which bounds the list
    // for long tables. The rest are counted per value, so a plateau with two wide fields adds two.
    if (tooWideListed_ == kTooWideListed) {
        moreTooWide_.Add(plateau);
        return;
    }
    ++tooWideListed_;
    found_.push_back({.Kind = TRampWarning::TKind::TooWide,
                      .Table = table,
                      .Plateau = plateau,
                      .Field = field,
                      .Value = value,
                      .Width = width,
                      .Reload = options_.Reload});
}

void TRampChecks::AddExcess(TTable table, const ramp::TAccelerationExcess& excess) {
    found_.push_back({.Kind = TRampWarning::TKind::BeyondModel,
                      .Table = table,
                      .Plateau = excess.Plateau,
                      .Speed = excess.Speed,
                      .Asked = excess.Asked,
                      .Allowed = excess.Allowed});
}

// The counts are reported even for a table that a fault cut short; delivered governs only the two
// checks at the end.
void TRampChecks::EndTable(TTable table, const ramp::TRampSummary& summary, bool delivered) {
    const auto counted = [&](TCount& count, TRampWarning::TKind kind) {
        if (count.Count > 0)
            found_.push_back({.Kind = kind,
                              .Table = table,
                              .Plateau = count.First,
                              .Count = count.Count,
                              .Reload = options_.Reload});
        count = {};
    };
    // The order of these calls is the order in which the warnings appear.
    counted(wrapped_, TRampWarning::TKind::Wrapped);
    counted(negative_, TRampWarning::TKind::Negative);
    counted(zeroSteps_, TRampWarning::TKind::ZeroSteps);
    counted(noTicks_, TRampWarning::TKind::NoTicks);
    counted(zeroTicks_, TRampWarning::TKind::ZeroTicks);
    // Kept apart from the lambda because this warning needs the width. The count rises only in
    // CheckWidth, so the option is set whenever this is reached.
    if (moreTooWide_.Count > 0)
        found_.push_back({.Kind = TRampWarning::TKind::MoreTooWide,
                          .Table = table,
                          .Plateau = moreTooWide_.First,
                          .Count = moreTooWide_.Count,
                          .Width = *options_.CheckWidth});
    moreTooWide_ = {};
    // Gives the next table its own allowance of listed values.
    tooWideListed_ = 0;
    if (delivered && summary.Shape().PlateauCount <= 0)
        found_.push_back({.Kind = TRampWarning::TKind::NoPlateaus,
                          .Table = table,
                          .Value = summary.Shape().PlateauCount});
    // Judged only for a delivered table, since one that stopped early has not reached its intended
    // last plateau. Reading the target relies on EndsBelowTarget being true only when there is
    // one.
    if (delivered && summary.EndsBelowTarget())
        found_.push_back({.Kind = TRampWarning::TKind::BelowTarget,
                          .Table = table,
                          .LastSpeed = summary.LastSpeed(),
                          .Target = *summary.TargetSpeed()});
}

// Leaves found_ as it is, so repeated calls give the same texts; counts of a table not yet ended
// are absent.
std::vector<std::string> TRampChecks::Warnings() const {
    std::vector<std::string> warnings;
    warnings.reserve(found_.size());
    for (const TRampWarning& warning : found_)
        warnings.push_back(EnglishText(warning));
    return warnings;
}

} // namespace formats
