#include "ramp/RampSummary.h"

#include <cmath>
#include <numbers>

namespace ramp {

void TRampSummary::Add(const TPlateau& plateau) {
    ++delivered_;
    totalSteps_ += plateau.Steps;
    lastSpeed_ = plateau.Speed;
    anyWrapped_ = anyWrapped_ || plateau.Wrapped;
}

std::optional<double> TRampSummary::TargetSpeed() const {
    if (!shape_.Microsteps)
        return std::nullopt;
    return *shape_.Microsteps * shape_.RunningFrequency;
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
    return *fullSteps * shape_.Theta / (2 * std::numbers::pi);
}

bool TRampSummary::EndsBelowTarget() const {
    const std::optional<double> target = TargetSpeed();
    return delivered_ > 0 && target &&
           std::fabs(static_cast<double>(lastSpeed_)) < std::fabs(*target);
}

} // namespace ramp
