#include "formats/RampChecks.h"

#include "ramp/SpeedTableLine.h"

#include <cmath>

namespace formats {

namespace {

std::string PlateauName(TTable table, std::int32_t plateau) {
    return (table == TTable::Deceleration ? "deceleration plateau " : "plateau ") +
           std::to_string(plateau);
}

std::string TablePrefix(TTable table) {
    return table == TTable::Deceleration ? "deceleration: " : "";
}

} // namespace

void TRampChecks::TCount::Add(std::int32_t plateau) {
    if (Count++ == 0)
        First = plateau;
}

void TRampChecks::Check(TTable table, const ramp::TPlateau& plateau,
                        std::optional<std::int64_t> ticks) {
    if (plateau.Wrapped)
        wrapped_.Add(plateau.Index);
    if (plateau.Steps == 0)
        zeroSteps_.Add(plateau.Index);
    if (options_.Timer && !ticks)
        noTicks_.Add(plateau.Index);
    if (options_.CheckWidth) {
        CheckWidth(table, plateau.Index, "speed", ramp::RoundSpeedToTens(plateau.Speed));
        CheckWidth(table, plateau.Index, "step count", plateau.Steps);
        if (ticks)
            CheckWidth(table, plateau.Index, "timer ticks", *ticks);
    }
}

void TRampChecks::CheckWidth(TTable table, std::int32_t plateau, std::string_view what,
                             std::int64_t value) {
    const int width = *options_.CheckWidth;
    if (value >= 0 && (width >= 63 || value < std::int64_t{1} << width))
        return;
    warnings_.push_back(PlateauName(table, plateau) + ": " + std::string(what) + " " +
                        std::to_string(value) + " does not fit an unsigned " +
                        std::to_string(width) + "-bit field");
}

void TRampChecks::EndTable(TTable table, const ramp::TRampSummary& summary, bool delivered) {
    const std::string prefix = TablePrefix(table);
    const auto counted = [&](TCount& count, const std::string& what) {
        if (count.Count > 0)
            warnings_.push_back(prefix + std::to_string(count.Count) +
                                (count.Count == 1 ? " plateau " : " plateaus ") + what +
                                ", the first is plateau " + std::to_string(count.First));
        count = {};
    };
    counted(wrapped_, "kept only the low 32 bits of a speed or step count");
    counted(zeroSteps_, "run 0 steps");
    counted(noTicks_, "have no timer ticks (speed 0, or ticks beyond 64 bits)");
    if (delivered && summary.EndsBelowTarget()) {
        char target[32];
        std::snprintf(target, sizeof target, "%.17g", *summary.TargetSpeed());
        warnings_.push_back(prefix + "the last plateau runs at " +
                            std::to_string(summary.LastSpeed()) +
                            " microsteps per second, below M·F = " + target);
    }
}

} // namespace formats
