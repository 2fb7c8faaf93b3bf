/*
 * Calculate takes the inputs as decimal texts, turns them into 64-bit values with Read and passes
 * them through the small arithmetic functions, whose results go through Rounded. A fault is thrown
 * as TModelFault and ends the calculation, while a refused start speed or acceleration returns
 * early; TRamp keeps whatever was reached by then. The functions rely on the exponent range set in
 * MPFR at the time, so they have to run while a TExtendedRange is alive, as Calculate sees to.
 */
#pragma once

// The ramp of every profile as MPFR computes it, for the engine to be held to on each
// arithmetic: each operation of the calculation at 64 bits in the extended range with its
// denormals, rounded to nearest once, its fault told from its operands and result; each store to
// double and each truncation by MPFR too. It follows the calculation's steps literally, + S from
// standstill included, and checks every plateau against the model, catching the faults of the
// check's own operations (a plateau whose check faults is not told).

#include "MpfrExtended.h"
#include "ramp/CalculateRamp.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace profile_model {

using TFault = ramp::ERampError::TKind;

struct TModelFault {
    TFault Kind;
};

// An extended value, held by MPFR at 64 bits.
class TValue {
public:
    // The other constructors delegate here, so the number is initialised before it is set; its
    // precision stays 64 bits for life.
    TValue() {
        mpfr_init2(value_, 64);
        mpfr_set_zero(value_, 1);
    }
    TValue(double value) : TValue() { mpfr_set_d(value_, value, MPFR_RNDN); } // exact
    // Callers write std::int64_t{180} because a plain int would convert equally well to double and
    // the call would be ambiguous. 64 bits hold each such integer exactly.
    TValue(std::int64_t value) : TValue() { mpfr_set_sj(value_, value, MPFR_RNDN); }
    // Each value owns its MPFR storage; a memberwise copy would have it cleared twice.
    TValue(const TValue& other) : TValue() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    TValue& operator=(const TValue& other) {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    ~TValue() { mpfr_clear(value_); }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

// The result of `operation(result)` (an MPFR call returning its ternary value), rounded once to
// the extended format; Overflow beyond it.
template <typename Operation> TValue Rounded(Operation operation) {
    TValue result;
    // The ternary value tells which way the first rounding went, so that rounding again to a
    // denormal's fewer bits gives the same result as one rounding.
    mpfr_subnormalize(result.get(), operation(result.get()), MPFR_RNDN);
    if (mpfr_inf_p(result.get()))
        throw TModelFault{TFault::Overflow};
    return result;
}

inline TValue Add(const TValue& a, const TValue& b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_add(r, a.get(), b.get(), MPFR_RNDN); });
}
inline TValue Sub(const TValue& a, const TValue& b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_sub(r, a.get(), b.get(), MPFR_RNDN); });
}
inline TValue Mul(const TValue& a, const TValue& b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_mul(r, a.get(), b.get(), MPFR_RNDN); });
}
inline TValue Div(const TValue& a, const TValue& b) {
    // Told from the operands, since MPFR's infinity would pass for an overflow in Rounded and its
    // NaN would go unnoticed.
    if (mpfr_zero_p(b.get()))
        throw TModelFault{mpfr_zero_p(a.get()) ? TFault::InvalidOperation : TFault::DivisionByZero};
    return Rounded([&](mpfr_ptr r) { return mpfr_div(r, a.get(), b.get(), MPFR_RNDN); });
}
inline TValue Ln(const TValue& x) {
    // The logarithm of either zero counts as a division by zero; MPFR's minus infinity would
    // otherwise be reported as Overflow.
    if (mpfr_zero_p(x.get()))
        throw TModelFault{TFault::DivisionByZero};
    if (mpfr_sgn(x.get()) < 0)
        throw TModelFault{TFault::InvalidOperation};
    return Rounded([&](mpfr_ptr r) { return mpfr_log(r, x.get(), MPFR_RNDN); });
}
inline TValue Exp(const TValue& x) {
    return Rounded([&](mpfr_ptr r) { return mpfr_exp(r, x.get(), MPFR_RNDN); });
}
inline TValue Neg(const TValue& x) {
    return Rounded([&](mpfr_ptr r) { return mpfr_neg(r, x.get(), MPFR_RNDN); });
}
inline double StoreDouble(const TValue& x) {
    const double stored = mpfr_get_d(x.get(), MPFR_RNDN);
    if (std::isinf(stored))
        throw TModelFault{TFault::Overflow};
    return stored;
}
inline std::int64_t TruncInt64(const TValue& x) {
    if (!mpfr_fits_intmax_p(x.get(), MPFR_RNDZ))
        throw TModelFault{TFault::InvalidOperation};
    return mpfr_get_sj(x.get(), MPFR_RNDZ);
}
inline std::int32_t Low32(std::int64_t value, bool& wrapped) {
    // Keeps the low 32 bits: 2^31 becomes -2^31 and sets wrapped. The flag is never cleared here,
    // so one flag can gather several conversions.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    wrapped = wrapped || low != value;
    return low;
}
// A plain decimal text ("2.5e3"), correctly rounded.
inline TValue Read(const std::string& text) {
    // Reading stops at the first character that does not fit, with no fault: "2x" would read as 2.
    // Hence plain decimal texts are a precondition.
    return Rounded(
        [&](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
}

// The inputs as plain decimal texts and integers, without blanks: the model leaves reading
// texts to the tests of the readers.
struct TInputs {
    std::string Holding, Detent, StepAngle, Frequency, TimeConstant;
    std::int32_t Plateaus = 10, Microsteps = 8;
    ramp::TProfile Profile = ramp::TProfile::Exponential;
    std::optional<std::string> StartSpeed{}, Acceleration{};

    ramp::TRampParams Params() const {
        return {Holding,
                Detent,
                StepAngle,
                Frequency,
                TimeConstant,
                std::to_string(Plateaus),
                std::to_string(Microsteps),
                "M"};
    }
    ramp::TProfileTexts Profiles() const { return {Profile, StartSpeed, Acceleration}; }
};

// A refusal sets both Refusal and Fault, an arithmetic fault only Fault. A fault at the fourth
// plateau leaves Shape and the first three plateaus in place.
struct TRamp {
    std::optional<TFault> Fault;
    std::optional<ramp::TRefusal> Refusal;
    // Up to the table: θ, X, T, F, S, a, Ta, Δt, N, as stored.
    std::optional<ramp::TRampShape> Shape;
    std::vector<ramp::TPlateau> Plateaus;
    // The first plateau found to exceed the model; later ones are not recorded.
    std::optional<ramp::TAccelerationExcess> Excess;
};

inline TRamp Calculate(const TInputs& in) {
    using ramp::TProfile;
    const ramp::checked::TExtendedRange range;
    TRamp out;
    try {
        const TValue pi = Rounded([](mpfr_ptr r) { return mpfr_const_pi(r, MPFR_RNDN); });
        // Degrees to radians, dividing first: 1.8 / 180 * π is about 0.0314. Another order could
        // round differently.
        const double theta = StoreDouble(Mul(Div(Read(in.StepAngle), std::int64_t{180}), pi));
        const TValue q = Div(Read(in.Holding), theta);
        const double x = StoreDouble(Mul(Read(in.Detent), q));
        const double t = StoreDouble(Read(in.TimeConstant));
        const double f = StoreDouble(Read(in.Frequency));
        double s = 0;
        if (in.StartSpeed) {
            s = StoreDouble(Read(*in.StartSpeed));
            // S = 0 passes, S = F is refused.
            if (!(s >= 0 && s < f)) {
                out.Refusal = ramp::TRefusal{s, std::nullopt, f};
                out.Fault = TFault::StartSpeedOutOfRange;
                return out;
            }
        }
        double a = 0, rampTime = 0;
        if (in.Profile == TProfile::Exponential) {
            // A statement of its own fixes which logarithm faults first, as C++ leaves the order
            // of arguments open. F = X then faults as a division by zero, F above X as an invalid
            // operation. With S = 0, X = 4000, F = 2000 and T = 0.1 the time is 0.1 ln 2, about
            // 0.069.
            const TValue lnSpan = Ln(Sub(x, s));
            rampTime = StoreDouble(Mul(Sub(lnSpan, Ln(Sub(x, f))), t));
        } else {
            a = in.Acceleration ? StoreDouble(Read(*in.Acceleration))
                                : StoreDouble(Div(Sub(x, f), t));
            if (!(a > 0)) {
                out.Refusal = in.Acceleration ? ramp::TRefusal{a, std::nullopt, std::nullopt}
                                              : ramp::TRefusal{a, x, f};
                out.Fault = TFault::AccelerationNotPositive;
                return out;
            }
            const TValue linear = Div(Sub(f, s), a);
            // The S-curve's steepest slope, 30 p² (1 - p)² at p = 0.5, is 1.875 times the average,
            // so a ramp longer by that factor peaks at a.
            rampTime = StoreDouble(in.Profile == TProfile::Linear ? linear : Mul(linear, 1.875));
        }
        const std::int32_t n = in.Plateaus;
        // N = 0 faults here, before Shape is set.
        const double sliceTime = StoreDouble(Div(rampTime, std::int64_t{n}));
        out.Shape = ramp::TRampShape{
            theta,      x,         t, f,
            rampTime,   sliceTime, n, in.Microsteps,
            in.Profile, s,         a, in.Profile != TProfile::Exponential && !in.Acceleration};

        TValue previous = s;
        for (std::int32_t i = 1; i <= n; ++i) {
            const TValue time = Mul(std::int64_t{i}, sliceTime);
            TValue v;
            switch (in.Profile) {
            case TProfile::Exponential:
                v = Add(Mul(Sub(1.0, Exp(Div(Neg(time), t))), Sub(x, s)), s);
                break;
            case TProfile::Linear:
                v = Add(Mul(a, time), s);
                break;
            case TProfile::SCurve: {
                const TValue p = Div(time, rampTime);
                // Evaluates 6p⁵ - 15p⁴ + 10p³ from the inside out; p = 0.5 gives -12, then 4, then
                // 0.5. The order of the steps decides the last bits.
                TValue w = Sub(Mul(std::int64_t{6}, p), std::int64_t{15});
                w = Add(Mul(w, p), std::int64_t{10});
                w = Mul(Mul(Mul(w, p), p), p);
                v = Add(Mul(Sub(f, s), w), s);
                break;
            }
            }
            bool wrapped = false;
            const std::int32_t base = Low32(TruncInt64(v), wrapped);
            // The speed is truncated before it is multiplied: 1234.9 at 8 microsteps gives 9872,
            // not 9879. The 64-bit product of two 32-bit factors cannot overflow.
            const std::int32_t speed = Low32(std::int64_t{base} * in.Microsteps, wrapped);
            // Uses the speed after any wrapping, not the exact product.
            const std::int32_t steps = Low32(
                TruncInt64(Div(Mul(std::int64_t{speed}, rampTime), std::int64_t{n})), wrapped);
            if (in.Profile != TProfile::Exponential && !out.Excess) {
                // A fault in here leaves Excess unset and the table going on, so a later plateau
                // can still set it.
                try {
                    const TValue asked = Div(Sub(v, previous), sliceTime);
                    const TValue allowed = Div(Sub(x, previous), t);
                    if (mpfr_greater_p(asked.get(), allowed.get())) {
                        // A figure beyond double is left out instead of raising a fault.
                        const auto figure = [](const TValue& value) -> std::optional<double> {
                            const double stored = mpfr_get_d(value.get(), MPFR_RNDN);
                            if (std::isinf(stored))
                                return std::nullopt;
                            return stored;
                        };
                        out.Excess = ramp::TAccelerationExcess{i, StoreDouble(v), figure(asked),
                                                               figure(allowed)};
                    }
                } catch (const TModelFault&) {
                }
            }
            // The next step is measured from the unrounded speed, not from the truncated one in
            // the table.
            previous = v;
            out.Plateaus.push_back({i, speed, steps, wrapped});
        }
    } catch (const TModelFault& fault) {
        out.Fault = fault.Kind;
    }
    return out;
}

} // namespace profile_model
