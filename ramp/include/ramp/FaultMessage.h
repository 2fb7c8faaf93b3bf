#pragma once

#include "ramp/RampTypes.h"

#include <string>
#include <string_view>

namespace ramp {

// What the user is told when one of the seven numeric texts is blank.
inline constexpr std::string_view kIncompleteMessage = "请填写完整的计算参数！";

// The message of a fault: fixed for the arithmetic faults, the offending text quoted for a
// conversion fault, the receiver's own words for a refusal.
std::string FaultMessage(ERampError::TKind kind, std::string_view text);
// Whose figures a refusal names: a ramp's own (S, a, T), or those of the braking ramp that
// mirrors it (S2, a2, T2), which the user gives apart.
enum class TRefusedRamp { Ramp, Braking };
// The message of a start speed or an acceleration out of its range, with its figures written
// the same on every build (the fewest digits that read back as each).
std::string FaultMessage(ERampError::TKind kind, const TRefusal& refusal,
                         TRefusedRamp ramp = TRefusedRamp::Ramp);

// A message as every front end shows it, in a box, a document or on standard error: a full
// stop is appended unless the message is empty or the first byte of its last character is
// 0x2E or below (a space, or one of ! " # $ % & ' ( ) * + , - .).
std::string WithClosingFullStop(std::string_view message);

// The fault's message as shown.
inline std::string ShownMessage(const ERampError& fault) {
    return WithClosingFullStop(fault.what());
}

} // namespace ramp
