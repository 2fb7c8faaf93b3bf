/*
 * Turns option texts into fields of a document's inputs and back into recorded texts, by way of
 * one constant table. The first function of an entry parses a text and stores the result in
 * TDocumentInputs; when the text will not do, it returns false and leaves the inputs as they were.
 * The second gives the value to record, or nothing where the option does not apply. Order matters
 * between entries: the separator must be stored before the timer clock is read, and the clock
 * before the prescaler.
 */
#include "formats/DocumentOptions.h"

#include "formats/Utf8Text.h"
#include "ramp/CalculateRamp.h"
#include "ramp/IntegerText.h"
#include "ramp/Trim.h"
#include "ramp/Utf8.h"

namespace formats {

namespace {

// An option that was not given yields no record, so RecordedParameters leaves it out.
std::optional<TRecordedValue> Given(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    return TRecordedValue{*text};
}

constexpr TDocumentOption kOptions[] = {
    {kDecimalSeparatorKey, "decimal separator", "", "CHAR",
     "decimal separator of real texts (default: the locale's)",
     "one printable character other than a digit, a sign or an exponent letter", "",
     kChangesReading,
     [](TDocumentInputs& inputs, const std::string& text) {
         const std::optional<char32_t> separator = UsableDecimalSeparator(text);
         // A refused text keeps the separator already in force.
         inputs.DecimalSeparator = separator.value_or(inputs.DecimalSeparator);
         return separator.has_value();
     },
     [](const TDocumentInputs& inputs) {
         // Recorded even when nobody gave it, since the reals of the document can only be read
         // again with the same separator.
         TRecordedValue recorded;
         ramp::AppendUtf8(recorded.Value, inputs.DecimalSeparator);
         return std::optional(recorded);
     }},
    {"timer-clock", "timer clock", "Hz", "HZ",
     "timer clock: each plateau gets its reload value, the ticks", "a real number of hertz above 0",
     "", kChangesTable | kChangesWarnings,
     [](TDocumentInputs& inputs, const std::string& text) {
         // Read as the entries read reals, so with the decimal separator in force.
         const std::optional<double> clock = ramp::ReadRealText(text, inputs.DecimalSeparator);
         // Written as a negated comparison so that NaN is refused along with 0 and negative
         // clocks.
         if (!clock || !(*clock > 0))
             return false;
         // This replaces the whole timer, so a prescaler stored earlier falls back to 1.
         inputs.Table.Timer = TTimer{*clock, text};
         return true;
     },
     [](const TDocumentInputs& inputs) {
         return Given(inputs.Table.Timer ? std::optional(inputs.Table.Timer->ClockText)
                                         : std::nullopt);
     }},
    {"prescaler", "prescaler", "", "N",
     "timer prescaler (default 1): ticks = HZ / N / speed, to nearest", "a whole number from 1 up",
     "timer-clock", kChangesTable | kChangesWarnings,
     [](TDocumentInputs& inputs, const std::string& text) {
         const std::optional<std::int32_t> prescaler =
             ramp::ReadIntegerText(ramp::TrimBlanks(text));
         if (!prescaler || *prescaler < 1)
             return false;
         // Timer is dereferenced untested: the clock must already be stored, which is why this
         // entry names timer-clock as the option it needs.
         inputs.Table.Timer->Prescaler = *prescaler;
         return true;
     },
     [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         // With a timer the prescaler is recorded even at its default of 1; without one it has no
         // meaning.
         if (!inputs.Table.Timer)
             return std::nullopt;
         return TRecordedValue{std::to_string(inputs.Table.Timer->Prescaler), false};
     }},
    {"decel-time-constant", "deceleration time constant", "s", "TEXT",
     "also a braking table with this time constant, ...", "", "", kChangesTable | kChangesWarnings,
     [](TDocumentInputs& inputs, const std::string& text) {
         inputs.Table.DecelTimeConstant = text;
         return true;
     },
     [](const TDocumentInputs& inputs) { return Given(inputs.Table.DecelTimeConstant); }},
    {"decel-plateaus", "deceleration plateaus", "", "TEXT",
     "... and this many plateaus (default: --plateaus)", "", "decel-time-constant",
     kChangesTable | kChangesWarnings,
     [](TDocumentInputs& inputs, const std::string& text) {
         inputs.Table.DecelPlateaus = text;
         return true;
     },
     [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.HasDeceleration())
             return std::nullopt;
         const std::optional<std::string>& given = inputs.Table.DecelPlateaus;
         // Without a count of its own the braking table takes the ramp's: given PlateauCount "50"
         // and no decel-plateaus, the C comment shows "50", while the JSON object omits the key
         // because the last field is false.
         return TRecordedValue{given.value_or(inputs.Params.PlateauCount), true, given.has_value()};
     }},
    {"check-width", "field width to check", "", "16|32",
     "warn of speeds, step counts, ticks wider than that", "16 or 32", "", kChangesWarnings,
     [](TDocumentInputs& inputs, const std::string& text) {
         // Compared as exact text, so "016" or " 16" is refused.
         if (text != "16" && text != "32")
             return false;
         inputs.Table.CheckWidth = text == "16" ? 16 : 32;
         return true;
     },
     [](const TDocumentInputs& inputs) -> std::optional<TRecordedValue> {
         if (!inputs.Table.CheckWidth)
             return std::nullopt;
         return TRecordedValue{std::to_string(*inputs.Table.CheckWidth), false};
     }},
};

} // namespace

std::span<const TDocumentOption> DocumentOptions() {
    return kOptions;
}

std::optional<char32_t> UsableDecimalSeparator(std::string_view text) {
    const std::optional<char32_t> separator = ramp::SingleCodePoint(text);
    // The characters listed can be part of a number themselves, so a separator among them would
    // make reals ambiguous: "," passes, "e" does not. IsPrintable also refuses single characters
    // that break a line, such as U+2028.
    if (!separator || *separator == U' ' || !IsPrintable(text) ||
        std::u32string_view(U"0123456789+-eE").find(*separator) != std::u32string_view::npos)
        return std::nullopt;
    return separator;
}

} // namespace formats
