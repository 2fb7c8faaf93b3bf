#include "ramp/CalculateRamp.h"

#include "CheckedExtended.h"
#include "RealText.h"
#include "ramp/IntegerText.h"
#include "ramp/SpeedTableLine.h"
#include "ramp/Trim.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace ramp {

using namespace checked;

namespace {

struct TNumericTexts {
    std::string_view HoldingTorque, TimeConstant, PlateauCount, RunningFrequency, DetentTorque,
        StepAngle, MicrostepCount;
};

// The seven numeric texts trimmed, or nothing when one of them is blank.
std::optional<TNumericTexts> TrimNumericTexts(const TRampParams& params) {
    const TNumericTexts texts{
        TrimBlanks(params.HoldingTorque),  TrimBlanks(params.TimeConstant),
        TrimBlanks(params.PlateauCount),   TrimBlanks(params.RunningFrequency),
        TrimBlanks(params.DetentTorque),   TrimBlanks(params.StepAngle),
        TrimBlanks(params.MicrostepCount),
    };
    for (const std::string_view text :
         {texts.HoldingTorque, texts.TimeConstant, texts.PlateauCount, texts.RunningFrequency,
          texts.DetentTorque, texts.StepAngle, texts.MicrostepCount})
        if (text.empty())
            return std::nullopt;
    return texts;
}

struct TLimit {
    double Theta;
    double LimitFrequency;
};

// θ and X. The order of conversions and operations, here and in ReadShape, decides which fault
// the user sees first, and the double stores decide the last bits of every plateau: both are
// part of the result.
TLimit ReadLimit(const TNumericTexts& texts, char32_t separator) {
    const double theta = StoreDouble(Mul(Div(ParseRealText(texts.StepAngle, separator), 180), kPi));
    const Extended q = Div(ParseRealText(texts.HoldingTorque, separator), theta);
    return {theta, StoreDouble(Mul(ParseRealText(texts.DetentTorque, separator), q))};
}

// Everything up to the slice time.
TRampShape ReadShape(const TNumericTexts& texts, char32_t separator) {
    const auto [theta, x] = ReadLimit(texts, separator);
    const double t = StoreDouble(ParseRealText(texts.TimeConstant, separator));
    const double f = StoreDouble(ParseRealText(texts.RunningFrequency, separator));
    const Extended lnX = Ln(x);
    const double rampTime = StoreDouble(Mul(Sub(lnX, Ln(Sub(x, f))), t));
    const std::int32_t n = ParseIntegerText(texts.PlateauCount);
    const double sliceTime = StoreDouble(Div(rampTime, n));
    // Reading the microstep text early changes nothing: a fault on it belongs to the first
    // plateau, where TPreparedRamp::Plateau raises it.
    return {theta, x, t, f, rampTime, sliceTime, n, ReadIntegerText(texts.MicrostepCount)};
}

// A ramp's figures as the plateaus' arithmetic takes them, converted once for a whole table.
struct TPlateauTerms {
    explicit TPlateauTerms(const TRampShape& ramp)
        : SliceTime(ramp.SliceTime), TimeConstant(ramp.TimeConstant),
          LimitFrequency(ramp.LimitFrequency), RampTime(ramp.RampTime),
          PlateauCount(ramp.PlateauCount), Microsteps(ramp.Microsteps) {}

    Extended SliceTime;
    TFixedDivisor TimeConstant;
    Extended LimitFrequency, RampTime, PlateauCount;
    std::optional<std::int32_t> Microsteps;
};

// A plateau's speed or step count, and whether it kept only its low 32 bits.
struct TPlateauCount {
    std::int32_t Value;
    bool Wrapped;
};

// The speed of plateau `index` of a ramp read up to its slice time. The arithmetic is inlined
// here and in ComputeSteps: in WebAssembly, a call per operation cost a plateau a fifth of its
// time.
[[gnu::flatten]] TPlateauCount ComputeSpeed(const TPlateauTerms& ramp,
                                            std::string_view microstepText, std::int32_t index) {
    const Extended u = Div(-Mul(static_cast<Extended>(index), ramp.SliceTime), ramp.TimeConstant);
    const Extended v = Mul(Sub(1, Exp(u)), ramp.LimitFrequency);
    bool wrapped = false;
    const std::int32_t base = Low32(TruncInt64(v), wrapped);
    // The same text for every plateau reads the same: one reading stands for all.
    const std::int32_t microsteps =
        ramp.Microsteps ? *ramp.Microsteps : ParseIntegerText(microstepText);
    return {Low32(std::int64_t{base} * microsteps, wrapped), wrapped};
}

// The microsteps a plateau of `speed` runs during one slice: they depend on the speed alone.
[[gnu::flatten]] TPlateauCount ComputeSteps(const TPlateauTerms& ramp, std::int32_t speed) {
    bool wrapped = false;
    const std::int32_t steps =
        Low32(TruncInt64(Div(Mul(speed, ramp.RampTime), ramp.PlateauCount)), wrapped);
    return {steps, wrapped};
}

// Plateau `index`, for the prepared ramp; CalculateRamp's loop computes the same.
TPlateau ComputePlateau(const TPlateauTerms& ramp, std::string_view microstepText,
                        std::int32_t index) {
    const TPlateauCount speed = ComputeSpeed(ramp, microstepText, index);
    const TPlateauCount steps = ComputeSteps(ramp, speed.Value);
    return {index, speed.Value, steps.Value, speed.Wrapped || steps.Wrapped};
}

// CalculateRamp's plateaus, delivered a block at a time. A WebAssembly engine gives a function
// its optimised code from its next call on, never within a call that is running: a loop over
// all plateaus in one call would run its first, unoptimised code to the end.
class TPlateauLoop {
public:
    static constexpr std::int32_t kBlock = 1024;

    TPlateauLoop(const TPlateauTerms& terms, std::string_view microstepText,
                 std::string_view macroName, TRampSink& sink)
        : terms_(terms), microstepText_(microstepText), lines_(macroName), sink_(sink) {}

    // Plateaus first to first + count - 1.
    [[gnu::noinline]] void Run(std::int32_t first, std::int32_t count) {
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t index = first + k;
            const TPlateauCount speed = ComputeSpeed(terms_, microstepText_, index);
            if (speed.Value != lastSpeed_) {
                steps_ = ComputeSteps(terms_, speed.Value);
                line_ = lines_.Line(speed.Value, steps_.Value);
                lastSpeed_ = speed.Value;
            }
            sink_.AddPlateau({index, speed.Value, steps_.Value, speed.Wrapped || steps_.Wrapped},
                             line_);
        }
    }

private:
    const TPlateauTerms& terms_;
    std::string_view microstepText_;
    TSpeedTableLines lines_;
    TRampSink& sink_;
    // The steps, and so the line, follow from the speed alone, which neighbouring plateaus of a
    // long ramp often share: they are computed when the speed changes.
    std::optional<std::int32_t> lastSpeed_;
    TPlateauCount steps_{};
    std::string_view line_;
};

} // namespace

std::optional<TPreparedRamp> TPreparedRamp::Prepare(const TRampParams& params,
                                                    char32_t decimalSeparator) {
    const std::optional<TNumericTexts> texts = TrimNumericTexts(params);
    if (!texts)
        return std::nullopt;
    return TPreparedRamp(ReadShape(*texts, decimalSeparator), texts->MicrostepCount,
                         TrimBlanks(params.MacroName));
}

TPlateau TPreparedRamp::Plateau(std::int32_t index) const {
    return ComputePlateau(TPlateauTerms(shape_), microstepText_, index);
}

std::optional<double> LimitFrequency(const TRampParams& params, char32_t decimalSeparator) {
    const std::optional<TNumericTexts> texts = TrimNumericTexts(params);
    if (!texts)
        return std::nullopt;
    try {
        return ReadLimit(*texts, decimalSeparator).LimitFrequency;
    } catch (const ERampError&) {
        return std::nullopt;
    }
}

std::optional<double> ReadRealText(std::string_view text, char32_t decimalSeparator) {
    // Stored as a double, a value from 2^1024 - 2^970 up (DBL_MAX and half its last unit)
    // rounds to infinity: the reader says so instead of faulting.
    static const Extended kDoubleOverflow =
        Sub(std::numeric_limits<double>::max(), -Extended(0x1p970));
    const std::optional<Extended> value = ReadRealValue(TrimBlanks(text), decimalSeparator);
    if (!value || !(*value < kDoubleOverflow && -*value < kDoubleOverflow))
        return std::nullopt;
    return StoreDouble(*value);
}

bool CalculateRamp(const TRampParams& params, TRampSink& sink, char32_t decimalSeparator) {
    const std::optional<TNumericTexts> texts = TrimNumericTexts(params);
    if (!texts)
        return false;
    const TRampShape ramp = ReadShape(*texts, decimalSeparator);
    sink.BeginTable(ramp);
    const TPlateauTerms terms(ramp);
    TPlateauLoop loop(terms, texts->MicrostepCount, TrimBlanks(params.MacroName), sink);
    for (std::int32_t done = 0; done < ramp.PlateauCount;) {
        const std::int32_t count = std::min(TPlateauLoop::kBlock, ramp.PlateauCount - done);
        loop.Run(done + 1, count);
        done += count;
    }
    return true;
}

} // namespace ramp
