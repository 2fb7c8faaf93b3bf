/*
 * Words how a shown ramp differs from earlier ones. EarlierRamps takes the records from the
 * history and has DifferenceLabel name each by the inputs and profile quantities in which it
 * departs from the shown ramp. ComparisonText then sets ramp time and total steps of two ramps
 * side by side, with the change between them. Inputs are compared by the value they read as, each
 * with its own record's decimal separator, and by their text only where there is no value on
 * either side.
 */
#include "application/Comparison.h"

#include "application/NumberText.h"
#include "application/Wording.h"
#include "formats/Inputs.h"
#include "ramp/CalculateRamp.h"
#include "ramp/IntegerText.h"
#include "ramp/Trim.h"

#include <cmath>
#include <cstdint>

namespace application {

namespace {

constexpr std::string_view kMinus = "\u2212";

// `Field` is a pointer to a member of the request's parameters, so one function serves whichever
// input the table describes.
std::string_view Text(const TRampRecord& ramp, const formats::TInput& quantity) {
    return ramp::TrimBlanks(ramp.Request.Params.*quantity.Field);
}

bool IsReal(const formats::TInput& quantity) {
    return quantity.Kind == formats::TInputKind::Real;
}

// The value as the calculation read it; nothing for a text it did not read as a double.
std::optional<double> Value(const TRampRecord& ramp, const formats::TInput& quantity) {
    if (IsReal(quantity))
        return ramp::ReadRealText(Text(ramp, quantity), ramp.Request.DecimalSeparator);
    // A 32-bit integer fits a double exactly, so widening it loses nothing in the later
    // comparison.
    const std::optional<std::int32_t> value = ramp::ReadIntegerText(Text(ramp, quantity));
    return value ? std::optional<double>(*value) : std::nullopt;
}

bool ValueDiffers(const TRampRecord& a, const TRampRecord& b, const formats::TInput& quantity) {
    const std::optional<double> x = Value(a, quantity);
    const std::optional<double> y = Value(b, quantity);
    // Two spellings of one number are no difference: "1.50" and "1.5" both read as 1.5.
    if (x && y)
        return *x != *y;
    // A value on one side only is a difference. With none on either side the trimmed texts decide,
    // so two blank inputs count as equal.
    return x || y || Text(a, quantity) != Text(b, quantity);
}

std::string ValueText(const TRampRecord& ramp, const formats::TInput& quantity) {
    const std::optional<double> value = Value(ramp, quantity);
    // A text that did not read as a number is shown as it was given, without its outer blanks.
    if (!value)
        return std::string(Text(ramp, quantity));
    // The double came from a 32-bit integer in Value, so the cast back is exact.
    if (!IsReal(quantity))
        return std::to_string(static_cast<std::int32_t>(*value));
    return TNumberText(ramp.Request.DecimalSeparator).Exact(*value);
}

// The magnitude `text` with the sign of `value`: "+12", "−12", "0".
std::string Signed(const std::string& magnitude, double value) {
    if (value > 0)
        return "+" + magnitude;
    if (value < 0)
        return std::string(kMinus) + magnitude;
    return magnitude;
}

// The change from `from` to `to` in per cent of `from`: one decimal below 1000 %, none below a
// million, beyond that five significant digits.
std::string PercentChange(double from, double to, const TNumberText& number, TLanguage language) {
    // Dividing by the absolute value keeps the sign that of `to - from`, even for a negative
    // start. From 200 to 250 is 50 / 200 * 100, written "+25.0 %". A start of zero has no
    // percentage and becomes NAN for the test below.
    const double change = from != 0 ? (to - from) / std::abs(from) * 100 : NAN;
    // This also catches an infinite or NaN `from` or `to`, such as a ramp time that is not finite.
    if (!std::isfinite(change))
        return std::string(application::Text(TText::PercentUndefined, language));
    const double magnitude = std::abs(change);
    // 12.34 becomes "12.3" and 1234.6 becomes "1235". The sign is decided on this rounded text:
    // 0.04 gives "0.0", the same text as a true zero, so it gets neither plus nor minus.
    const std::string text = magnitude < 1e6 ? number.Fixed(magnitude, magnitude < 1000 ? 1 : 0)
                                             : number.Quantity(magnitude);
    // A change that rounds to nothing has no sign.
    return Signed(text, text == number.Fixed(0, 1) ? 0 : change) + " %";
}

} // namespace

std::string DifferenceLabel(const TRampRecord& earlier, const TRampRecord& shown,
                            TLanguage language) {
    // The parts give the earlier ramp's values, since the label is to name that one. Inputs
    // without a symbol are left out, and no difference at all gives an empty label.
    std::vector<std::string> parts;
    for (const formats::TInput& quantity : formats::RampTexts())
        if (!quantity.Symbol.empty() && ValueDiffers(earlier, shown, quantity))
            parts.push_back(std::string(quantity.Symbol) + " = " + ValueText(earlier, quantity) +
                            std::string(quantity.UnitAfterValue));
    // The profile's quantities as the calculation read them: a given acceleration equal to
    // the model's shapes the same ramp.
    const ramp::TRampShape& was = earlier.Shape;
    const ramp::TRampShape& is = shown.Shape;
    // The label quotes the earlier ramp, so its numbers keep that ramp's separator and not the
    // shown one's.
    const TNumberText number(earlier.Request.DecimalSeparator);
    if (was.Profile != is.Profile)
        parts.emplace_back(ChoiceName("profile", ramp::ProfileName(was.Profile), language));
    if (was.StartSpeed != is.StartSpeed)
        parts.push_back("S = " + number.Exact(was.StartSpeed) + " Hz");
    // An earlier exponential ramp never gets an "a =" part. Against a shown exponential the
    // acceleration is named even if the two numbers agree; otherwise only when they differ.
    if (was.Profile != ramp::TProfile::Exponential &&
        (is.Profile == ramp::TProfile::Exponential || was.Acceleration != is.Acceleration))
        parts.push_back("a = " + number.Exact(was.Acceleration) + " Hz/s");
    std::string label;
    for (const std::string& part : parts)
        label.append(label.empty() ? "" : ", ").append(part);
    return label;
}

TEarlierRamps EarlierRamps(const TRampHistory& history, const std::optional<TRampRecord>& shown,
                           TLanguage language) {
    TEarlierRamps earlier;
    // Without a shown ramp there is nothing to differ from, so the label stays empty. The order is
    // that of the history, newest first, which SummaryText relies on when it takes the front.
    for (std::shared_ptr<const TRampRecord>& ramp : history.Before(shown))
        earlier.push_back({ramp, shown ? DifferenceLabel(*ramp, *shown, language) : std::string()});
    return earlier;
}

std::string ComparisonText(const TRampRecord& previous, const std::string& label,
                           const TRampRecord& shown, TLanguage language) {
    const TNumberText number(shown.Request.DecimalSeparator);
    const std::string undefined(application::Text(TText::Undefined, language));
    // An infinite or NaN time is replaced by the word for an undefined figure, without a unit.
    const auto seconds = [&](double t) {
        return std::isfinite(t) ? number.Quantity(t) + " s" : undefined;
    };
    const double timeFrom = previous.Shape.RampTime;
    const double timeTo = shown.Shape.RampTime;
    const std::string rampTime = Format(
        application::Text(TText::CompareRampTime, language),
        {seconds(timeFrom), seconds(timeTo), PercentChange(timeFrom, timeTo, number, language)});

    const std::int64_t stepsFrom = previous.Summary().TotalSteps();
    const std::string from = std::to_string(stepsFrom);
    std::string steps;
    // A ramp cut short has no full total to compare, so only the earlier total is given. The
    // earlier ramp is not tested here: TRampHistory::Add takes none with a fault.
    if (shown.Fault) {
        steps = Format(application::Text(TText::CompareTotalCut, language), {from, undefined});
    } else {
        // Totals of at most a million plateaus of 32-bit step counts: the difference fits.
        const std::int64_t stepsTo = shown.Summary().TotalSteps();
        const std::int64_t difference = stepsTo - stepsFrom;
        // The digits go without their sign because Signed adds it. From 1200 to 1000 steps the
        // difference is -200, shown as "−200" and "−16.7 %".
        std::string magnitude = std::to_string(difference < 0 ? -difference : difference);
        steps = Format(application::Text(TText::CompareTotal, language),
                       {from, std::to_string(stepsTo), Signed(magnitude, double(difference)),
                        PercentChange(double(stepsFrom), double(stepsTo), number, language)});
    }
    return Format(application::Text(TText::CompareHeading, language), {label}) + "\n" + rampTime +
           "\n" + steps;
}

} // namespace application
