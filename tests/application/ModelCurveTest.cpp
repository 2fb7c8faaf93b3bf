// The model drawn beside a ramp's plateaus: each profile's curve from S at 0 to F at Ta, the
// linear and the S-curve held at F after it, and the legend that names it.
#include "application/ModelCurve.h"

#include "Calculated.h"

#include <cmath>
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
        // Halfway: the exponential's own curve; the linear and the S-curve, symmetric about
        // their middle, at the mean of S and F.
        const double x = shape.LimitFrequency, s = shape.StartSpeed;
        const double middle =
            c.heldAtF ? (s + 2500) / 2
                      : x - (x - s) * std::exp(-shape.RampTime / 2 / shape.TimeConstant);
        EXPECT_NEAR(application::ModelSpeed(shape, shape.RampTime / 2), middle, 1e-6);
        // A quarter of the way, the S-curve has risen by p(1/4) = 0.103515625 of F - S.
        if (shape.Profile == ramp::TProfile::SCurve) {
            EXPECT_NEAR(application::ModelSpeed(shape, shape.RampTime / 4),
                        s + (2500 - s) * 0.103515625, 1e-6);
        }
        const double later = application::ModelSpeed(shape, 2 * shape.RampTime);
        if (c.heldAtF)
            EXPECT_NEAR(later, 2500, 1e-6);
        else
            EXPECT_GT(later, 2500);
    }
}

} // namespace
