#include "ramp/CalculateRamp.h"

#include "CheckedExtended.h"
#include "ModelBound.h"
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

// S: 0 when not given; a given one must be at least 0 and below F.
double ReadStartSpeed(const TProfileTexts& profile, double f, char32_t separator) {
    if (!profile.StartSpeed)
        return 0;
    const double s = StoreDouble(ParseRealText(TrimBlanks(*profile.StartSpeed), separator));
    if (!(s >= 0 && s < f))
        throw ERampError(ERampError::TKind::StartSpeedOutOfRange, TRefusal{s, std::nullopt, f});
    return s;
}

// The exponential's ramp time: how long the curve from S takes to reach F.
double ExponentialRampTime(double x, double s, double f, double t) {
    // X - 0 is X: from standstill this is ln X, as it has always been.
    const Extended lnSpan = Ln(Sub(x, s));
    return StoreDouble(Mul(Sub(lnSpan, Ln(Sub(x, f))), t));
}

// a: its text when given, otherwise the model's acceleration at F; above 0 either way.
double ReadAcceleration(const std::optional<std::string>& text, double x, double f, double t,
                        char32_t separator) {
    const double a = text ? StoreDouble(ParseRealText(TrimBlanks(*text), separator))
                          : StoreDouble(Div(Sub(x, f), t));
    if (!(a > 0))
        throw ERampError(ERampError::TKind::AccelerationNotPositive,
                         text ? TRefusal{a, std::nullopt, std::nullopt} : TRefusal{a, x, f});
    return a;
}

// Everything up to the slice time.
TRampShape ReadShape(const TNumericTexts& texts, const TProfileTexts& profile, char32_t separator) {
    const auto [theta, x] = ReadLimit(texts, separator);
    const double t = StoreDouble(ParseRealText(texts.TimeConstant, separator));
    const double f = StoreDouble(ParseRealText(texts.RunningFrequency, separator));
    const double s = ReadStartSpeed(profile, f, separator);
    const bool exponential = profile.Profile == TProfile::Exponential;
    double a = 0, rampTime = 0;
    if (exponential) {
        rampTime = ExponentialRampTime(x, s, f, t);
    } else {
        a = ReadAcceleration(profile.Acceleration, x, f, t, separator);
        const Extended linear = Div(Sub(f, s), a);
        // The S-curve's steepest slope, at Ta / 2, is 15/8 of the linear ramp's: p'(1/2) = 15/8.
        rampTime = StoreDouble(profile.Profile == TProfile::Linear ? linear : Mul(linear, 1.875));
    }
    const std::int32_t n = ParseIntegerText(texts.PlateauCount);
    const double sliceTime = StoreDouble(Div(rampTime, n));
    // Reading the microstep text early changes nothing: a fault on it belongs to the first
    // plateau, where TPreparedRamp::Plateau raises it.
    return {theta,           x,         t, f,
            rampTime,        sliceTime, n, ReadIntegerText(texts.MicrostepCount),
            profile.Profile, s,         a, !exponential && !profile.Acceleration};
}

// The unrounded speed v of a plateau of each profile, a function of its index alone, with the
// ramp's figures converted once for a whole table. The last step, + S, is left out from
// standstill: v + 0 is v (or +0 for -0), which changes no speed and no check. The exponential
// from standstill, the ramp as it always was, does not even test for it.
template <bool kFromStandstill> struct TExponentialCurve {
    static constexpr bool kHeldToModel = false;

    explicit TExponentialCurve(const TRampShape& ramp)
        : SliceTime(ramp.SliceTime), TimeConstant(ramp.TimeConstant),
          Span(Sub(ramp.LimitFrequency, ramp.StartSpeed)), Start(ramp.StartSpeed) {}

    Extended Speed(std::int32_t index) const {
        const Extended u = Div(-Mul(static_cast<Extended>(index), SliceTime), TimeConstant);
        const Extended v = Mul(Sub(1, Exp(u)), Span);
        if constexpr (kFromStandstill)
            return v;
        else
            return Add(v, Start);
    }

    Extended SliceTime;
    TFixedDivisor TimeConstant;
    Extended Span, Start; // X - S and S
};

struct TLinearCurve {
    static constexpr bool kHeldToModel = true;

    explicit TLinearCurve(const TRampShape& ramp)
        : SliceTime(ramp.SliceTime), Acceleration(ramp.Acceleration), Start(ramp.StartSpeed),
          FromStandstill(ramp.StartSpeed == 0) {}

    Extended Speed(std::int32_t index) const {
        const Extended v = Mul(Acceleration, Mul(static_cast<Extended>(index), SliceTime));
        return FromStandstill ? v : Add(v, Start);
    }

    Extended SliceTime, Acceleration, Start;
    bool FromStandstill;
};

struct TSCurve {
    static constexpr bool kHeldToModel = true;

    explicit TSCurve(const TRampShape& ramp)
        : SliceTime(ramp.SliceTime), RampTime(ramp.RampTime),
          Rise(Sub(ramp.RunningFrequency, ramp.StartSpeed)), Start(ramp.StartSpeed),
          FromStandstill(ramp.StartSpeed == 0) {}

    // p(x) = ((6 x - 15) x + 10) x x x, by Horner's rule and left to right.
    Extended Speed(std::int32_t index) const {
        const Extended x = Div(Mul(static_cast<Extended>(index), SliceTime), RampTime);
        const Extended p = Mul(Mul(Mul(Add(Mul(Sub(Mul(6, x), 15), x), 10), x), x), x);
        const Extended v = Mul(Rise, p);
        return FromStandstill ? v : Add(v, Start);
    }

    Extended SliceTime;
    TFixedDivisor RampTime;
    Extended Rise, Start; // F - S and S
    bool FromStandstill;
};

// Calls visit.template operator()<TCurve>() with the curve of `ramp`.
template <typename Visit> decltype(auto) WithCurve(const TRampShape& ramp, Visit visit) {
    switch (ramp.Profile) {
    case TProfile::Linear:
        return visit.template operator()<TLinearCurve>();
    case TProfile::SCurve:
        return visit.template operator()<TSCurve>();
    case TProfile::Exponential:
        break;
    }
    if (ramp.StartSpeed == 0)
        return visit.template operator()<TExponentialCurve<true>>();
    return visit.template operator()<TExponentialCurve<false>>();
}

// The model's limit on a linear or S-curve ramp: the step from v_(i-1) up to v_i may ask at
// most (X - v_(i-1)) / T.
class TModelCheck {
public:
    explicit TModelCheck(const TRampShape& ramp)
        : sliceTime_(ramp.SliceTime), timeConstant_(ramp.TimeConstant), limit_(ramp.LimitFrequency),
          possible_(ramp.SliceTime != 0 && ramp.TimeConstant != 0),
          bounded_(ramp.SliceTime > 0 && ramp.TimeConstant > 0), x_(ramp.LimitFrequency),
          t_(ramp.TimeConstant), dt_(ramp.SliceTime) {}

    // Whether the check can tell anything: with Δt = 0 or T = 0 its divisions would fault at
    // every plateau, and none can be said to exceed.
    bool Possible() const { return possible_; }

    // The excess of plateau `index`, of speed `to`, over the one before, of speed `from`, while
    // Possible, for a plateau that computes. Nothing here faults: the divisors are not 0, and
    // such a plateau's speed truncated to 64 bits, so that v, X - v and their quotients by a
    // double lie far inside the extended range.
    std::optional<TAccelerationExcess> Excess(std::int32_t index, const Extended& from,
                                              const Extended& to) const {
        // Most steps keep far within the model: told so in doubles, at a fraction of the cost.
        if (bounded_ && CertainlyWithinModel(ApproximateDouble(from.Bits()),
                                             ApproximateDouble(to.Bits()), x_, t_, dt_))
            return std::nullopt;
        const Extended asked = Div(Sub(to, from), sliceTime_);
        const Extended allowed = Div(Sub(limit_, from), timeConstant_);
        if (!(asked > allowed))
            return std::nullopt;
        return TAccelerationExcess{index, StoreDouble(to), Figure(asked), Figure(allowed)};
    }

private:
    // An acceleration beyond a double's range (of a denormal Δt or T) is no figure to give.
    static std::optional<double> Figure(const Extended& value) {
        try {
            return StoreDouble(value);
        } catch (const ERampError&) {
            return std::nullopt;
        }
    }

    TFixedDivisor sliceTime_, timeConstant_;
    Extended limit_;
    bool possible_, bounded_;
    double x_, t_, dt_;
};

// A ramp's figures as every plateau's speed and step count take them.
struct TPlateauTerms {
    explicit TPlateauTerms(const TRampShape& ramp)
        : RampTime(ramp.RampTime), PlateauCount(ramp.PlateauCount), Microsteps(ramp.Microsteps) {}

    Extended RampTime, PlateauCount;
    std::optional<std::int32_t> Microsteps;
};

// A plateau's speed or step count, and whether it kept only its low 32 bits.
struct TPlateauCount {
    std::int32_t Value;
    bool Wrapped;
};

// The speed of plateau `index`, and for a ramp held to the model the unrounded v it was truncated
// from, which the exponential's need not pass through memory. The arithmetic is inlined here
// and in ComputeSteps: in WebAssembly, a call per operation cost a plateau a fifth of its time.
template <typename TCurve>
[[gnu::flatten]] TPlateauCount ComputeSpeed(const TCurve& curve, const TPlateauTerms& ramp,
                                            std::string_view microstepText, std::int32_t index,
                                            Extended& unrounded) {
    const Extended v = curve.Speed(index);
    if constexpr (TCurve::kHeldToModel)
        unrounded = v;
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
template <typename TCurve>
TPlateau ComputePlateau(const TCurve& curve, const TPlateauTerms& ramp,
                        std::string_view microstepText, std::int32_t index) {
    Extended unrounded;
    const TPlateauCount speed = ComputeSpeed(curve, ramp, microstepText, index, unrounded);
    const TPlateauCount steps = ComputeSteps(ramp, speed.Value);
    return {index, speed.Value, steps.Value, speed.Wrapped || steps.Wrapped};
}

// CalculateRamp's plateaus, delivered a block at a time. A WebAssembly engine gives a function
// its optimised code from its next call on, never within a call that is running: a loop over
// all plateaus in one call would run its first, unoptimised code to the end.
template <typename TCurve> class TPlateauLoop {
public:
    static constexpr std::int32_t kBlock = 1024;

    TPlateauLoop(const TRampShape& ramp, std::string_view microstepText, std::string_view macroName,
                 TRampSink& sink)
        : curve_(ramp), terms_(ramp), check_(ramp), checking_(check_.Possible()),
          previous_(ramp.StartSpeed), microstepText_(microstepText), lines_(macroName),
          sink_(sink) {}

    // Plateaus first to first + count - 1.
    [[gnu::noinline]] void Run(std::int32_t first, std::int32_t count) {
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t index = first + k;
            Extended v;
            const TPlateauCount speed = ComputeSpeed(curve_, terms_, microstepText_, index, v);
            if (speed.Value != lastSpeed_) {
                steps_ = ComputeSteps(terms_, speed.Value);
                line_ = lines_.Line(speed.Value, steps_.Value);
                lastSpeed_ = speed.Value;
            }
            if constexpr (TCurve::kHeldToModel)
                Check(index, v);
            sink_.AddPlateau({index, speed.Value, steps_.Value, speed.Wrapped || steps_.Wrapped},
                             line_);
        }
    }

private:
    // Tells the sink of the first excess, before its plateau; the check ends there.
    void Check(std::int32_t index, const Extended& v) {
        if (checking_)
            if (const std::optional<TAccelerationExcess> excess =
                    check_.Excess(index, previous_, v)) {
                checking_ = false;
                sink_.AccelerationExceeded(*excess);
            }
        previous_ = v;
    }

    TCurve curve_;
    TPlateauTerms terms_;
    TModelCheck check_;
    bool checking_;
    Extended previous_; // the unrounded speed of the plateau before, S before the first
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
                                                    char32_t decimalSeparator,
                                                    const TProfileTexts& profile) {
    const std::optional<TNumericTexts> texts = TrimNumericTexts(params);
    if (!texts)
        return std::nullopt;
    return TPreparedRamp(ReadShape(*texts, profile, decimalSeparator), texts->MicrostepCount,
                         TrimBlanks(params.MacroName));
}

TPlateau TPreparedRamp::Plateau(std::int32_t index) const {
    return WithCurve(shape_, [&]<typename TCurve>() {
        return ComputePlateau(TCurve(shape_), TPlateauTerms(shape_), microstepText_, index);
    });
}

std::optional<TAccelerationExcess> TPreparedRamp::AccelerationExcess(std::int32_t index) const {
    return WithCurve(shape_, [&]<typename TCurve>() -> std::optional<TAccelerationExcess> {
        const TModelCheck check(shape_);
        if (!TCurve::kHeldToModel || !check.Possible() || index < 1 || index > shape_.PlateauCount)
            return std::nullopt;
        try {
            Plateau(index);
        } catch (const ERampError&) {
            return std::nullopt; // never delivered, so never told
        }
        const TCurve curve(shape_);
        return check.Excess(index,
                            index == 1 ? Extended(shape_.StartSpeed) : curve.Speed(index - 1),
                            curve.Speed(index));
    });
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

bool CalculateRamp(const TRampParams& params, TRampSink& sink, char32_t decimalSeparator,
                   const TProfileTexts& profile) {
    const std::optional<TNumericTexts> texts = TrimNumericTexts(params);
    if (!texts)
        return false;
    const TRampShape ramp = ReadShape(*texts, profile, decimalSeparator);
    sink.BeginTable(ramp);
    WithCurve(ramp, [&]<typename TCurve>() {
        TPlateauLoop<TCurve> loop(ramp, texts->MicrostepCount, TrimBlanks(params.MacroName), sink);
        for (std::int32_t done = 0; done < ramp.PlateauCount;) {
            const std::int32_t count =
                std::min(TPlateauLoop<TCurve>::kBlock, ramp.PlateauCount - done);
            loop.Run(done + 1, count);
            done += count;
        }
    });
    return true;
}

} // namespace ramp
