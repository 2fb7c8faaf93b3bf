// Running a calculation into a document: the acceleration table as it is delivered, the
// braking table after it, and what the document says about a fault.
#include "formats/OutputFormats.h"
#include "ramp/CalculateRamp.h"
#include "ramp/ErrorMessage.h"
#include "ramp/SpeedTableLine.h"
#include "ramp/Trim.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace formats {

namespace {

// Collects the braking ramp, which a document lists from its fastest plateau down.
struct TCollectingSink final : ramp::TRampSink {
    std::optional<ramp::TRampShape> Shape;
    std::vector<ramp::TPlateau> Plateaus;

    void BeginTable(const ramp::TRampShape& ramp) override {
        Shape = ramp;
        Plateaus.reserve(static_cast<std::size_t>(std::clamp(ramp.PlateauCount, 0, 1 << 20)));
    }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
        Plateaus.push_back(plateau);
    }
};

ramp::TRampParams DecelerationParams(const ramp::TRampParams& params,
                                     const TTableOptions& options) {
    ramp::TRampParams decel = params;
    decel.TimeConstant = *options.DecelTimeConstant;
    decel.PlateauCount = options.DecelPlateaus.value_or(params.PlateauCount);
    return decel;
}

std::optional<std::string> Hint(const ramp::TRampParams& params, char32_t separator,
                                std::string_view message) {
    const std::optional<double> limit = FrequencyHint(params, separator, message);
    if (!limit)
        return std::nullopt;
    char text[160];
    std::snprintf(text, sizeof text,
                  "the running frequency must stay below the limit frequency X = %.5g Hz "
                  "(X = D·H/θ)",
                  *limit);
    return text;
}

} // namespace

// A ramp that cannot reach F faults in the logarithm of X - F; its message names the
// operation, so the hint names the limit.
std::optional<double> FrequencyHint(const ramp::TRampParams& params, char32_t separator,
                                    std::string_view message) {
    if (message != "Invalid floating point operation" &&
        message != "Floating point division by zero")
        return std::nullopt;
    const std::optional<double> limit = ramp::LimitFrequency(params, separator);
    if (!limit)
        return std::nullopt;
    try {
        if (ramp::ReadRealText(params.RunningFrequency, separator) < *limit)
            return std::nullopt;
    } catch (const ramp::ERampError&) {
        return std::nullopt;
    }
    return limit;
}

TDocumentResult WriteRampDocument(const TOutputFormat& format, const ramp::TRampParams& params,
                                  char32_t decimalSeparator, const TTableOptions& options,
                                  const TextOutput& output) {
    using TOutcome = TDocumentResult::TOutcome;
    const TDocumentResult incomplete{
        TOutcome::Incomplete, std::string(ramp::kIncompleteMessage), {}, {}};
    const ramp::TRampParams decel =
        options.HasDeceleration() ? DecelerationParams(params, options) : ramp::TRampParams{};
    // The braking ramp's own texts are checked before anything is written, as the others are.
    if (options.HasDeceleration() && (ramp::TrimBlanks(decel.TimeConstant).empty() ||
                                      ramp::TrimBlanks(decel.PlateauCount).empty()))
        return incomplete;

    const std::unique_ptr<RampWriter> writer = format.Create(params, options, output);
    const auto fault = [&](const ramp::ERampError& error, const ramp::TRampParams& faulty) {
        std::string shown = ramp::WithClosingFullStop(error.what());
        std::optional<std::string> hint = Hint(faulty, decimalSeparator, error.what());
        writer->Finish(shown, hint);
        return TDocumentResult{TOutcome::Fault, std::move(shown), writer->Warnings(),
                               std::move(hint)};
    };
    try {
        if (!ramp::CalculateRamp(params, *writer, decimalSeparator))
            return incomplete;
    } catch (const ramp::ERampError& error) {
        return fault(error, params);
    }
    if (options.HasDeceleration()) {
        TCollectingSink braking;
        std::optional<ramp::ERampError> failure;
        try {
            ramp::CalculateRamp(decel, braking, decimalSeparator);
        } catch (const ramp::ERampError& error) {
            failure = error;
        }
        writer->BeginDeceleration(braking.Shape);
        const std::string_view macro = ramp::TrimBlanks(params.MacroName);
        std::string line;
        for (auto plateau = braking.Plateaus.rbegin(); plateau != braking.Plateaus.rend();
             ++plateau) {
            ramp::FormatSpeedTableLine(line, macro, plateau->Speed, plateau->Steps);
            writer->AddPlateau(*plateau, line);
        }
        if (failure)
            return fault(*failure, decel);
    }
    writer->Finish(std::nullopt, std::nullopt);
    return {TOutcome::Delivered, {}, writer->Warnings(), {}};
}

} // namespace formats
