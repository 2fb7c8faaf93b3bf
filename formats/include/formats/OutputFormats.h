#pragma once

#include "formats/PrescalerChoice.h"
#include "formats/RampWriter.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct TOutputFormat {
    std::string_view Name;
    std::string_view Description; // one line for a usage text
    bool NeedsTimer;              // its lines are timer ticks
    // A writer of this format; it keeps `params` and `options`, which must outlive it.
    std::unique_ptr<RampWriter> (*Create)(const ramp::TRampParams& params,
                                          char32_t decimalSeparator, const TTableOptions& options,
                                          TextOutput output);
};

// Every output format, the default (speed-table lines) first.
std::span<const TOutputFormat> OutputFormats();
const TOutputFormat* FindOutputFormat(std::string_view name);

// How a calculation written as a document ended.
struct TDocumentResult {
    enum class TOutcome { Delivered, Fault, Incomplete };
    TOutcome Outcome;
    std::string Message; // the message an error box shows, for a fault or incomplete parameters
    // The fault, and the table it ended.
    std::optional<ramp::ERampError> Fault = std::nullopt;
    TTable FaultTable = TTable::Acceleration;
    std::vector<TRampWarning> Warnings = {}; // worded by each program in its own language
    // The limit frequency X when the fault came of a running frequency F ≥ X: keeping F below
    // X mends it.
    std::optional<double> FrequencyLimit = std::nullopt;
    // No prescaler to choose from fits, so nothing was written: a fault, whose message words
    // this.
    std::optional<TPrescalerRefusal> PrescalerRefusal = std::nullopt;
};

// A fault that ended `table`, as the command line and documents word it: the calculation's
// message, but for a braking table's refusal, which names that table's own figures.
std::string EnglishText(const ramp::ERampError& fault, TTable table);

// The hint that mends a fault of a running frequency at or above `limit`, as the command line
// and documents print it.
std::string EnglishHint(double limit);

// Calculates the ramp of `params` (and, when `options` ask for one, its braking ramp) and
// writes it as one document of `format`: the plateaus up to a fault and, where the format has
// room for them, the summary, warnings, hint and the fault's message. Incomplete parameters
// write nothing, and neither does a prescaler to be chosen that none fits: the choice comes
// first, from every plateau the document would list. `output` is called during the call only.
TDocumentResult WriteRampDocument(const TOutputFormat& format, const ramp::TRampParams& params,
                                  char32_t decimalSeparator, const TTableOptions& options,
                                  const TextOutput& output);

// The texts of the braking table that `options` ask for: the acceleration's with its own time
// constant and plateau count.
ramp::TRampParams DecelerationParams(const ramp::TRampParams& params, const TTableOptions& options);

// The limit frequency X when a fault of kind `fault` that the calculation of `params` raised
// came of a running frequency F ≥ X: the hint that mends it is to keep F below X.
std::optional<double> FrequencyHint(const ramp::TRampParams& params, char32_t decimalSeparator,
                                    ramp::ERampError::TKind fault);

} // namespace formats
