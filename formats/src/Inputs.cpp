/*
 * Keeps every input in one constant table, where an entry joins its key and wording to an Apply
 * that stores a text in TDocumentInputs and a Record that turns the stored state back into text.
 * Apply returns false for a text it refuses and leaves the earlier state in place. Some entries
 * build on others: the decimal separator must be applied before the timer clock, the clock before
 * a numeric prescaler, and the prescaler auto before the list it chooses from. The functions after
 * the table select parts of it by position or by property, so its order matters.
 */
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
    // Stores the text unchecked and cannot fail: a malformed number is accepted here and is left
    // for the calculation to report.
    inputs.Params.*Field = text;
    return true;
}

template <std::string TRampParams::*Field>
std::optional<TRecordedValue> RecordText(const TDocumentInputs& inputs) {
    return TRecordedValue{inputs.Params.*Field};
}

constexpr std::string_view kAutoPrescaler = "auto";

// Prescalers as a list gives them, ',' between them, each read as an integer entry reads;
// ascending, each once.
std::optional<std::vector<std::int32_t>> ReadPrescalers(std::string_view text) {
    // Splits at the commas and checks every piece before anything is returned. "8, 1,8" gives 8,
    // 1, 8, which sorting and removing duplicates turn into 1, 8.
    std::vector<std::int32_t> prescalers;
    for (std::size_t start = 0;;) {
        // Without a further comma, find returns npos and min makes the piece end with the text.
        // After a trailing comma start equals the size, which substr accepts, so an empty piece is
        // read as well.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::optional<std::int32_t> prescaler =
            ramp::ReadIntegerText(ramp::TrimBlanks(text.substr(start, end - start)));
        // One unreadable entry, or one below 1, rejects the whole list rather than being skipped.
        if (!prescaler || *prescaler < 1)
            return std::nullopt;
        prescalers.push_back(*prescaler);
        if (end == text.size())
            break;
        start = end + 1;
    }
    // Sorting has to come first, since unique drops only neighbouring duplicates. The order also
    // meets what TPrescalerChoice requires of its candidates.
    std::sort(prescalers.begin(), prescalers.end());
    prescalers.erase(std::unique(prescalers.begin(), prescalers.end()), prescalers.end());
    return prescalers;
}

std::optional<TRecordedValue> Given(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return TRecordedValue{*text};
}

// A real option that the calculation reads, with its own faults: the text is kept as given.
template <std::optional<std::string> TTableOptions::*Option>
constexpr TInput RealOption(std::string_view key, std::string_view unit, std::string_view label,
                            std::string_view placeholder, std::string_view help, unsigned changes) {
    // The option is a template argument, so both lambdas know their member without capturing
    // anything. Field is left unset, which is how ShapeOptions tells such an entry from the eight
    // ramp texts. Designated initializers must follow the declaration order of the members.
    return {.Key = key,
            .Kind = TInputKind::Real,
            .Unit = unit,
            .Label = label,
            .Placeholder = placeholder,
            .Help = help,
            .Changes = changes,
            .Apply =
                [](TDocumentInputs& inputs, const std::string& text) {
                    inputs.Table.*Option = text;
                    return true;
                },
            .Record = [](const TDocumentInputs& inputs) { return Given(inputs.Table.*Option); }};
}

// One of the eight texts: what documents call it, and how it reads.
template <std::string TRampParams::*Field>
constexpr TInput Text(std::string_view key, TInputKind kind, std::string_view unit,
                      std::string_view label, std::string_view symbol,
                      std::string_view unitAfterValue, std::string_view initial = {}) {
    // An entry without an initial text is required, while one with an initial text, such as
    // microsteps with "8", is not. Field is set here so that the functions below can reach the
    // text without going through Apply or Record.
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

// The eight ramp texts must stay first, because RampTexts takes them by count, and the shape
// options must stay next to each other, because ShapeOptions returns a single run. The order is
// also that of the parameter keys and of the recorded parameters.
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
             const std::optional<char32_t> separator = ramp::UsableDecimalSeparator(text);
             // An unusable text keeps the separator in force, and only the returned false tells
             // the caller about it.
             inputs.DecimalSeparator = separator.value_or(inputs.DecimalSeparator);
             return separator.has_value();
         },
     .Record =
         [](const TDocumentInputs& inputs) {
             // The separator has a value whether or not the user gave one, so this entry is
             // recorded in every case, encoded as UTF-8.
             TRecordedValue recorded;
             ramp::AppendUtf8(recorded.Value, inputs.DecimalSeparator);
             return std::optional(recorded);
         }},
    {.Key = "profile",
     .Kind = TInputKind::Choice,
     .Choices = "exponential|linear|s-curve",
     .Label = "profile",
     .Placeholder = "SHAPE",
     .Help = "the ramp's shape: exponential (default), linear or s-curve",
     .Accepts = "exponential, linear or s-curve",
     .Changes = kChangesRamp,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             const std::optional<ramp::TProfile> profile = ramp::ReadProfile(text);
             // An unknown name leaves an earlier profile as it was instead of clearing it.
             inputs.Table.Profile = profile ? profile : inputs.Table.Profile;
             return profile.has_value();
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         // A profile that was not given leaves no entry, whereas an exponential given explicitly
         // is recorded by name, though both calculate the same shape.
         if (!inputs.Table.Profile)
             return std::nullopt;
         return TRecordedValue{std::string(ramp::ProfileName(*inputs.Table.Profile)), false};
     }},
    RealOption<&TTableOptions::StartSpeed>("start-speed", "Hz", "start speed", "HZ",
                                           "the speed the ramp starts from (default 0)",
                                           kChangesRamp),
    RealOption<&TTableOptions::Acceleration>(
        "acceleration", "Hz/s", "acceleration", "HZ/S",
        "linear's acceleration, s-curve's peak (default (X - F) / T)", kChangesRamp),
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
             // Written as a negation so that a NaN, which compares false with everything, would be
             // refused along with zero and negative clocks.
             if (!clock || !(*clock > 0))
                 return false;
             // Replaces the whole timer, which puts its prescaler back to 1. A clock applied after
             // a numeric prescaler would therefore lose that prescaler. A pending prescaler choice
             // is kept outside the timer and survives.
             inputs.Table.Timer = TTimer{*clock, text};
             return true;
         },
     .Record =
         [](const TDocumentInputs& inputs) {
             // Records the user's own text rather than the parsed double, so no digits change on
             // the way through a document.
             return Given(inputs.Table.Timer ? std::optional(inputs.Table.Timer->ClockText)
                                             : std::nullopt);
         }},
    {.Key = "prescaler",
     .Kind = TInputKind::Integer,
     .Needs = "timer-clock",
     .Choices = kAutoPrescaler,
     .Label = "prescaler",
     .Placeholder = "N",
     .Help = "timer prescaler (default 1), or auto: the smallest that fits",
     .Accepts = "a whole number from 1 up, or auto",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             const std::string_view trimmed = ramp::TrimBlanks(text);
             if (trimmed == kAutoPrescaler) {
                 // A fresh choice has no candidates and is not yet made, so repeating auto also
                 // discards a list applied earlier.
                 inputs.Table.PrescalerChoice = TPrescalerChoice{};
                 return true;
             }
             const std::optional<std::int32_t> prescaler = ramp::ReadIntegerText(trimmed);
             if (!prescaler || *prescaler < 1)
                 return false;
             // Dereferences the timer without a test, so the clock must already have been applied,
             // as Needs states. The auto branch above does not touch the timer.
             inputs.Table.Timer->Prescaler = *prescaler;
             // A number given after auto cancels the choice, and from then on a list of prescalers
             // is refused.
             inputs.Table.PrescalerChoice.reset();
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.Timer)
             return std::nullopt;
         // Once chosen, the prescaler is what a reader must be given to make the same table.
         const std::optional<TPrescalerChoice>& choice = inputs.Table.PrescalerChoice;
         // While the choice is open the record is "auto". Once 8 has been chosen, for example, the
         // record is "8".
         if (choice && !choice->Chosen)
             return TRecordedValue{std::string(kAutoPrescaler), false};
         return TRecordedValue{std::to_string(inputs.Table.Timer->Prescaler), false};
     }},
    {.Key = "prescalers",
     .Kind = TInputKind::Integers,
     .Needs = "timer-clock",
     .Label = "prescalers to choose from",
     .Placeholder = "LIST",
     .Help = "the prescalers auto chooses from (default 1 to 65536)",
     .Accepts = "whole numbers from 1 up with ',' between them, for the prescaler auto",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             std::optional<TPrescalerChoice>& choice = inputs.Table.PrescalerChoice;
             std::optional<std::vector<std::int32_t>> candidates = ReadPrescalers(text);
             // A list without a preceding auto is refused even when it is well formed. A malformed
             // list leaves the earlier candidates untouched.
             if (!choice || !candidates)
                 return false;
             choice->Candidates = std::move(*candidates);
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         const std::optional<TPrescalerChoice>& choice = inputs.Table.PrescalerChoice;
         if (!inputs.Table.Timer || !choice)
             return std::nullopt;
         if (choice->Candidates.empty()) {
             // The choice among all is the prescaler auto alone, which records itself until it
             // is made.
             if (!choice->Chosen)
                 return std::nullopt;
             // Recorded is false here, so the range appears among the parameters but not in the
             // JSON object. Reading it back would fail, since "1 to 65536" is not a list of
             // integers.
             return TRecordedValue{"1 to " + std::to_string(kMaxChosenPrescaler), false, false};
         }
         std::string list;
         // The list is rebuilt from the numbers, not from the typed text: "64, 8,1" is recorded as
         // "1,8,64".
         for (const std::int32_t candidate : choice->Candidates)
             list.append(list.empty() ? "" : ",").append(std::to_string(candidate));
         // Once made, the choice is the prescaler itself: the list only says where it came from.
         return TRecordedValue{std::move(list), false, !choice->Chosen};
     }},
    {.Key = "reload",
     .Kind = TInputKind::Choice,
     .Needs = "timer-clock",
     .Choices = "period|top",
     .Label = "timer reload",
     .Placeholder = "period|top",
     .Help = "the ticks as they are (period, default) or ticks - 1 (top)",
     .Accepts = "period or top",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             const std::string_view word = ramp::TrimBlanks(text);
             if (word != "period" && word != "top")
                 return false;
             // Assigns in both cases, so a later "period" undoes an earlier "top".
             inputs.Table.Reload = word == "top" ? TReload::Top : TReload::Period;
             return true;
         },
     // A period is what documents without a reload mean: only a top is recorded.
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.Timer || inputs.Table.Reload != TReload::Top)
             return std::nullopt;
         return TRecordedValue{"top", false};
     }},
    // Each of the braking table's own texts asks for it, the others following the acceleration.
    RealOption<&TTableOptions::DecelTimeConstant>(
        "decel-time-constant", "s", "deceleration time constant", "TEXT",
        "braking table too: its time constant (default --time-constant)",
        kChangesTable | kChangesWarnings),
    {.Key = "decel-plateaus",
     .Kind = TInputKind::Integer,
     .Label = "deceleration plateaus",
     .Placeholder = "TEXT",
     .Help = "braking table too: its plateaus (default --plateaus)",
     .Changes = kChangesTable | kChangesWarnings,
     .Apply =
         [](TDocumentInputs& inputs, const std::string& text) {
             // Even a blank text counts as given and makes HasDeceleration true. MissingTexts is
             // what reports such a blank.
             inputs.Table.DecelPlateaus = text;
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.HasDeceleration())
             return std::nullopt;
         const std::optional<std::string>& given = inputs.Table.DecelPlateaus;
         // When another text asked for the braking table, the acceleration table's count is listed
         // but not marked as recorded. With a stop speed alone and 50 plateaus, the entry shows
         // "50" and stays out of the JSON object, so a later reader still lets the braking table
         // follow the acceleration.
         return TRecordedValue{given.value_or(inputs.Params.PlateauCount), true, given.has_value()};
     }},
    RealOption<&TTableOptions::StopSpeed>(
        "stop-speed", "Hz", "stop speed", "HZ",
        "braking table too: the speed it ends at (default --start-speed)",
        kChangesTable | kChangesWarnings),
    RealOption<&TTableOptions::DecelAcceleration>(
        "decel-acceleration", "Hz/s", "deceleration", "HZ/S",
        "braking table too: its acceleration (default --acceleration)",
        kChangesTable | kChangesWarnings),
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
             const std::string_view width = ramp::TrimBlanks(text);
             if (width != "16" && width != "32")
                 return false;
             // Just two widths get this far, so anything but "16" means 32. The number is stored,
             // and " 16 " is therefore recorded as "16".
             inputs.Table.CheckWidth = width == "16" ? 16 : 32;
             return true;
         },
     .Record = [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.CheckWidth)
             return std::nullopt;
         return TRecordedValue{std::to_string(*inputs.Table.CheckWidth), false};
     }},
};

// Must equal the number of Text entries at the head of the table. If it were larger,
// InitialRampParams would go through an entry whose Field is null; if smaller, the last texts
// would lose their initial values.
constexpr std::size_t kRampTextCount = 8;

} // namespace

ramp::TRampParams InitialRampParams() {
    ramp::TRampParams params;
    // Required texts start out empty, and the others get their defaults, such as "8" for the
    // microsteps.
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

std::span<const TInput> ShapeOptions() {
    // Picks entries that shape the ramp without being one of its eight texts, among them the
    // profile, the start speed and the acceleration.
    const auto shapes = [](const TInput& input) {
        return input.Field == nullptr && (input.Changes & kChangesRamp) != 0;
    };
    const auto first = std::find_if(std::begin(kInputs), std::end(kInputs), shapes);
    // The run ends at the first entry that does not qualify. A shape option placed further down
    // the table would be left out without any error.
    return {first, std::find_if_not(first, std::end(kInputs), shapes)};
}

const TInput* FindInput(std::string_view key) {
    const auto found = std::find_if(std::begin(kInputs), std::end(kInputs),
                                    [key](const TInput& input) { return input.Key == key; });
    // Points into the constant table, so the result needs no owner and stays valid. An unknown key
    // gives null, which callers have to test unless they know the key exists.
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
    // A braking text that was not given is not missing, since it follows the acceleration table.
    // Only one given as blank is reported, after the ramp texts.
    if (table.DecelTimeConstant && ramp::TrimBlanks(*table.DecelTimeConstant).empty())
        missing.push_back("decel-time-constant");
    if (table.DecelPlateaus && ramp::TrimBlanks(*table.DecelPlateaus).empty())
        missing.push_back("decel-plateaus");
    return missing;
}

} // namespace formats
