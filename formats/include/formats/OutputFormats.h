#pragma once

#include "formats/RampWriter.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace formats {

struct TOutputFormat {
    std::string_view Name;
    std::string_view Description; // one line for a usage text
    std::unique_ptr<RampWriter> (*Create)(const ramp::TRampParams& params, TextOutput output);
};

// Every output format, the default (speed-table lines) first.
std::span<const TOutputFormat> OutputFormats();
const TOutputFormat* FindOutputFormat(std::string_view name);

// How a calculation written as a document ended.
struct TDocumentResult {
    enum class TOutcome { Delivered, Fault, Incomplete };
    TOutcome Outcome;
    std::string Message; // the message an error box shows, for a fault or incomplete parameters
};

// Calculates the ramp of `params` and writes it as one document of `format`: the plateaus up to
// a fault and, where the format has room for it, the fault's message. Incomplete parameters
// write nothing.
TDocumentResult WriteRampDocument(const TOutputFormat& format, const ramp::TRampParams& params,
                                  char32_t decimalSeparator, const TextOutput& output);

} // namespace formats
