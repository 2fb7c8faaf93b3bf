/*
 * Runs ramp calculations for a face's table or for a document, and turns however they end into a
 * TOutcome. For a table, a sink stands between the calculation and the face's own sink, building
 * the TRampRecord as plateaus arrive, so a ramp cut short by a fault still holds what came before
 * it. Faults come out as exceptions and are caught here, where the entries are read again to find
 * a hint. The warnings are then computed from the kept record, after a prescaler has been chosen
 * if one was asked for.
 */
#include "application/Calculation.h"

#include "ramp/CalculateRamp.h"
#include "ramp/IntegerText.h"
#include "ramp/Trim.h"

namespace application {

namespace {

// Thrown from BeginTable to stop a calculation that the table cannot show.
struct TTooManyPlateaus {};

// Keeps what a calculation delivers, and passes it on.
class TKeepingSink final : public ramp::TRampSink {
public:
    // Holds references to the request and to the caller's record, so both must outlive the sink.
    // `next` may be null, and then the plateaus are just kept.
    TKeepingSink(const TRequest& request, ramp::TRampSink* next, std::optional<TRampRecord>& kept)
        : request_(request), next_(next), kept_(kept) {}

    void BeginTable(const ramp::TRampShape& shape) override {
        // Thrown before the record is made and before the next sink hears of the table, so a
        // refused calculation leaves both untouched. A count of 1000000 passes and 1000001 does
        // not.
        if (shape.PlateauCount > kMaxShownPlateaus)
            throw TTooManyPlateaus{};
        kept_ = TRampRecord{request_, shape, {}, {}, {}};
        // The guard matters for a negative count, which the cast would turn into a huge size.
        if (shape.PlateauCount > 0)
            kept_->Plateaus.reserve(static_cast<std::size_t>(shape.PlateauCount));
        if (next_ != nullptr)
            next_->BeginTable(shape);
    }

    // A plateau the face's sink refuses has reached its table already: it is kept too.
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        kept_->Plateaus.push_back(plateau);
        if (next_ != nullptr)
            next_->AddPlateau(plateau, line);
    }

    void AccelerationExceeded(const ramp::TAccelerationExcess& excess) override {
        kept_->Excess = excess;
        if (next_ != nullptr)
            next_->AccelerationExceeded(excess);
    }

private:
    const TRequest& request_;
    ramp::TRampSink* next_;
    std::optional<TRampRecord>& kept_;
};

// The checks of the ramp kept, as a document of it checks it: with the prescaler it would
// choose.
std::vector<formats::TRampWarning> Warnings(const std::optional<TRampRecord>& ramp) {
    if (!ramp)
        return {};
    // When no prescaler fits, ChooseTimer gives options without a timer, so the checks still run,
    // but without ticks.
    return CheckRamp(*ramp, ChooseTimer(*ramp, ramp->Request.Table).Options);
}

// A real text that does not read counts as not zero, so no hint blames it for being 0.
bool ReadsAsZero(std::string_view text, const TRequest& request, bool real) {
    if (real) {
        const std::optional<double> value = ramp::ReadRealText(text, request.DecimalSeparator);
        return value && *value == 0;
    }
    return ramp::ReadIntegerText(ramp::TrimBlanks(text)) == 0;
}

bool IsArithmetic(ramp::ERampError::TKind kind) {
    using TKind = ramp::ERampError::TKind;
    return kind == TKind::InvalidOperation || kind == TKind::DivisionByZero;
}

} // namespace

// Finds the cause by elimination, from the texts rather than from the fault, which carries no
// entry name. Kinds other than an invalid operation or a division by zero get no hint. For the
// braking table the parameters and profile are the braking ones, and the count and time constant
// hints name the "decel-" keys; the step angle and frequency keys are shared by both tables.
std::optional<TFaultHint> HintFor(const TRequest& request, formats::TTable table,
                                  const ramp::ERampError& fault) {
    if (!IsArithmetic(fault.Kind()))
        return std::nullopt;
    const bool braking = table == formats::TTable::Deceleration;
    const ramp::TRampParams params =
        braking ? formats::DecelerationParams(request.Params, request.Table) : request.Params;
    const ramp::TProfileTexts profile =
        braking ? request.Table.DecelerationProfile() : request.Table.AccelerationProfile();
    using TKind = TFaultHint::TKind;
    // In the order the calculation meets them: θ, X against F, Δt, then the first plateau.
    if (ReadsAsZero(params.StepAngle, request, true))
        return TFaultHint{TKind::NoStepAngle, "step-angle"};
    if (const std::optional<double> limit =
            formats::FrequencyHint(params, request.DecimalSeparator, fault.Kind()))
        return TFaultHint{TKind::FrequencyAtLimit, "frequency", *limit};
    // A plateau count of 0 faults at the slice time, when all before it computes.
    if (ReadsAsZero(params.PlateauCount, request, false)) {
        // Tries the same texts with a count of "1". If preparing them still faults, something
        // other than the count is to blame and the search goes on.
        ramp::TRampParams one = params;
        one.PlateauCount.assign(1, '1');
        try {
            ramp::TPreparedRamp::Prepare(one, request.DecimalSeparator, profile);
            return TFaultHint{TKind::NoPlateaus, braking ? "decel-plateaus" : "plateaus"};
        } catch (const ramp::ERampError&) {
        }
    }
    // A time constant of 0 gives a ramp of no time, whose first plateau divides 0 by 0.
    if (ReadsAsZero(params.TimeConstant, request, true)) {
        // Blames the time constant when the ramp prepares despite it, which places the fault
        // later, among the plateaus. A fault here means an earlier cause, and no hint is given.
        try {
            if (ramp::TPreparedRamp::Prepare(params, request.DecimalSeparator, profile))
                return TFaultHint{TKind::NoTimeConstant,
                                  braking ? "decel-time-constant" : "time-constant"};
        } catch (const ramp::ERampError&) {
        }
    }
    return std::nullopt;
}

TCalculation Calculate(const TRequest& request, ramp::TRampSink* sink) {
    TCalculation calculation;
    TOutcome& outcome = calculation.Outcome;
    // A face's table shows the acceleration alone: the braking table's texts are not needed.
    TRequest acceleration = request;
    acceleration.Table.DecelTimeConstant.reset();
    acceleration.Table.DecelPlateaus.reset();
    outcome.MissingKeys = formats::MissingTexts(acceleration);
    if (!outcome.MissingKeys.empty()) {
        outcome.Kind = TOutcome::TKind::Incomplete;
        return calculation;
    }
    // Given the full request, not the copy without braking texts, so the kept ramp can still be
    // exported with its braking table.
    TKeepingSink keeping(request, sink, calculation.Ramp);
    try {
        ramp::CalculateRamp(request.Params, keeping, request.DecimalSeparator,
                            request.Table.AccelerationProfile());
        outcome.Warnings = Warnings(calculation.Ramp);
    } catch (const TTooManyPlateaus&) {
        // The record is still empty here, as the sink threw before filling it.
        outcome.Kind = TOutcome::TKind::TooManyPlateaus;
    } catch (const ramp::ERampError& fault) {
        outcome.Kind = TOutcome::TKind::Fault;
        outcome.Fault = fault;
        outcome.Hint = HintFor(request, formats::TTable::Acceleration, fault);
        // Set before the warnings are computed, because CheckRamp reads it to tell a complete ramp
        // from one cut short. There is no record if the fault came before the table began.
        if (calculation.Ramp)
            calculation.Ramp->Fault = fault;
        outcome.Warnings = Warnings(calculation.Ramp);
    }
    return calculation;
}

TCalculation Calculate(const TGivenTexts& given, char32_t environmentSeparator,
                       ramp::TRampSink* sink) {
    std::variant<TRequest, TRequestError> request = ReadRequest(given, environmentSeparator);
    if (TRequest* read = std::get_if<TRequest>(&request))
        return Calculate(*read, sink);
    TCalculation refused;
    refused.Outcome.Kind = TOutcome::TKind::Refused;
    refused.Outcome.RequestError = std::get<TRequestError>(std::move(request));
    return refused;
}

TOutcome WriteDocument(const formats::TOutputFormat& format, const TRequest& request,
                       const formats::TextOutput& output) {
    TOutcome outcome;
    // Comes before the check for blank texts, so a request that lacks both a timer and some
    // entries is refused, not reported as incomplete.
    if (format.NeedsTimer && !request.Table.Timer) {
        outcome.Kind = TOutcome::TKind::Refused;
        outcome.RequestError = TRequestError{
            TRequestError::TKind::FormatNeedsTimer, "timer-clock", {}, {}, {}, format.Name};
        return outcome;
    }
    outcome.MissingKeys = formats::MissingTexts(request);
    if (!outcome.MissingKeys.empty()) {
        outcome.Kind = TOutcome::TKind::Incomplete;
        return outcome;
    }
    formats::TDocumentResult result = formats::WriteRampDocument(
        format, request.Params, request.DecimalSeparator, request.Table, output);
    outcome.Warnings = std::move(result.Warnings);
    // A refusal alone gives the kind Fault with an empty `Fault`, so readers of the outcome must
    // test which of the two is set.
    if (result.PrescalerRefusal) {
        outcome.Kind = TOutcome::TKind::Fault;
        outcome.PrescalerRefusal = result.PrescalerRefusal;
    }
    if (result.Fault) {
        outcome.Kind = TOutcome::TKind::Fault;
        outcome.Fault = std::move(result.Fault);
        // HintFor needs the table to choose between the acceleration's entries and the braking
        // ones.
        outcome.FaultTable = result.FaultTable;
        outcome.Hint = HintFor(request, outcome.FaultTable, *outcome.Fault);
    }
    return outcome;
}

TTimerChoice ChooseTimer(const TRampRecord& ramp, const formats::TTableOptions& options) {
    TTimerChoice choice{options, std::nullopt};
    if (!options.Timer || !options.PrescalerChoice)
        return choice;
    formats::TPrescalerSearch search;
    // The choice has to fit the whole ramp, so the search sees every kept plateau before it
    // chooses.
    for (const ramp::TPlateau& plateau : ramp.Plateaus)
        search.Add(formats::TTable::Acceleration, plateau);
    const std::variant<std::int32_t, formats::TPrescalerRefusal> chosen = search.Choose(options);
    if (const auto* refusal = std::get_if<formats::TPrescalerRefusal>(&chosen)) {
        choice.Refusal = *refusal;
        choice.Options.Timer.reset();
    } else {
        choice.Options.Timer->Prescaler = std::get<std::int32_t>(chosen);
    }
    return choice;
}

std::vector<formats::TRampWarning> CheckRamp(const TRampRecord& ramp,
                                             const formats::TTableOptions& options) {
    formats::TRampChecks checks(options);
    for (const ramp::TPlateau& plateau : ramp.Plateaus) {
        // Matched by plateau number, so the excess is handed over once its plateau is reached,
        // just ahead of that plateau.
        if (ramp.Excess && ramp.Excess->Plateau == plateau.Index)
            checks.AddExcess(formats::TTable::Acceleration, *ramp.Excess);
        checks.Add(formats::TTable::Acceleration, plateau,
                   options.Timer ? formats::TimerTicks(*options.Timer, plateau.Speed)
                                 : std::nullopt);
    }
    checks.EndTable(formats::TTable::Acceleration, ramp.Summary(), !ramp.Fault);
    return checks.Found();
}

} // namespace application
