// The ramps kept to compare, what each is named by, and the comparison with the previous one.
#include "application/Comparison.h"

#include "Calculated.h"
#include "application/RampHistory.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace {

using application::TLanguage;
using application::TRampRecord;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A ramp of `speeds`, one plateau each, over `rampTime`.
TRampRecord Ramp(double rampTime, const std::vector<int>& speeds, bool faulted = false) {
    // Value-initialised, so every field not set below is zero or empty. The record is put together
    // by hand to reach shapes that are awkward to get from texts, such as an infinite ramp time.
    TRampRecord ramp{};
    ramp.Shape.RampTime = rampTime;
    ramp.Shape.PlateauCount = static_cast<std::int32_t>(speeds.size());
    // With no plateaus there is nothing to divide the ramp time by, so the slice time is NAN.
    ramp.Shape.SliceTime = speeds.empty() ? NAN : rampTime / static_cast<double>(speeds.size());
    ramp.Shape.Microsteps = 8;
    // Plateaus are numbered from 1, and each takes 10 steps whatever its speed.
    for (std::size_t i = 0; i < speeds.size(); ++i)
        ramp.Plateaus.push_back({static_cast<std::int32_t>(i + 1), speeds[i], 10});
    // The plateaus stay in place, as in a ramp that faulted partway.
    if (faulted)
        ramp.Fault = ramp::ERampError(ramp::ERampError::TKind::InvalidOperation);
    return ramp;
}

TEST(RampHistory, KeepsOnlyRampsThatDrawAsRamps) {
    // Set by hand after the call, because Ramp derives the slice time from the ramp time and the
    // count and would give 0.08 here.
    TRampRecord noSlice = Ramp(0.08, {3632});
    noSlice.Shape.SliceTime = 0;
    const struct {
        const char* name;
        TRampRecord ramp;
        bool kept;
    } cases[] = {
        {"complete", Ramp(0.08, {3632, 6744, 9416}), true},
        {"speeds that wrapped to large ones", Ramp(0.08, {2000000000, 5}), true},
        {"cut short by a fault", Ramp(0.08, {3632}, true), false},
        {"no plateaus", Ramp(0.08, {}), false},
        {"a negative speed", Ramp(0.08, {3632, -6744}), false},
        {"negative ramp time (F < 0)", Ramp(-0.06, {-2600, -5600}), false},
        {"ramp time 0 (F = 0)", Ramp(0, {0, 0}), false},
        {"ramp time beyond a double", Ramp(kInfinity, {1, 2}), false},
        {"slice time 0", noSlice, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(application::DrawsAsARamp(c.ramp), c.kept);
        application::TRampHistory history;
        // A ramp that is sure to be kept goes in first. The count afterwards then shows what
        // became of the second: 2 if it was kept, 1 if it was turned away.
        history.Add(Ramp(0.2, {1000, 2000}));
        history.Add(c.ramp);
        // std::nullopt says that no ramp is on show, so nothing is left out of the answer.
        const auto earlier = history.Before(std::nullopt);
        ASSERT_EQ(earlier.size(), c.kept ? 2u : 1u);
        // What is not kept leaves what was.
        EXPECT_EQ(earlier.back()->Shape.RampTime, 0.2);
    }
}

TEST(RampHistory, KeepsEachRampOnceTheMostRecentFirst) {
    application::TRampHistory history;
    const TRampRecord shown = Calculated();
    // Adding 12 again moves it to the front instead of keeping it twice, so the order becomes 12,
    // 15, 14, 13, 11. "$C" is the same ramp and changes nothing.
    for (const std::string plateaus : {"11", "12", "13", "14", "15", "12"})
        history.Add(Calculated({{"plateaus", plateaus}}));
    history.Add(Calculated({{"plateaus", "$C"}})); // 12 again, in other words
    history.Add(shown);
    // The shown ramp was added too but is left out of its own list. The oldest, 11, has dropped
    // out by now, which leaves 12, 15, 14, 13.
    const auto earlier = history.Before(shown);
    std::vector<std::int32_t> counts;
    for (const auto& ramp : earlier)
        counts.push_back(ramp->Shape.PlateauCount);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{12, 15, 14, 13}));
    // Clearing spares the ramp on show: nothing remains before it, while asking with no ramp on
    // show still finds that one.
    history.Clear(shown);
    EXPECT_TRUE(history.Before(shown).empty());
    EXPECT_EQ(history.Before(std::nullopt).size(), 1u);
}

TEST(Comparison, EarlierRampsAreNamedByWhatDiffers) {
    // Ramps are compared by value, not by text: "0.10" equals "0.1" and "$A" equals "10", so they
    // give no label. The macro does not count as a difference either.
    const struct {
        const char* name;
        TRampRecord earlier;
        const char* label;
    } cases[] = {
        {"time constant and plateaus", Calculated({{"time-constant", "0.05"}, {"plateaus", "20"}}),
         "T = 0.05 s, N = 20"},
        {"the same ramp in other texts",
         Calculated({{"time-constant", "0.10"}, {"plateaus", "$A"}, {"macro", "X"}}), ""},
        {"units follow the value",
         Calculated({{"holding", "60"}, {"step-angle", "0.9"}, {"frequency", "2000"}}),
         "H = 60 mNm, θ = 0.9°, F = 2000 Hz"},
        {"microsteps", Calculated({{"microsteps", "16"}}), "M = 16"},
        {"in the earlier ramp's separator",
         Calculated({{"step-angle", "1,8"}, {"time-constant", "0,05"}}, U','), "T = 0,05 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(application::DifferenceLabel(c.earlier, Calculated(), TLanguage::Chinese),
                  c.label);
    }
}

// The profile by its name in the language, then S and a as the calculation read them; the
// exponential has no a to name.
TEST(Comparison, EarlierProfilesAreNamedInTheLanguage) {
    // No acceleration is given, so the ramp takes the model's: (3183.09886184 − 2500) / 0.1 =
    // 6830.98861838 Hz/s.
    const TRampRecord linear = Calculated({{"profile", "linear"}});
    char model[32];
    // 17 significant digits are enough for a double to read back as the same value. With fewer,
    // the given acceleration could differ in its last bits and the row that expects an empty label
    // could fail.
    std::snprintf(model, sizeof model, "%.17g", linear.Shape.Acceleration);
    // Only what the earlier ramp has is named, so swapping the two ramps changes the label: the
    // linear one is named with its acceleration, the exponential by its name alone.
    const struct {
        const char* name;
        TRampRecord earlier;
        TRampRecord shown;
        const char* chinese;
        const char* english;
    } cases[] = {
        {"linear at the model's acceleration against the exponential", linear, Calculated(),
         "线性, a = 6830.98861838 Hz/s", "linear, a = 6830.98861838 Hz/s"},
        {"the exponential against a linear ramp", Calculated(), linear, "指数", "exponential"},
        {"a start speed, the profile alike",
         Calculated({{"profile", "s-curve"}, {"start-speed", "400"}, {"acceleration", "3e4"}}),
         Calculated({{"profile", "s-curve"}, {"acceleration", "30000"}}), "S = 400 Hz",
         "S = 400 Hz"},
        {"the model's acceleration given as its figure is the same ramp",
         Calculated({{"profile", "linear"}, {"acceleration", model}}), linear, "", ""},
        {"with the eight texts' differences first",
         Calculated({{"profile", "s-curve"}, {"time-constant", "0.2"}, {"acceleration", "5e3"}}),
         linear, "T = 0.2 s, S 曲线, a = 5000 Hz/s", "T = 0.2 s, S-curve, a = 5000 Hz/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(application::DifferenceLabel(c.earlier, c.shown, TLanguage::Chinese), c.chinese);
        EXPECT_EQ(application::DifferenceLabel(c.earlier, c.shown, TLanguage::English), c.english);
    }
}

TEST(Comparison, SetsTheRampAgainstThePreviousOne) {
    const TRampRecord previous = Calculated({{"time-constant", "0.05"}, {"plateaus", "20"}});
    const TRampRecord shown = Calculated();
    const std::string label = application::DifferenceLabel(previous, shown, TLanguage::Chinese);
    // Percentages are taken of the previous ramp. The steps grow by 2063 − 987 = 1076, which is
    // 109.0 % of 987; the other way round the same 1076 is 52.2 % of 2063. The ramp time is
    // proportional to the time constant, so 0.05 to 0.1 doubles it.
    EXPECT_EQ(application::ComparisonText(previous, label, shown, TLanguage::Chinese),
              "与上一条曲线（T = 0.05 s, N = 20）相比：\n"
              "Ta 0.076949 s → 0.15390 s（+100.0 %）\n"
              "Σ 987 → 2063（+1076，+109.0 %）");
    // The label is put in as given, not worked out again: it names only T although the plateaus
    // differ too. Negative changes carry the minus sign U+2212, not a hyphen.
    EXPECT_EQ(application::ComparisonText(shown, "T = 0.1 s", previous, TLanguage::English),
              "Against the previous curve (T = 0.1 s):\n"
              "Ta 0.15390 s → 0.076949 s (\u221250.0 %)\n"
              "Σ 2063 → 987 (\u22121076, \u221252.2 %)");
}

TEST(Comparison, SaysWhatIsUndefined) {
    // A previous total of 0 still allows a difference, 2063, but no percentage, since that would
    // divide by 0.
    TRampRecord zero = Ramp(0.08, {0, 0});
    for (ramp::TPlateau& plateau : zero.Plateaus)
        plateau.Steps = 0;
    const TRampRecord shown = Calculated();
    EXPECT_NE(application::ComparisonText(zero, "", shown, TLanguage::Chinese)
                  .find("Σ 0 → 2063（+2063，百分比无定义）"),
              std::string::npos);
    // "x" does not read as an integer, and that fault comes after the table has begun. Calculated
    // therefore still finds a ramp to return, one whose step total is not defined.
    const TRampRecord cut = Calculated({{"microsteps", "x"}});
    EXPECT_NE(application::ComparisonText(shown, "", cut, TLanguage::English)
                  .find("Σ 2063 → not defined (curve incomplete)"),
              std::string::npos);
}

} // namespace
