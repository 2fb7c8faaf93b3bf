/*
 * Totals a stored ramp from its plateaus, and compares two ramps either by their parameter texts
 * or by the quantities of their shapes.
 */
#include "curve/RampRecord.h"

#include "formats/Inputs.h"

#include <algorithm>
#include <tuple>

ramp::TRampSummary TRampRecord::Summary() const {
    ramp::TRampSummary summary(Shape);
    for (const ramp::TPlateau& plateau : Plateaus)
        summary.Add(plateau);
    return summary;
}

bool SameTexts(const ramp::TRampParams& a, const ramp::TRampParams& b) {
    const std::span<const formats::TInput> texts = formats::RampTexts();
    // Strings are compared, not numbers: "1.8" and "1.80" differ here even where both give the
    // same quantity.
    return std::all_of(texts.begin(), texts.end(),
                       [&](const formats::TInput& p) { return a.*p.Field == b.*p.Field; });
}

bool SameRamp(const ramp::TRampShape& a, const ramp::TRampShape& b) {
    const auto quantities = [](const ramp::TRampShape& s) {
        return std::tie(s.Theta, s.LimitFrequency, s.TimeConstant, s.RunningFrequency, s.RampTime,
                        s.SliceTime, s.PlateauCount, s.Microsteps);
    };
    return quantities(a) == quantities(b);
}
