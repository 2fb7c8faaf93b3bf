#include "application/Summary.h"

#include "application/Calculation.h"
#include "application/NumberText.h"
#include "application/Wording.h"

namespace application {

namespace {

std::string Joined(const std::vector<std::string>& lines, std::string_view between) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined.append(i > 0 ? between : "").append(lines[i]);
    return joined;
}

std::string Warnings(const TRampRecord& ramp, const ramp::TRampSummary& summary,
                     const std::optional<formats::TTimer>& timer, TLanguage language) {
    std::vector<std::string> warnings;
    if (ramp.Fault)
        warnings.push_back(
            Format(Text(TText::SummaryCutShort, language),
                   {std::to_string(summary.Delivered()), std::to_string(ramp.Shape.PlateauCount),
                    FaultText(*ramp.Fault, language)}));
    // The checks of the command line, so that both warn of the same ramp alike.
    formats::TTableOptions options;
    options.Timer = timer;
    for (const formats::TRampWarning& warning : CheckRamp(ramp, options))
        warnings.push_back(WarningText(warning, language, ramp.Request.DecimalSeparator));
    return Joined(warnings, "\n\n");
}

} // namespace

TRampSummaryText SummaryText(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier,
                             const std::optional<formats::TTimer>& timer, TLanguage language) {
    if (!ramp)
        return {{}, std::string(Text(TText::NoRampYet, language))};
    const ramp::TRampShape& shape = ramp->Shape;
    const ramp::TRampSummary summary = ramp->Summary();
    const TNumberText number(ramp->Request.DecimalSeparator);
    const std::string none(Text(TText::NoValue, language));
    // A figure without a meaning for this ramp, or beyond a double's range.
    const std::string undefined(Text(TText::Undefined, language));
    const auto orUndefined = [&](const std::optional<double>& value) {
        return value ? number.Exact(*value) : undefined;
    };
    const auto line = [&](TText text, std::string_view value) {
        return Format(Text(text, language), {value});
    };
    const std::optional<double> sliceTime = summary.SliceTime();
    std::vector<std::string> body;
    if (!earlier.empty()) {
        body.push_back(
            ComparisonText(*earlier.front().Ramp, earlier.front().Label, *ramp, language));
        body.emplace_back();
    }
    body.push_back(line(TText::SummaryLimit, number.Quantity(shape.LimitFrequency)));
    body.push_back(line(TText::SummaryRampTime, number.Quantity(shape.RampTime)));
    body.push_back(
        line(TText::SummarySliceTime, sliceTime ? number.Quantity(*sliceTime) : undefined));
    body.push_back(line(TText::SummaryPlateaus, std::to_string(shape.PlateauCount)));
    body.push_back(line(TText::SummaryMicrosteps,
                        shape.Microsteps ? std::to_string(*shape.Microsteps) : none));
    body.emplace_back();
    body.push_back(line(TText::SummaryTotal, std::to_string(summary.TotalSteps())));
    body.push_back(line(TText::SummaryFullSteps, orUndefined(summary.FullSteps())));
    body.push_back(line(TText::SummaryRevolutions, orUndefined(summary.Revolutions())));
    body.emplace_back();
    body.push_back(line(TText::SummaryLastSpeed,
                        summary.Delivered() > 0 ? std::to_string(summary.LastSpeed()) : none));
    body.push_back(line(TText::SummaryTarget, orUndefined(summary.TargetSpeed())));
    if (timer) {
        const auto ticksOf = [&](const ramp::TPlateau* plateau) {
            const std::optional<std::int64_t> ticks =
                plateau != nullptr ? formats::TimerTicks(*timer, plateau->Speed) : std::nullopt;
            return ticks ? std::to_string(*ticks) : none;
        };
        const bool any = !ramp->Plateaus.empty();
        body.emplace_back();
        body.push_back(Format(Text(TText::SummaryTimer, language),
                              {number.Exact(timer->Clock), std::to_string(timer->Prescaler)}));
        body.push_back(
            line(TText::SummaryFirstTicks, ticksOf(any ? &ramp->Plateaus.front() : nullptr)));
        body.push_back(
            line(TText::SummaryLastTicks, ticksOf(any ? &ramp->Plateaus.back() : nullptr)));
    }
    return {Warnings(*ramp, summary, timer, language), Joined(body, "\n")};
}

std::string ReadoutText(const ramp::TPlateau& plateau, TLanguage language) {
    return Format(Text(TText::Readout, language),
                  {std::to_string(plateau.Index), std::to_string(plateau.Speed),
                   std::to_string(plateau.Steps)});
}

} // namespace application
