/*
 * Composes the text shown about a ramp, as warnings and a body kept apart. SummaryText makes the
 * ramp's summary once, adds the comparison with the latest earlier ramp, then the figures in
 * blocks, and last the timer's lines if ChooseTimer leaves a timer set. The same timer choice
 * feeds Warnings, so that a refused prescaler and the checks refer to the options the lines are
 * made from.
 */
#include "application/Summary.h"

#include "application/Calculation.h"
#include "application/NumberText.h"
#include "application/Wording.h"
#include "formats/PrescalerChoice.h"

#include <variant>

namespace application {

namespace {

std::string Joined(const std::vector<std::string>& lines, std::string_view between) {
    std::string joined;
    // The separator goes before each line but the first, so an empty list gives an empty text and
    // none ends in a separator.
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined.append(i > 0 ? between : "").append(lines[i]);
    return joined;
}

std::string Warnings(const TRampRecord& ramp, const ramp::TRampSummary& summary,
                     const TTimerChoice& timer, TLanguage language) {
    std::vector<std::string> warnings;
    // A ramp cut short is reported first, with the plateaus delivered out of those planned.
    if (ramp.Fault)
        warnings.push_back(
            Format(Text(TText::SummaryCutShort, language),
                   {std::to_string(summary.Delivered()), std::to_string(ramp.Shape.PlateauCount),
                    FaultText(*ramp.Fault, formats::TTable::Acceleration, language,
                              ramp.Request.DecimalSeparator)}));
    if (timer.Refusal)
        warnings.push_back(PrescalerRefusalText(*timer.Refusal, language));
    // The checks of the command line, so that both warn of the same ramp alike.
    formats::TTableOptions checked = timer.Options;
    // The deceleration options are cleared in a copy, so CheckRamp judges the ramp without them
    // while `timer.Options` keeps them.
    checked.DecelTimeConstant.reset();
    checked.DecelPlateaus.reset();
    for (const formats::TRampWarning& warning : CheckRamp(ramp, checked))
        warnings.push_back(WarningText(warning, language, ramp.Request.DecimalSeparator));
    return Joined(warnings, "\n\n");
}

// The timer's lines: its clock and prescaler, the first and the last plateau's values as the
// register is given them, and the largest move of a speed by the ticks' rounding.
std::vector<std::string> TimerLines(const TRampRecord& ramp, const TTimerChoice& timer,
                                    const TNumberText& number, TLanguage language) {
    const formats::TTableOptions& options = timer.Options;
    // The timer must be set; SummaryText tests this before it calls.
    const formats::TTimer& clock = *options.Timer;
    const std::string none(Text(TText::NoValue, language));
    const bool top = options.Reload == formats::TReload::Top;
    // A pointer, so that a ramp without plateaus and a speed without ticks both end in the same
    // "no value" text.
    const auto valueOf = [&](const ramp::TPlateau* plateau) {
        const std::optional<std::int64_t> ticks =
            plateau != nullptr ? formats::TimerTicks(clock, plateau->Speed) : std::nullopt;
        return ticks ? std::to_string(formats::ReloadValue(options.Reload, *ticks)) : none;
    };
    // The largest difference so far, with the index of its plateau.
    std::optional<std::pair<double, std::int32_t>> largest;
    // Plateaus without a real speed are passed over. The comparison is strict, so among equal
    // differences the first plateau is named.
    for (const ramp::TPlateau& plateau : ramp.Plateaus)
        if (const std::optional<formats::TTimerStep> step =
                formats::TimerStep(clock, plateau.Speed);
            step && step->Real && (!largest || step->Real->Difference > largest->first))
            largest = {step->Real->Difference, plateau.Index};
    // front() and back() must not be called on an empty vector.
    const bool any = !ramp.Plateaus.empty();
    std::vector<std::string> lines{
        Format(Text(options.PrescalerChoice ? TText::SummaryTimerChosen : TText::SummaryTimer,
                    language),
               {number.Exact(clock.Clock), std::to_string(clock.Prescaler)}),
        Format(Text(top ? TText::SummaryFirstTop : TText::SummaryFirstTicks, language),
               {valueOf(any ? &ramp.Plateaus.front() : nullptr)}),
        Format(Text(top ? TText::SummaryLastTop : TText::SummaryLastTicks, language),
               {valueOf(any ? &ramp.Plateaus.back() : nullptr)}),
    };
    // The difference is a fraction: 0.0123 is shown as "1.2300 %". The line is left out when no
    // plateau had a real speed.
    if (largest)
        lines.push_back(Format(
            Text(TText::SummaryTimerDifference, language),
            {number.Quantity(largest->first * 100) + " %", std::to_string(largest->second)}));
    return lines;
}

// What shapes a ramp other than the exponential from standstill: its profile, its start speed
// and its acceleration, the model's at F when it was not given.
std::vector<std::string> ProfileLines(const ramp::TRampShape& shape, const TNumberText& number,
                                      TLanguage language) {
    const bool exponential = shape.Profile == ramp::TProfile::Exponential;
    // An exponential ramp from standstill is the plain case and gets no lines.
    if (exponential && shape.StartSpeed == 0)
        return {};
    const auto line = [&](TText text, std::string_view value) {
        return Format(Text(text, language), {value});
    };
    std::vector<std::string> lines{
        line(TText::SummaryProfile,
             ChoiceName("profile", ramp::ProfileName(shape.Profile), language)),
        line(TText::SummaryStartSpeed, number.Exact(shape.StartSpeed)),
    };
    // The exponential gets no acceleration line even with a start speed.
    if (!exponential) {
        const TText acceleration = shape.Profile == ramp::TProfile::SCurve
                                       ? TText::SummaryPeakAcceleration
                                       : TText::SummaryAcceleration;
        // The model's acceleration is a computed figure, so it is rounded to five digits and
        // marked as the model's. One that was given is written with up to twelve digits, to be
        // recognised as the number entered.
        lines.push_back(shape.DefaultAcceleration
                            ? line(acceleration, number.Quantity(shape.Acceleration)) +
                                  std::string(Text(TText::SummaryModelAcceleration, language))
                            : line(acceleration, number.Exact(shape.Acceleration)));
    }
    return lines;
}

} // namespace

TRampSummaryText SummaryText(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier,
                             const formats::TTableOptions& options, TLanguage language) {
    // With no ramp the warnings are empty and the body is a single notice.
    if (!ramp)
        return {{}, std::string(Text(TText::NoRampYet, language))};
    const ramp::TRampShape& shape = ramp->Shape;
    const ramp::TRampSummary summary = ramp->Summary();
    const TNumberText number(ramp->Request.DecimalSeparator);
    const std::string none(Text(TText::NoValue, language));
    // A figure without a meaning for this ramp, or beyond a double's range.
    const std::string undefined(Text(TText::Undefined, language));
    // For figures the summary may be unable to give; an absent value becomes the word for
    // undefined.
    const auto orUndefined = [&](const std::optional<double>& value) {
        return value ? number.Exact(*value) : undefined;
    };
    const auto line = [&](TText text, std::string_view value) {
        return Format(Text(text, language), {value});
    };
    const std::optional<double> sliceTime = summary.SliceTime();
    std::vector<std::string> body;
    // The front is the latest of the earlier ramps. The empty line pushed after it becomes a blank
    // line once the body is joined.
    if (!earlier.empty()) {
        body.push_back(
            ComparisonText(*earlier.front().Ramp, earlier.front().Label, *ramp, language));
        body.emplace_back();
    }
    body.push_back(line(TText::SummaryLimit, number.Quantity(shape.LimitFrequency)));
    // The loop's `line` hides the lambda of that name, which cannot be called inside the loop.
    for (std::string& line : ProfileLines(shape, number, language))
        body.push_back(std::move(line));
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
    // The last speed is asked for only if at least one plateau was delivered.
    body.push_back(line(TText::SummaryLastSpeed,
                        summary.Delivered() > 0 ? std::to_string(summary.LastSpeed()) : none));
    body.push_back(line(TText::SummaryTarget, orUndefined(summary.TargetSpeed())));
    // From here on the options in `timer` count, not those passed in, as the choice may have
    // changed them.
    const TTimerChoice timer = ChooseTimer(*ramp, options);
    if (timer.Options.Timer) {
        body.emplace_back();
        for (std::string& line : TimerLines(*ramp, timer, number, language))
            body.push_back(std::move(line));
    }
    return {Warnings(*ramp, summary, timer, language), Joined(body, "\n")};
}

// The values go in the order index, speed, steps, which the text for each language must follow.
std::string ReadoutText(const ramp::TPlateau& plateau, TLanguage language) {
    return Format(Text(TText::Readout, language),
                  {std::to_string(plateau.Index), std::to_string(plateau.Speed),
                   std::to_string(plateau.Steps)});
}

} // namespace application
