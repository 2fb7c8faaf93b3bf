#include "ramp/RampSummary.h"

#include "RecordingSink.h"
#include "ramp/CalculateRamp.h"

#include <gtest/gtest.h>

namespace {

using ramp::TRampParams;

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
    EXPECT_EQ(summary.FullSteps(), 257.875);
    EXPECT_DOUBLE_EQ(*summary.Revolutions(), 257.875 * 1.8 / 360);
    EXPECT_EQ(summary.TargetSpeed(), 20000.0);
    EXPECT_EQ(summary.LastSpeed(), 20000);
    EXPECT_NEAR(*summary.IdealSteps(), 1918.96, 0.005);
    EXPECT_FALSE(summary.EndsBelowTarget());
    EXPECT_FALSE(summary.AnyWrapped());
}

TEST(RampSummary, WarnsOfWhatTheTableHides) {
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

TEST(RampSummary, UnknownMicrostepsLeaveTheDerivedTotalsOpen) {
    const auto summary = Summarise({"50", "2", "1.8", "2500", "0.1", "3", "x", "M"});
    EXPECT_FALSE(summary.TargetSpeed().has_value());
    EXPECT_FALSE(summary.FullSteps().has_value());
    EXPECT_FALSE(summary.Revolutions().has_value());
    EXPECT_FALSE(summary.IdealSteps().has_value());
    EXPECT_EQ(summary.TotalSteps(), 0);
}

} // namespace
