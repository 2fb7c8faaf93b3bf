#pragma once

#include "application/RampRecord.h"
#include "application/Request.h"
#include "formats/OutputFormats.h"
#include "formats/RampChecks.h"
#include "ramp/RampTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace application {

// A table cannot show more plateaus than this in reasonable time and memory, so a calculation
// for a face refuses more before anything changes. Documents have no such limit.
inline constexpr std::int32_t kMaxShownPlateaus = 1'000'000;

// What would mend a fault, as the entry to change and the facts to tell.
struct TFaultHint {
    enum class TKind {
        FrequencyAtLimit, // F ≥ X: the running frequency must stay below Limit, X
        NoStepAngle,      // a step angle of 0 gives no limit frequency
        NoTimeConstant,   // a time constant of 0 gives a ramp of no time
        NoPlateaus,       // a plateau count of 0 gives no slices
    };
    TKind Kind;
    std::string_view Key; // the entry whose text to change
    double Limit = 0;
};

// How a calculation ended, as facts: each face words them in its own language.
struct TOutcome {
    enum class TKind {
        Delivered,       // every plateau of every table
        Incomplete,      // MissingKeys are blank; nothing was calculated
        Fault,           // Fault ended the table FaultTable, after the plateaus before it
        TooManyPlateaus, // more than kMaxShownPlateaus; nothing was calculated
        Refused,         // the request does not read: RequestError
    };
    TKind Kind = TKind::Delivered;
    std::vector<std::string_view> MissingKeys;
    std::optional<ramp::ERampError> Fault;
    formats::TTable FaultTable = formats::TTable::Acceleration;
    // A document's Fault when no prescaler to choose from fits: nothing was written.
    std::optional<formats::TPrescalerRefusal> PrescalerRefusal;
    std::optional<TFaultHint> Hint;
    std::optional<TRequestError> RequestError;
    std::vector<formats::TRampWarning> Warnings;
};

// A calculation for a face's table: the ramp as its face keeps it, and how it ended.
struct TCalculation {
    // What reached the table; nothing when the calculation stopped before it.
    std::optional<TRampRecord> Ramp;
    TOutcome Outcome;
};

// Calculates the acceleration table of `request` for a face: checks that its texts are filled
// in and its plateaus can be shown, then hands the shape and every plateau with its line to
// `sink` (when given) as they come, keeping them in the result too. A fault of the sink ends
// the calculation as the calculation's own would.
TCalculation Calculate(const TRequest& request, ramp::TRampSink* sink = nullptr);
// The same for texts a face was given, read as a request first: texts that make none are
// refused, and nothing is calculated.
TCalculation Calculate(const TGivenTexts& given, char32_t environmentSeparator,
                       ramp::TRampSink* sink = nullptr);

// Writes the document of `format` for `request` (its braking table included) to `output`, as
// the command line prints it; incomplete texts and a format that needs a timer it lacks write
// nothing.
TOutcome WriteDocument(const formats::TOutputFormat& format, const TRequest& request,
                       const formats::TextOutput& output);

// The table options of a kept ramp with the prescaler chosen to fit its plateaus, when a choice
// is asked for; the refusal, and no timer, when none fits.
struct TTimerChoice {
    formats::TTableOptions Options;
    std::optional<formats::TPrescalerRefusal> Refusal;
};
TTimerChoice ChooseTimer(const TRampRecord& ramp, const formats::TTableOptions& options);

// The findings of the checks on a kept ramp, with `options` as a document of it would take them
// (a prescaler to choose already chosen: ChooseTimer).
std::vector<formats::TRampWarning> CheckRamp(const TRampRecord& ramp,
                                             const formats::TTableOptions& options);

// What would mend `fault`, raised by the calculation of `request` in `table`.
std::optional<TFaultHint> HintFor(const TRequest& request, formats::TTable table,
                                  const ramp::ERampError& fault);

} // namespace application
