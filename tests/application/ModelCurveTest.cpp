// The model drawn beside a ramp's plateaus: each profile's curve from S at 0 to F at Ta, the
// linear and the S-curve held at F after it, and the legend that names it.
#include "application/ModelCurve.h"

#include "Calculated.h"

#include <gtest/gtest.h>

namespace {

using application::TText;

TEST(ModelCurve, EachProfileRunsFromItsStartSpeedToF) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string_view, std::string>> texts;
        TText legend;
        bool heldAtF; // after Ta
    } cases[] = {
        {"exponential", {}, TText::LegendModel, false},
        {"exponential from a start speed",
         {{"start-speed", "400"}},
         TText::LegendModelFromStart,
         false},
        {"linear", {{"profile", "linear"}, {"start-speed", "400"}}, TText::LegendModelLinear, true},
        {"S-curve",
         {{"profile", "s-curve"}, {"acceleration", "9e3"}},
         TText::LegendModelSCurve,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ramp::TRampShape shape = Calculated(c.texts).Shape;
        EXPECT_EQ(application::ModelLegend(shape), c.legend);
        EXPECT_NEAR(application::ModelSpeed(shape, 0), shape.StartSpeed, 1e-9);
        EXPECT_NEAR(application::ModelSpeed(shape, shape.RampTime), 2500, 1e-6);
        const double later = application::ModelSpeed(shape, 2 * shape.RampTime);
        if (c.heldAtF)
            EXPECT_NEAR(later, 2500, 1e-6);
        else
            EXPECT_GT(later, 2500);
    }
}

} // namespace
