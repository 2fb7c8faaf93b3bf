/*
 * Picks the first candidate prescaler at which the timer values of a ramp's tables fit an unsigned
 * field, without storing the plateaus. Each plateau goes through Add, which keeps only the slowest
 * and the fastest nonzero speed of each sign. Choose then searches the candidates against these
 * extremes, at most four, so all plateaus must be added before it is called. When no candidate
 * fits, it returns a refusal that names one offending plateau, and EnglishText words it.
 */
#include "formats/PrescalerChoice.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace formats {

namespace {

// The magnitudes of ticks that give a value that fits, for ticks of either sign.
struct TFit {
    std::uint64_t Lower;
    std::uint64_t Upper; // below Lower when nothing fits
};

// With 16 bits, plain ticks fit from 0 to 65535, but a top, being one less than the ticks, fits
// for 1 to 65536 ticks. The shift needs a width below 64.
TFit FitOf(bool positiveTicks, TReload reload, int width) {
    const std::uint64_t values = std::uint64_t{1} << width;
    if (positiveTicks)
        return reload == TReload::Top ? TFit{1, values} : TFit{0, values - 1};
    // Negative ticks fit only as 0, which a top makes -1.
    return reload == TReload::Top ? TFit{1, 0} : TFit{0, 0};
}

// Ticks beyond 64 bits are larger than any.
std::uint64_t TicksMagnitude(const std::optional<std::int64_t>& ticks) {
    // The maximum lies above every Upper, so missing ticks always count as too large.
    if (!ticks)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(std::llabs(*ticks));
}

} // namespace

std::string EnglishText(const TPrescalerRefusal& refusal) {
    const std::string prescaler = std::to_string(refusal.Prescaler);
    std::string text =
        "no prescaler up to " + prescaler + " makes every timer value fit an unsigned " +
        std::to_string(refusal.Width) + "-bit field: with " + prescaler + ", " +
        (refusal.Table == TTable::Deceleration ? "deceleration plateau " : "plateau ") +
        std::to_string(refusal.Plateau) + " has ";
    if (!refusal.Value)
        return text + "timer ticks beyond 64 bits";
    // Value already holds what the field would hold: 70000 ticks with a top read "timer top
    // 69999".
    return text + (refusal.Reload == TReload::Top ? "timer top " : "timer ticks ") +
           std::to_string(*refusal.Value);
}

void TPrescalerSearch::Add(TTable table, const ramp::TPlateau& plateau) {
    const std::int32_t speed = plateau.Speed;
    if (speed == 0)
        return; // no ticks whatever the prescaler
    // llabs works in long long, so even the lowest 32-bit speed has a magnitude.
    const auto magnitude = [](std::int32_t value) { return std::llabs(value); };
    // Slots 0 and 1 serve positive speeds, 2 and 3 negative ones. They stay apart because the sign
    // of the ticks decides which range applies.
    std::optional<TExtreme>& slowest = extremes_[speed > 0 ? 0 : 2];
    std::optional<TExtreme>& fastest = extremes_[speed > 0 ? 1 : 3];
    // The strict comparisons keep the first plateau among equal speeds; the first speed of a sign
    // fills both of its slots.
    if (!slowest || magnitude(speed) < magnitude(slowest->Speed))
        slowest = TExtreme{speed, table, plateau.Index};
    if (!fastest || magnitude(speed) > magnitude(fastest->Speed))
        fastest = TExtreme{speed, table, plateau.Index};
}

// Needs PrescalerChoice set, candidates in ascending order and, when a width is checked, Timer set
// too.
std::variant<std::int32_t, TPrescalerRefusal>
TPrescalerSearch::Choose(const TTableOptions& options) const {
    const std::vector<std::int32_t>& list = options.PrescalerChoice->Candidates;
    // An empty list stands for every prescaler from 1 to kMaxChosenPrescaler.
    const std::size_t count = list.empty() ? kMaxChosenPrescaler : list.size();
    const auto candidate = [&](std::size_t i) {
        return list.empty() ? static_cast<std::int32_t>(i + 1) : list[i];
    };
    if (!options.CheckWidth)
        return candidate(0);
    // A copy, so that trying prescalers leaves the caller's options alone.
    TTimer timer = *options.Timer;
    const auto ticks = [&](const TExtreme& extreme, std::int32_t prescaler) {
        timer.Prescaler = prescaler;
        return TimerTicks(timer, extreme.Speed);
    };
    const auto fit = [&](const TExtreme& extreme) {
        return FitOf((extreme.Speed > 0) == (timer.Clock > 0), options.Reload, *options.CheckWidth);
    };
    const auto noneAbove = [&](std::int32_t prescaler) {
        for (const std::optional<TExtreme>& extreme : extremes_)
            if (extreme && TicksMagnitude(ticks(*extreme, prescaler)) > fit(*extreme).Upper)
                return false;
        return true;
    };
    const auto noneBelow = [&](std::int32_t prescaler) {
        for (const std::optional<TExtreme>& extreme : extremes_)
            if (extreme && TicksMagnitude(ticks(*extreme, prescaler)) < fit(*extreme).Lower)
                return false;
        return true;
    };
    // The first candidate where no ticks are too large; it fits unless some have become too
    // small there already.
    std::size_t low = 0, high = count;
    // The halving relies on ticks shrinking as the prescaler grows. With candidates 1, 2, 4, 8 and
    // 4 the first to pass, index 2 passes, index 1 fails, and low ends at 2; if none passes, low
    // ends at count.
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (noneAbove(candidate(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    if (low < count && noneBelow(candidate(low)))
        return candidate(low);
    // Then the largest candidate does not fit either: ticks too large there, or too small as
    // they were at a smaller one.
    const std::int32_t largest = candidate(count - 1);
    const auto misfit = std::find_if(
        extremes_.begin(), extremes_.end(), [&](const std::optional<TExtreme>& extreme) {
            if (!extreme)
                return false;
            const std::uint64_t magnitude = TicksMagnitude(ticks(*extreme, largest));
            return magnitude < fit(*extreme).Lower || magnitude > fit(*extreme).Upper;
        });
    // An extreme is always found here: with none recorded, both tests hold for the first
    // candidate, which was returned above.
    const TExtreme& extreme = **misfit;
    const std::optional<std::int64_t> value = ticks(extreme, largest);
    return TPrescalerRefusal{largest,
                             extreme.Table,
                             extreme.Plateau,
                             value ? std::optional(ReloadValue(options.Reload, *value))
                                   : std::nullopt,
                             *options.CheckWidth,
                             options.Reload};
}

} // namespace formats
