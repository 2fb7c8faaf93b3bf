/*
 * Feeds the plateaus of real calculations, or a hand-made shape, to a TRampSummary and checks the
 * totals and derived figures. A RecordingSink catches the shape and the plateaus first; the
 * summary is built from the shape and then takes the plateaus in the order delivered. The expected
 * values cover wrapped 32-bit results, ramps cut short and figures with no finite value, which
 * must come back as nullopt.
 */
#include "ramp/RampSummary.h"

#include "RecordingSink.h"
#include "ramp/CalculateRamp.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

using ramp::TRampParams;

// Summarises what was delivered even when the calculation throws: the error is swallowed and the
// plateaus before it still count. The shape must have been announced by then, since the summary is
// built from it.
ramp::TRampSummary Summarise(const TRampParams& params) {
    RecordingSink sink;
    try {
        ramp::CalculateRamp(params, sink);
    } catch (const ramp::ERampError&) {
    }
    EXPECT_TRUE(sink.shape.has_value());
    ramp::TRampSummary summary(*sink.shape);
    for (const auto& row : sink.rows)
        summary.Add(row.plateau);
    return summary;
}

TEST(RampSummary, WorkedExampleTotals) {
    const auto summary = Summarise({"50", "2", "1.8", "2500", "0.1", "10", "8", "M"});
    EXPECT_EQ(summary.Delivered(), 10);
    EXPECT_EQ(summary.TotalSteps(), 2063);
    // 2063 microsteps / 8 per full step = 257.875, exact in binary, so plain equality holds; the
    // revolutions are not exact and get EXPECT_DOUBLE_EQ.
    EXPECT_EQ(summary.FullSteps(), 257.875);
    EXPECT_DOUBLE_EQ(*summary.Revolutions(), 257.875 * 1.8 / 360);
    // 2500 full steps per second × 8 microsteps.
    EXPECT_EQ(summary.TargetSpeed(), 20000.0);
    EXPECT_EQ(summary.LastSpeed(), 20000);
    // From a standstill the curve covers M (X Ta - F T) = 8 × (3183.0989 × 0.153897 - 2500 × 0.1),
    // about 1918.96. The table's 2063 is higher because a plateau runs at the speed its slice ends
    // with.
    EXPECT_NEAR(*summary.IdealSteps(), 1918.96, 0.005);
    EXPECT_FALSE(summary.EndsBelowTarget());
    EXPECT_FALSE(summary.AnyWrapped());
}

TEST(RampSummary, WarnsOfWhatTheTableHides) {
    // In the first case plateau 7 runs at 2099 full steps per second, and 2099 × 1000000 still
    // fits 32 signed bits; plateau 8 with 2253 × 1000000 exceeds 2147483647. In the last case
    // "8.0" is no integer, so no plateau arrives and neither warning may appear.
    const struct {
        const char* name;
        TRampParams params;
        bool below, wrapped;
        std::int32_t delivered;
    } cases[] = {
        {"speeds wrap from plateau 8",
         {"50", "2", "1.8", "2500", "0.1", "10", "1000000", "M"},
         true,
         true,
         10},
        {"a step count wraps at plateau 1",
         {"50", "2", "1.8", "2500", "1e16", "10", "8", "M"},
         true,
         true,
         1},
        {"one plateau reaches the target",
         {"50", "2", "1.8", "2500", "0.1", "1", "8", "M"},
         false,
         false,
         1},
        {"a negative frequency runs below zero",
         {"50", "2", "1.8", "-2500", "0.1", "2", "8", "M"},
         false,
         false,
         2},
        {"nothing delivered", {"50", "2", "1.8", "2500", "0.1", "3", "8.0", "M"}, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto summary = Summarise(c.params);
        EXPECT_EQ(summary.Delivered(), c.delivered);
        EXPECT_EQ(summary.EndsBelowTarget(), c.below);
        EXPECT_EQ(summary.AnyWrapped(), c.wrapped);
    }
}

TEST(RampSummary, DerivedFiguresAreDefinedWhereTheyHaveAMeaningAndFiniteOrNothing) {
    using std::nullopt;
    // Stands for any finite value: no figure is ever infinite.
    const std::optional<double> any = std::numeric_limits<double>::infinity();
    // A nullopt here demands that the summary gives no figure, which differs from 0.0: without
    // plateaus there is no slice time, yet 0 full steps. In the last case 8 × 9e307 = 7.2e308 lies
    // beyond the largest double, about 1.8e308, so the target has no value.
    const struct {
        const char* name;
        TRampParams params;
        std::optional<double> sliceTime, target, fullSteps, revolutions, idealSteps;
    } cases[] = {
        {"worked example",
         {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"},
         0.015389708905623675,
         20000.0,
         257.875,
         any,
         any},
        // No time to cover (T = 0, so Ta = 0) covers no distance, where -Ta/T is 0/0.
        {"time constant 0, no plateaus",
         {"50", "2", "1.8", "2500", "0", "-4", "8", "M"},
         nullopt,
         20000.0,
         0.0,
         0.0,
         0.0},
        {"no plateaus: no slices",
         {"50", "2", "1.8", "2500", "0.1", "-2", "8", "M"},
         nullopt,
         20000.0,
         0.0,
         0.0,
         any},
        {"no microsteps: no full steps, no distance",
         {"50", "2", "1.8", "2500", "0.1", "10", "0", "M"},
         0.015389708905623675,
         0.0,
         nullopt,
         nullopt,
         0.0},
        {"F = 0: Ta = 0", {"50", "2", "1.8", "0", "0.1", "10", "8", "M"}, 0.0, 0.0, 0.0, 0.0, 0.0},
        // Beyond a double: 2487595231 full steps of a 1e307° step, and the curve's distance
        // for a denormal detent torque, where e^(-Ta/T) overflows.
        {"revolutions beyond a double",
         {"1e157", "1.745e157", "1e307", "5e8", "10", "3", "1", "M"},
         any,
         5e8,
         2487595231.0,
         nullopt,
         any},
        {"denormal detent torque",
         {"50", "2.47032822920623272088e-324", "1.8", "-250", "10", "3", "8", "M"},
         any,
         -2000.0,
         any,
         any,
         nullopt},
        {"M·F beyond a double",
         {"1e308", "1", "57.29577951308232", "9e307", "1", "-1", "8", "M"},
         nullopt,
         nullopt,
         0.0,
         0.0,
         nullopt},
    };
    const auto expect = [&](const char* figure, std::optional<double> value,
                            std::optional<double> expected) {
        // Infinity equals itself, so this finds the cases marked any, while nullopt compares
        // unequal to it and falls to the exact comparison below.
        if (expected == any) {
            ASSERT_TRUE(value.has_value()) << figure;
            EXPECT_TRUE(std::isfinite(*value)) << figure;
        } else {
            EXPECT_EQ(value, expected) << figure;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto summary = Summarise(c.params);
        expect("slice time", summary.SliceTime(), c.sliceTime);
        expect("target", summary.TargetSpeed(), c.target);
        expect("full steps", summary.FullSteps(), c.fullSteps);
        expect("revolutions", summary.Revolutions(), c.revolutions);
        expect("ideal steps", summary.IdealSteps(), c.idealSteps);
    }
}

TEST(RampSummary, UnknownMicrostepsLeaveTheDerivedTotalsOpen) {
    // "x" gives no microstep count, so whatever is scaled by M stays open; no plateau is delivered
    // either, hence the total of 0.
    const auto summary = Summarise({"50", "2", "1.8", "2500", "0.1", "3", "x", "M"});
    EXPECT_FALSE(summary.TargetSpeed().has_value());
    EXPECT_FALSE(summary.FullSteps().has_value());
    EXPECT_FALSE(summary.Revolutions().has_value());
    EXPECT_FALSE(summary.IdealSteps().has_value());
    EXPECT_EQ(summary.TotalSteps(), 0);
}

TEST(RampSummary, IdealStepsAreTheDistanceOfTheProfilesOwnCurve) {
    using ramp::TProfile;
    // M (S + a Ta / 2) Ta, M (S + (F - S) / 2) Ta, and M (X Ta - (X - S) T (1 - e^(-Ta/T)))
    // with Ta = T ln((X - S) / (X - F)) = ln 2 here.
    const double ln2 = std::log(2.0);
    // Linear: 2 × (100 + 50 × 4 / 2) × 4 = 1600. S-curve: 2 × (100 + (300 - 100) / 2) × 4 = 1600.
    // Exponential: X - S = 800 and X - F = 400 give Ta = ln 2, so the distance is 1000 ln 2 - 800
    // × (1 - 1/2).
    const struct {
        const char* name;
        ramp::TRampShape shape;
        double distance;
    } cases[] = {
        {"linear", {0.1, 1000, 1, 300, 4, 1, 4, 2, TProfile::Linear, 100, 50, false}, 1600},
        {"s-curve", {0.1, 1000, 1, 300, 4, 1, 4, 2, TProfile::SCurve, 100, 50, false}, 1600},
        {"exponential from 200 Hz",
         {0.1, 1000, 1, 600, ln2, ln2 / 4, 4, 1, TProfile::Exponential, 200, 0, false},
         1000 * ln2 - 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(*ramp::TRampSummary(c.shape).IdealSteps(), c.distance, 1e-9);
    }
}

TEST(RampSummary, IdealStepsAreWhatTheStepsOfAFineRampAddUpTo) {
    for (const ramp::TProfile profile :
         {ramp::TProfile::Exponential, ramp::TProfile::Linear, ramp::TProfile::SCurve}) {
        SCOPED_TRACE(ramp::ProfileName(profile));
        RecordingSink sink;
        ASSERT_TRUE(ramp::CalculateRamp({"50", "2", "1.8", "2500", "0.1", "10000", "1000", "M"},
                                        sink, U'.', {profile, "500"}));
        ramp::TRampSummary summary(*sink.shape);
        for (const auto& row : sink.rows)
            summary.Add(row.plateau);
        // Each plateau runs at the speed its slice ends with, by less than a slice's rise above
        // the curve, truncated to whole full steps (less than M below), and truncates its step
        // count (by less than 1).
        const ramp::TRampShape& ramp = *sink.shape;
        const double m = *ramp.Microsteps, n = ramp.PlateauCount;
        // The rises of the slices add up to F - S, so running each slice at its end speed gains at
        // most (F - S) × one slice time in full steps, whatever the profile.
        const double rise = (ramp.RunningFrequency - ramp.StartSpeed) * ramp.SliceTime;
        EXPECT_NEAR(static_cast<double>(summary.TotalSteps()), *summary.IdealSteps(),
                    n + m * ramp.RampTime + m * rise);
    }
}

} // namespace
