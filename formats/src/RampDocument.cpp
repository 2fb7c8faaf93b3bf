// Running a calculation into a document: the acceleration table as it is delivered, the
// braking table after it, and what the document says about a fault.
#include "formats/OutputFormats.h"
#include "ramp/CalculateRamp.h"
#include "ramp/FaultMessage.h"
#include "ramp/SpeedTableLine.h"
#include "ramp/Trim.h"

#include <cstdio>
#include <variant>

namespace formats {

ramp::TRampParams DecelerationParams(const ramp::TRampParams& params,
                                     const TTableOptions& options) {
    ramp::TRampParams decel = params;
    decel.TimeConstant = options.DecelTimeConstant.value_or(params.TimeConstant);
    decel.PlateauCount = options.DecelPlateaus.value_or(params.PlateauCount);
    return decel;
}

namespace {

// The braking ramp, listed from its fastest plateau down in constant memory whatever its
// length: each plateau depends on its index alone, so a first pass finds where a fault would
// stop the ramp, and the first plateau beyond the model before it, and keeps nothing, and a
// second writes the plateaus before the fault in reverse. Returns the fault, which the
// document reports after the plateaus, as for the acceleration.
std::optional<ramp::ERampError> WriteDeceleration(RampWriter& writer,
                                                  const ramp::TRampParams& params,
                                                  char32_t separator,
                                                  const ramp::TProfileTexts& profile) {
    std::optional<ramp::TPreparedRamp> ramp;
    try {
        ramp = ramp::TPreparedRamp::Prepare(params, separator, profile);
    } catch (const ramp::ERampError& error) {
        writer.BeginDeceleration(std::nullopt);
        return error;
    }
    // Blank texts were refused before the document began: the ramp is there.
    writer.BeginDeceleration(ramp->Shape());
    std::int64_t computable = 0;
    std::optional<ramp::TAccelerationExcess> excess;
    std::optional<ramp::ERampError> failure;
    try {
        // The exponential follows the model: only the others are held to it.
        bool checking = ramp->Shape().Profile != ramp::TProfile::Exponential;
        for (; computable < ramp->Shape().PlateauCount; ++computable) {
            const auto index = static_cast<std::int32_t>(computable + 1);
            ramp->Plateau(index);
            if (checking && (excess = ramp->AccelerationExcess(index)))
                checking = false;
        }
    } catch (const ramp::ERampError& error) {
        failure = error;
    }
    if (excess)
        writer.AccelerationExceeded(*excess);
    ramp::TSpeedTableLines lines(ramp->MacroName());
    for (std::int64_t i = computable; i >= 1; --i) {
        const ramp::TPlateau plateau = ramp->Plateau(static_cast<std::int32_t>(i));
        writer.AddPlateau(plateau, lines.Line(plateau.Speed, plateau.Steps));
    }
    return failure;
}

// The prescaler that `options` leave to be chosen, from the plateaus of both tables as the
// document would list them: those before a fault, and no braking table after a fault of the
// acceleration's.
std::variant<std::int32_t, TPrescalerRefusal> ChoosePrescaler(const ramp::TRampParams& params,
                                                              const ramp::TRampParams& decel,
                                                              char32_t separator,
                                                              const TTableOptions& options) {
    TPrescalerSearch search;
    // Whether the table ended without a fault.
    const auto add = [&](TTable table, const ramp::TRampParams& texts,
                         const ramp::TProfileTexts& profile) {
        try {
            if (const std::optional<ramp::TPreparedRamp> ramp =
                    ramp::TPreparedRamp::Prepare(texts, separator, profile))
                for (std::int64_t i = 1; i <= ramp->Shape().PlateauCount; ++i)
                    search.Add(table, ramp->Plateau(static_cast<std::int32_t>(i)));
        } catch (const ramp::ERampError&) {
            return false; // the document stops at the fault, and lists nothing past it
        }
        return true;
    };
    if (add(TTable::Acceleration, params, options.AccelerationProfile()) &&
        options.HasDeceleration())
        add(TTable::Deceleration, decel, options.DecelerationProfile());
    return search.Choose(options);
}

bool IsRefusal(ramp::ERampError::TKind kind) {
    using TKind = ramp::ERampError::TKind;
    return kind == TKind::StartSpeedOutOfRange || kind == TKind::AccelerationNotPositive;
}

// A start speed or an acceleration out of its range, of either table: told before any table,
// with nothing written. Another fault before the acceleration table is its document's to
// report, and no braking table follows it.
std::optional<std::pair<ramp::ERampError, TTable>> Refusal(const ramp::TRampParams& params,
                                                           const ramp::TRampParams& decel,
                                                           char32_t separator,
                                                           const TTableOptions& options) {
    try {
        // Blank texts make no table: the document says they are missing.
        if (!ramp::TPreparedRamp::Prepare(params, separator, options.AccelerationProfile()))
            return std::nullopt;
        if (options.HasDeceleration())
            try {
                ramp::TPreparedRamp::Prepare(decel, separator, options.DecelerationProfile());
            } catch (const ramp::ERampError& error) {
                if (IsRefusal(error.Kind()))
                    return std::pair(error, TTable::Deceleration);
            }
    } catch (const ramp::ERampError& error) {
        if (IsRefusal(error.Kind()))
            return std::pair(error, TTable::Acceleration);
    }
    return std::nullopt;
}

} // namespace

std::string EnglishText(const ramp::ERampError& fault, TTable table) {
    if (!fault.Refusal() || table != TTable::Deceleration)
        return ramp::ShownMessage(fault);
    return ramp::WithClosingFullStop(
        ramp::FaultMessage(fault.Kind(), *fault.Refusal(), ramp::TRefusedRamp::Braking));
}

std::string EnglishHint(double limit) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the running frequency must stay below the limit frequency X = %.5g Hz "
                  "(X = D·H/θ)",
                  limit);
    return text;
}

// A ramp that cannot reach F faults in the logarithm of X - F: an invalid operation for F > X,
// a division by zero for F = X. The hint that mends it names X, which must be above 0: for
// X ≤ 0 the logarithm of X faulted first, and no frequency mends that.
std::optional<double> FrequencyHint(const ramp::TRampParams& params, char32_t separator,
                                    ramp::ERampError::TKind fault) {
    using TKind = ramp::ERampError::TKind;
    switch (fault) {
    case TKind::InvalidOperation:
    case TKind::DivisionByZero:
        break;
    case TKind::Overflow:
    case TKind::NotReal:
    case TKind::NotInteger:
    case TKind::Refused:
    case TKind::StartSpeedOutOfRange:
    case TKind::AccelerationNotPositive:
        return std::nullopt;
    }
    const std::optional<double> limit = ramp::LimitFrequency(params, separator);
    const std::optional<double> frequency = ramp::ReadRealText(params.RunningFrequency, separator);
    if (!limit || !frequency || !(*limit > 0) || *frequency < *limit)
        return std::nullopt;
    return limit;
}

TDocumentResult WriteRampDocument(const TOutputFormat& format, const ramp::TRampParams& params,
                                  char32_t decimalSeparator, const TTableOptions& options,
                                  const TextOutput& output) {
    using TOutcome = TDocumentResult::TOutcome;
    const TDocumentResult incomplete{
        TOutcome::Incomplete, std::string(ramp::kIncompleteMessage), {}, {}, {}, {}};
    const ramp::TRampParams decel =
        options.HasDeceleration() ? DecelerationParams(params, options) : ramp::TRampParams{};
    // The braking ramp's own texts are checked before anything is written, as the others are.
    if (options.HasDeceleration() && (ramp::TrimBlanks(decel.TimeConstant).empty() ||
                                      ramp::TrimBlanks(decel.PlateauCount).empty()))
        return incomplete;

    if (const auto refusal = Refusal(params, decel, decimalSeparator, options))
        return {.Outcome = TOutcome::Fault,
                .Message = EnglishText(refusal->first, refusal->second),
                .Fault = refusal->first,
                .FaultTable = refusal->second};
    if (options.Timer && options.PrescalerChoice && !options.PrescalerChoice->Chosen) {
        const std::variant<std::int32_t, TPrescalerRefusal> choice =
            ChoosePrescaler(params, decel, decimalSeparator, options);
        if (const auto* refusal = std::get_if<TPrescalerRefusal>(&choice))
            return {.Outcome = TOutcome::Fault,
                    .Message = ramp::WithClosingFullStop(EnglishText(*refusal)),
                    .PrescalerRefusal = *refusal};
        // Written with the prescaler chosen, as if given; the parameters record the choice.
        TTableOptions chosen = options;
        chosen.Timer->Prescaler = std::get<std::int32_t>(choice);
        chosen.PrescalerChoice->Chosen = true;
        return WriteRampDocument(format, params, decimalSeparator, chosen, output);
    }
    const std::unique_ptr<RampWriter> writer =
        format.Create(params, decimalSeparator, options, output);
    const auto fault = [&](const ramp::ERampError& error, const ramp::TRampParams& faulty,
                           TTable table) {
        std::string shown = ramp::ShownMessage(error);
        const std::optional<double> limit = FrequencyHint(faulty, decimalSeparator, error.Kind());
        const std::optional<std::string> hint =
            limit ? std::optional(EnglishHint(*limit)) : std::nullopt;
        writer->Finish(shown, hint);
        return TDocumentResult{TOutcome::Fault, std::move(shown),   error,
                               table,           writer->Warnings(), limit};
    };
    try {
        if (!ramp::CalculateRamp(params, *writer, decimalSeparator, options.AccelerationProfile()))
            return incomplete;
    } catch (const ramp::ERampError& error) {
        return fault(error, params, TTable::Acceleration);
    }
    if (options.HasDeceleration())
        if (const std::optional<ramp::ERampError> failure =
                WriteDeceleration(*writer, decel, decimalSeparator, options.DecelerationProfile()))
            return fault(*failure, decel, TTable::Deceleration);
    writer->Finish(std::nullopt, std::nullopt);
    return {TOutcome::Delivered, {}, {}, TTable::Acceleration, writer->Warnings(), {}};
}

} // namespace formats
