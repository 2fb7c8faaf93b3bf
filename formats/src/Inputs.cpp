#include "formats/Inputs.h"

#include "ramp/CalculateRamp.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/IntegerText.h"
#include "ramp/Trim.h"
#include "ramp/Utf8.h"

#include <algorithm>

namespace formats {

namespace {

using ramp::TRampParams;

template <std::string TRampParams::*Field>
bool ApplyText(TDocumentInputs& inputs, const std::string& text) {
    inputs.Params.*Field = text;
    return true;
}

template <std::string TRampParams::*Field>
std::optional<TRecordedValue> RecordText(const TDocumentInputs& inputs) {
    return TRecordedValue{inputs.Params.*Field};
}

std::optional<TRecordedValue> Given(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return TRecordedValue{*text};
}

// One of the eight texts: what documents call it, and how it reads.
template <std::string TRampParams::*Field>
constexpr TInput Text(std::string_view key, TInputKind kind, std::string_view unit,
                      std::string_view label, std::string_view symbol,
                      std::string_view unitAfterValue, std::string_view initial = {}) {
    return {.Key = key,
            .Kind = kind,
            .Unit = unit,
            .Initial = initial,
            .Required = initial.empty(),
            .Symbol = symbol,
            .UnitAfterValue = unitAfterValue,
            .Label = label,
            .Placeholder = "TEXT",
            .Changes = kChangesRamp,
            .Apply = ApplyText<Field>,
            .Record = RecordText<Field>,
            .Field = Field};
}

constexpr TInput kInputs[] = {
    Text<&TRampParams::HoldingTorque>("holding", TInputKind::Real, "mNm", "holding torque", "H",
                                      " mNm"),
    Text<&TRampParams::DetentTorque>("detent", TInputKind::Real, "mNm", "detent torque", "D",
                                     " mNm"),
    Text<&TRampParams::StepAngle>("step-angle", TInputKind::Real, "degrees", "step angle", "θ",
                                  "°"),
    Text<&TRampParams::RunningFrequency>("frequency", TInputKind::Real, "Hz", "running frequency",
                                         "F", " Hz"),
    Text<&TRampParams::TimeConstant>("time-constant", TInputKind::Real, "s", "time constant", "T",
                                     " s"),
    Text<&TRampParams::PlateauCount>("plateaus", TInputKind::Integer, "", "plateaus", "N", ""),
    Text<&TRampParams::MicrostepCount>("microsteps", TInputKind::Integer, "", "microsteps", "M", "",
                                       "8"),
    Text<&TRampParams::MacroName>(kMacroKey, TInputKind::Name, "", "macro name", "", "",
                                  "QZM7315_MOTOR_SPEED"),
    {.Key = kDecimalSeparatorKey,
     .Kind = TInputKind::Character,
     .Label = "decimal separator",
     .Placeholder = "CHAR",
     .Help = "decimal separator of real texts (default: the locale's)",
     .Accepts = "one printable character other than a digit, a sign or an exponent letter",
     .Changes = kChangesReading,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             const std::optional<char32_t> separator = UsableDecimalSeparator(text);
             inputs.DecimalSeparator = separator.value_or(inputs.DecimalSeparator);
             return separator.has_value();
         },
     .Record =
         [](const TDocumentInputs& inputs) {
             TRecordedValue recorded;
             ramp::AppendUtf8(recorded.Value, inputs.DecimalSeparator);
             return std::optional(recorded);
         }},
    {.Key = "timer-clock",
     .Kind = TInputKind::Real,
     .Unit = "Hz",
     .Label = "timer clock",
     .Placeholder = "HZ",
     .Help = "timer clock: each plateau gets its reload value, the ticks",
     .Accepts = "a real number of hertz above 0",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             // Read as the entries read reals, so with the decimal separator in force.
             const std::optional<double> clock = ramp::ReadRealText(text, inputs.DecimalSeparator);
             if (!clock || !(*clock > 0))
                 return false;
             inputs.Table.Timer = TTimer{*clock, text};
             return true;
         },
     .Record =
         [](const TDocumentInputs& inputs) {
             return Given(inputs.Table.Timer ? std::optional(inputs.Table.Timer->ClockText)
                                             : std::nullopt);
         }},
    {.Key = "prescaler",
     .Kind = TInputKind::Integer,
     .Needs = "timer-clock",
     .Label = "prescaler",
     .Placeholder = "N",
     .Help = "timer prescaler (default 1): ticks = HZ / N / speed, to nearest",
     .Accepts = "a whole number from 1 up",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             const std::optional<std::int32_t> prescaler =
                 ramp::ReadIntegerText(ramp::TrimBlanks(text));
             if (!prescaler || *prescaler < 1)
                 return false;
             inputs.Table.Timer->Prescaler = *prescaler;
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.Timer)
             return std::nullopt;
         return TRecordedValue{std::to_string(inputs.Table.Timer->Prescaler), false};
     }},
    {.Key = "decel-time-constant",
     .Kind = TInputKind::Real,
     .Unit = "s",
     .Label = "deceleration time constant",
     .Placeholder = "TEXT",
     .Help = "also a braking table with this time constant, ...",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             inputs.Table.DecelTimeConstant = text;
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) { return Given(inputs.Table.DecelTimeConstant); }},
    {.Key = "decel-plateaus",
     .Kind = TInputKind::Integer,
     .Needs = "decel-time-constant",
     .Label = "deceleration plateaus",
     .Placeholder = "TEXT",
     .Help = "... and this many plateaus (default: --plateaus)",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             inputs.Table.DecelPlateaus = text;
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.HasDeceleration())
             return std::nullopt;
         const std::optional<std::string>& given = inputs.Table.DecelPlateaus;
         return TRecordedValue{given.value_or(inputs.Params.PlateauCount), true, given.has_value()};
     }},
    {.Key = "check-width",
     .Kind = TInputKind::Choice,
     .Choices = "16|32",
     .Label = "field width to check",
     .Placeholder = "16|32",
     .Help = "warn of speeds, step counts, ticks wider than that",
     .Accepts = "16 or 32",
     .Changes = kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             if (text != "16" && text != "32")
                 return false;
             inputs.Table.CheckWidth = text == "16" ? 16 : 32;
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.CheckWidth)
             return std::nullopt;
         return TRecordedValue{std::to_string(*inputs.Table.CheckWidth), false};
     }},
};

constexpr std::size_t kRampTextCount = 8;

} // namespace

ramp::TRampParams InitialRampParams() {
    ramp::TRampParams params;
    for (const TInput& input : RampTexts())
        params.*input.Field = input.Initial;
    return params;
}

std::span<const TInput> Inputs() {
    return kInputs;
}

std::span<const TInput> RampTexts() {
    return std::span<const TInput>(kInputs).first(kRampTextCount);
}

const TInput* FindInput(std::string_view key) {
    const auto found = std::find_if(std::begin(kInputs), std::end(kInputs),
                                    [key](const TInput& input) { return input.Key == key; });
    return found != std::end(kInputs) ? found : nullptr;
}

std::vector<std::string_view> MissingTexts(const TDocumentInputs& inputs) {
    // The calculation checks its texts in this order, and stops at the first blank one.
    static constexpr std::string_view kCheckOrder[] = {
        "holding", "time-constant", "plateaus", "frequency", "detent", "step-angle", "microsteps"};
    std::vector<std::string_view> missing;
    for (const std::string_view key : kCheckOrder)
        if (ramp::TrimBlanks(inputs.Params.*FindInput(key)->Field).empty())
            missing.push_back(key);
    const TTableOptions& table = inputs.Table;
    if (table.HasDeceleration()) {
        if (ramp::TrimBlanks(*table.DecelTimeConstant).empty())
            missing.push_back("decel-time-constant");
        if (table.DecelPlateaus && ramp::TrimBlanks(*table.DecelPlateaus).empty())
            missing.push_back("decel-plateaus");
    }
    return missing;
}

std::optional<char32_t> UsableDecimalSeparator(std::string_view text) {
    return ramp::UsableDecimalSeparator(text);
}

} // namespace formats
