#include "ramp/RampSummary.h"

#include "ExpMinusOne.h"

#include <cmath>
#include <numbers>

namespace ramp {

namespace {

// A figure beyond the range of a double is not one a document can give.
std::optional<double> Finite(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> TRampSummary::SliceTime() const {
    if (shape_.PlateauCount < 1)
        return std::nullopt;
    return shape_.SliceTime;
}

std::optional<double> TRampSummary::TargetSpeed() const {
    if (!shape_.Microsteps)
        return std::nullopt;
    return Finite(*shape_.Microsteps * shape_.RunningFrequency);
}

std::optional<double> TRampSummary::FullSteps() const {
    if (!shape_.Microsteps || *shape_.Microsteps == 0)
        return std::nullopt;
    return static_cast<double>(totalSteps_) / *shape_.Microsteps;
}

std::optional<double> TRampSummary::Revolutions() const {
    const std::optional<double> fullSteps = FullSteps();
    if (!fullSteps)
        return std::nullopt;
    return Finite(*fullSteps * shape_.Theta / (2 * std::numbers::pi));
}

std::optional<double> TRampSummary::IdealSteps() const {
    if (!shape_.Microsteps)
        return std::nullopt;
    const double m = *shape_.Microsteps;
    const double t = shape_.TimeConstant;
    const double ta = shape_.RampTime;
    const double s = shape_.StartSpeed;
    // Ta is 0 whenever T is, where -Ta / T would be 0 / 0.
    if (m == 0 || ta == 0)
        return 0.0;
    switch (shape_.Profile) {
    case TProfile::Linear:
        return Finite(m * (s + shape_.Acceleration * ta / 2) * ta);
    case TProfile::SCurve: // p(x) averages 1/2 over [0, 1]
        return Finite(m * (s + (shape_.RunningFrequency - s) / 2) * ta);
    case TProfile::Exponential:
        break;
    }
    // e^u - 1 keeps 1 - e^(-Ta/T) exact to the last bits when the ramp is short against T. From
    // standstill the last term is 0, and the figure M X (Ta - T (1 - e^(-Ta/T))) as ever.
    const double lag = t * ExpMinusOne(-ta / t); // -T (1 - e^(-Ta/T))
    return Finite(m * shape_.LimitFrequency * (ta + lag) - m * s * lag);
}

bool TRampSummary::EndsBelowTarget() const {
    const std::optional<double> target = TargetSpeed();
    return delivered_ > 0 && target &&
           std::fabs(static_cast<double>(lastSpeed_)) < std::fabs(*target);
}

} // namespace ramp
