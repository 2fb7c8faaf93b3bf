#pragma once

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
};

// Receives one calculation's result: BeginTable once, then AddPlateau for i = 1..N.
class TRampSink {
public:
    virtual ~TRampSink() = default;
    virtual void BeginTable(const TRampShape& ramp) = 0;
    virtual void AddPlateau(const TPlateau& plateau, std::string_view line) = 0;
};

// A conversion or arithmetic fault; what() is the text the user is shown.
class ERampError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ramp
