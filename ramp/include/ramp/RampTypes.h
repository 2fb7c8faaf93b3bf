#pragma once

#include <cstdint>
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
};

// Receives one calculation's result: BeginTable once, then AddPlateau for i = 1..N.
class TRampSink {
public:
    virtual ~TRampSink() = default;
    virtual void BeginTable(std::int32_t plateauCount) = 0;
    virtual void AddPlateau(const TPlateau& plateau, std::string_view line) = 0;
};

// A conversion or arithmetic fault; what() is the text the user is shown.
class ERampError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ramp
