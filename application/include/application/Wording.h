#pragma once

#include "application/Calculation.h"
#include "application/Request.h"
#include "application/Texts.h"
#include "formats/PrescalerChoice.h"
#include "formats/RampChecks.h"
#include "ramp/RampTypes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace application {

// An input as its face names it: the entry's label, or the option's.
std::string_view InputName(std::string_view key, TLanguage language);
// A word of a choice (TInputKind::Choice) as its entry offers it: the word itself where it is
// no word of a language (16, 32).
std::string_view ChoiceName(std::string_view key, std::string_view word, TLanguage language);
// The unit an entry shows beside it; empty for counts and names.
std::string_view InputUnit(std::string_view key, TLanguage language);

// A warning of the checks, after its heading ("警告："), its figures in `separator`.
std::string WarningText(const formats::TRampWarning& warning, TLanguage language,
                        char32_t separator);

// A fault of `table` as its box shows it: the calculation's own message with its closing full
// stop, or for a start speed or an acceleration out of range the language's words, its figures
// in `separator`.
std::string FaultText(const ramp::ERampError& fault, formats::TTable table, TLanguage language,
                      char32_t separator);

// Why no prescaler to choose from fits.
std::string PrescalerRefusalText(const formats::TPrescalerRefusal& refusal, TLanguage language);

// The blank entries, named, for the box that says the parameters are incomplete.
std::string IncompleteDetail(std::span<const std::string_view> missingKeys, TLanguage language);

// What mends a fault, its figures in `separator`.
std::string HintText(const TFaultHint& hint, TLanguage language, char32_t separator);

// Why given texts make no request.
std::string RequestErrorText(const TRequestError& error, TLanguage language);

// The box of an outcome that is not a delivered ramp: its message and the detail beside it.
// Nothing for a delivered ramp.
struct TBoxText {
    std::string Caption;
    std::string Message;
    std::string Detail;
};
std::optional<TBoxText> OutcomeBox(const TOutcome& outcome, TLanguage language, char32_t separator);

} // namespace application
