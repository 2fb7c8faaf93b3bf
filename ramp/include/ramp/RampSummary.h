#pragma once

#include "ramp/RampTypes.h"

#include <cstdint>
#include <optional>

namespace ramp {

// The totals of a ramp as it is delivered, for summaries and warnings: fed with the shape the
// sink receives and then with every plateau.
class TRampSummary {
public:
    explicit TRampSummary(const TRampShape& shape) : shape_(shape) {}

    void Add(const TPlateau& plateau) {
        ++delivered_;
        totalSteps_ += plateau.Steps;
        anyWrapped_ = anyWrapped_ || plateau.Wrapped;
        // The last plateau is the top of the ramp, whichever order a table lists them in.
        if (plateau.Index >= lastIndex_) {
            lastIndex_ = plateau.Index;
            lastSpeed_ = plateau.Speed;
        }
    }

    const TRampShape& Shape() const { return shape_; }
    std::int32_t Delivered() const { return delivered_; }
    std::int64_t TotalSteps() const { return totalSteps_; } // Σ steps, exact
    std::int32_t LastSpeed() const { return lastSpeed_; }   // of the plateau numbered highest
    bool AnyWrapped() const { return anyWrapped_; }

    // The derived figures, each where it has a meaning and a double can hold it; nothing
    // otherwise, so that no document prints an infinity or a NaN.
    // Δt, while the ramp has slices to speak of (N ≥ 1).
    std::optional<double> SliceTime() const;
    // Microsteps per second the ramp aims at: M · F. Nothing while M is unknown.
    std::optional<double> TargetSpeed() const;
    // Σ steps / M (nothing for M = 0), and those full steps as turns of the shaft
    // (full steps · A / 360).
    std::optional<double> FullSteps() const;
    std::optional<double> Revolutions() const;
    // The distance of the profile's curve itself over the ramp time, in microsteps: what the
    // plateaus' Σ steps stands in for. M (X Ta - (X - S) T (1 - e^(-Ta/T))) for the
    // exponential, M (S + a Ta / 2) Ta for the linear ramp, M (S + (F - S) / 2) Ta for the
    // S-curve. 0 when M or Ta is 0 (T = 0 or F = 0): no time or no microsteps cover no distance.
    std::optional<double> IdealSteps() const;
    // The last plateau delivered runs slower than M · F, in magnitude: the truncation of the
    // curve's last value lost a little of the target.
    bool EndsBelowTarget() const;

private:
    TRampShape shape_;
    std::int32_t delivered_ = 0;
    std::int64_t totalSteps_ = 0;
    std::int32_t lastIndex_ = 0;
    std::int32_t lastSpeed_ = 0;
    bool anyWrapped_ = false;
};

} // namespace ramp
