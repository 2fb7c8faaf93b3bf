/*
 * Derives things from a ramp's record: its summary, its output lines, and whether two requests or
 * two shapes are alike. DrawsAsARamp decides which records the history accepts, and SameRamp which
 * of them count as one ramp.
 */
#include "application/RampRecord.h"

#include "formats/DocumentParameters.h"
#include "ramp/Trim.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace application {

ramp::TRampSummary TRampRecord::Summary() const {
    ramp::TRampSummary summary(Shape);
    // The plateaus are added up anew on each call, so a caller that needs several figures should
    // keep the summary.
    for (const ramp::TPlateau& plateau : Plateaus)
        summary.Add(plateau);
    return summary;
}

TRampLines::TRampLines(const TRampRecord& ramp)
    : ramp_(ramp), lines_(ramp::TrimBlanks(ramp.Request.Params.MacroName)) {}

std::string_view TRampLines::Line(std::size_t place) {
    // `place` counts from 0 in the vector and is not checked; it must be below the number of
    // plateaus.
    const ramp::TPlateau& plateau = ramp_.Plateaus[place];
    return lines_.Line(plateau.Speed, plateau.Steps);
}

bool SameTexts(const formats::TDocumentInputs& a, const formats::TDocumentInputs& b) {
    const auto texts = [](const formats::TDocumentInputs& inputs) {
        std::vector<std::pair<std::string_view, std::string>> given;
        for (formats::TRecordedParameter& parameter :
             formats::RecordedParameters(inputs.Params, inputs.DecimalSeparator, inputs.Table))
            given.emplace_back(parameter.Key, std::move(parameter.Value));
        return given;
    };
    // Keys and values are compared pair by pair in the order they are listed. The texts count
    // here, not their values, so "1.50" and "1.5" differ.
    return texts(a) == texts(b);
}

bool SameRamp(const ramp::TRampShape& a, const ramp::TRampShape& b) {
    const auto quantities = [](const ramp::TRampShape& s) {
        // std::tie compares references without copying. Equality is exact, so a shape holding a
        // NaN is not even the same as itself.
        return std::tie(s.Theta, s.LimitFrequency, s.TimeConstant, s.RunningFrequency, s.RampTime,
                        s.SliceTime, s.PlateauCount, s.Microsteps, s.Profile, s.StartSpeed,
                        s.Acceleration);
    };
    return quantities(a) == quantities(b);
}

bool DrawsAsARamp(const TRampRecord& ramp) {
    // The finite test is needed beside the sign, as infinity is also greater than 0.
    const auto positive = [](double value) { return std::isfinite(value) && value > 0; };
    return !ramp.Fault && !ramp.Plateaus.empty() && positive(ramp.Shape.RampTime) &&
           positive(ramp.Shape.SliceTime) &&
           std::none_of(ramp.Plateaus.begin(), ramp.Plateaus.end(),
                        [](const ramp::TPlateau& plateau) { return plateau.Speed < 0; });
}

} // namespace application
