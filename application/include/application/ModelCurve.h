#pragma once

// The model a ramp's plateaus follow, for drawing it beside them: in doubles, as a picture
// needs it, never to decide a plateau.
#include "application/Texts.h"
#include "ramp/RampTypes.h"

#include <algorithm>
#include <cmath>

namespace application {

// The model's speed at time `t`, in full steps per second (Hz): the exponential
// X − (X − S)·e^(−t/T), the linear S + a·t, the S-curve S + D·p(t/Ta) with D = F − S and
// p(x) = x³(10 − 15x + 6x²). The linear and the S-curve stay at F once Ta has passed: they
// run at F from there, where the exponential is the motor's own curve on towards X.
inline double ModelSpeed(const ramp::TRampShape& shape, double t) {
    const double s = shape.StartSpeed;
    switch (shape.Profile) {
    case ramp::TProfile::Exponential:
        // e^u − 1 keeps the curve's first steps exact where e^u is close to 1.
        return s - (shape.LimitFrequency - s) * std::expm1(-t / shape.TimeConstant);
    case ramp::TProfile::Linear:
        return s + shape.Acceleration * std::clamp(t, 0.0, shape.RampTime);
    case ramp::TProfile::SCurve: {
        const double x = std::clamp(t / shape.RampTime, 0.0, 1.0);
        return s + (shape.RunningFrequency - s) * x * x * x * (10 - 15 * x + 6 * x * x);
    }
    }
    return s;
}

// What the legend calls the model.
inline TText ModelLegend(const ramp::TRampShape& shape) {
    switch (shape.Profile) {
    case ramp::TProfile::Exponential:
        return shape.StartSpeed == 0 ? TText::LegendModel : TText::LegendModelFromStart;
    case ramp::TProfile::Linear:
        return TText::LegendModelLinear;
    case ramp::TProfile::SCurve:
        return TText::LegendModelSCurve;
    }
    return TText::LegendModel;
}

} // namespace application
