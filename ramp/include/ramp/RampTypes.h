#pragma once

#include "ramp/RampProfile.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ramp {

// The eight entry texts exactly as typed (UTF-8, untrimmed).
struct TRampParams {
    std::string HoldingTorque;    // mNm
    std::string DetentTorque;     // mNm
    std::string StepAngle;        // degrees
    std::string RunningFrequency; // Hz
    std::string TimeConstant;     // seconds
    std::string PlateauCount;
    std::string MicrostepCount;
    std::string MacroName;
};

struct TPlateau {
    std::int32_t Index; // from 1
    std::int32_t Speed; // microsteps per second
    std::int32_t Steps; // microsteps run at that speed during one slice
    // The speed or the step count kept only the low 32 bits of its value.
    bool Wrapped = false;
};

// The quantities of one ramp as the calculation computed them (each rounded to double where the
// calculation stores it), for plots, summaries and exports that must not compute them again.
struct TRampShape {
    double Theta;            // θ = A π / 180, the full-step angle in radians
    double LimitFrequency;   // X = D H / θ, Hz
    double TimeConstant;     // T, seconds
    double RunningFrequency; // F, Hz
    double RampTime;         // Ta = T ln(X / (X - F)), seconds
    double SliceTime;        // Δt = Ta / N, seconds
    std::int32_t PlateauCount;
    // M, when its text reads as an integer; otherwise the first plateau faults on it.
    std::optional<std::int32_t> Microsteps;
    TProfile Profile = TProfile::Exponential;
    double StartSpeed = 0; // S, Hz
    // a, Hz/s: the linear ramp's acceleration, the S-curve's peak; 0 for the exponential.
    double Acceleration = 0;
    bool DefaultAcceleration = false; // a is the model's at F, (X - F) / T
};

// A linear or S-curve plateau that asks more acceleration than the model gives: the step up to
// its unrounded speed v_i from the one before, (v_i - v_(i-1)) / Δt, exceeds the model's
// acceleration (X - v_(i-1)) / T at the speed it leaves (v_0 = S).
struct TAccelerationExcess {
    std::int32_t Plateau; // i
    double Speed;         // v_i, Hz
    // The asked and the model's acceleration, Hz/s; nothing beyond a double's range.
    std::optional<double> Asked;
    std::optional<double> Allowed;
};

// Receives one calculation's result: BeginTable once, then AddPlateau for i = 1..N, and at most
// once, right before the plateau it names, AccelerationExceeded for the first plateau that
// exceeds the model.
class TRampSink {
public:
    virtual ~TRampSink() = default;
    virtual void BeginTable(const TRampShape& ramp) = 0;
    virtual void AddPlateau(const TPlateau& plateau, std::string_view line) = 0;
    virtual void AccelerationExceeded(const TAccelerationExcess&) {}
};

// The figures of a start speed or an acceleration refused before the table.
struct TRefusal {
    double Value; // S, or a
    // For S: F. For a by default, (X - F) / T: X and F. For a given a: neither.
    std::optional<double> LimitFrequency;
    std::optional<double> RunningFrequency;

    friend bool operator==(const TRefusal&, const TRefusal&) = default;
};

// A conversion or arithmetic fault, a value out of its range, or a receiver's refusal: its kind
// and, for a conversion fault, the offending text (trimmed), for a value out of range its
// figures, for a receiver's refusal its reason. what() is its message, as FaultMessage
// (ramp/FaultMessage.h) words it.
class ERampError : public std::runtime_error {
public:
    enum class TKind {
        InvalidOperation,        // 0 / 0, ln of a negative number, a truncation beyond 64 bits
        DivisionByZero,          // x / 0 with x != 0, ln 0
        Overflow,                // beyond the extended range, or the double range on a store
        NotReal,                 // a text that does not read as a real
        NotInteger,              // a text that does not read as an integer
        Refused,                 // the sink would not take the ramp (a window's limits)
        StartSpeedOutOfRange,    // S not at least 0 and below F
        AccelerationNotPositive, // a not above 0
    };

    explicit ERampError(TKind kind, std::string text = {});
    // StartSpeedOutOfRange or AccelerationNotPositive.
    ERampError(TKind kind, const TRefusal& refusal);

    TKind Kind() const noexcept { return kind_; }
    const std::string& Text() const noexcept { return text_; }
    const std::optional<TRefusal>& Refusal() const noexcept { return refusal_; }

private:
    TKind kind_;
    std::string text_;
    std::optional<TRefusal> refusal_;
};

} // namespace ramp
