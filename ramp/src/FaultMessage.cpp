/*
 * Words a fault's kind, with its text or its figures, as the English message an ERampError
 * carries. Both constructors build that message first and keep the kind and details beside it, so
 * the two come from the same arguments. The sentences composed here have no closing full stop;
 * WithClosingFullStop adds one to a finished message.
 */
#include "ramp/FaultMessage.h"

#include "ShortestText.h"

namespace ramp {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    return quoted.append(1, '\'').append(text).append(1, '\'');
}

} // namespace

// The arithmetic faults ignore the text, and a refusal passes it through unchanged.
std::string FaultMessage(ERampError::TKind kind, std::string_view text) {
    using TKind = ERampError::TKind;
    switch (kind) {
    case TKind::InvalidOperation:
        return "Invalid floating point operation";
    case TKind::DivisionByZero:
        return "Floating point division by zero";
    case TKind::Overflow:
        return "Floating point overflow";
    case TKind::NotReal:
        return Quoted(text).append(" is not a valid floating point value");
    case TKind::NotInteger:
        return Quoted(text).append(" is not a valid integer value");
    case TKind::Refused:
    case TKind::StartSpeedOutOfRange: // worded from their figures, not from a text
    case TKind::AccelerationNotPositive:
        return std::string(text);
    }
    return std::string(text);
}

// Any kind other than StartSpeedOutOfRange is worded as an acceleration. Its formula appears only
// when both frequencies are present, otherwise the value stands alone.
std::string FaultMessage(ERampError::TKind kind, const TRefusal& refusal, TRefusedRamp ramp) {
    const bool braking = ramp == TRefusedRamp::Braking;
    const auto hertz = [](double value) { return ShortestText(value) + " Hz"; };
    if (kind == ERampError::TKind::StartSpeedOutOfRange)
        return (braking ? "Stop speed S2 = " : "Start speed S = ") + hertz(refusal.Value) +
               " must be at least 0 and below the running frequency F = " +
               hertz(refusal.RunningFrequency.value_or(0));
    std::string message = braking ? "Braking acceleration a2 = " : "Acceleration a = ";
    if (refusal.LimitFrequency && refusal.RunningFrequency)
        message += (braking ? "(X - F) / T2 = " : "(X - F) / T = ") + ShortestText(refusal.Value) +
                   " Hz/s (limit frequency X = " + hertz(*refusal.LimitFrequency) +
                   ", running frequency F = " + hertz(*refusal.RunningFrequency) + ")";
    else
        message += ShortestText(refusal.Value) + " Hz/s";
    return message + " must be above 0";
}

// The base is initialized before the members, so the message is built before the text is moved
// from.
ERampError::ERampError(TKind kind, std::string text)
    : std::runtime_error(FaultMessage(kind, text)), kind_(kind), text_(std::move(text)) {}

ERampError::ERampError(TKind kind, const TRefusal& refusal)
    : std::runtime_error(FaultMessage(kind, refusal)), kind_(kind), refusal_(refusal) {}

// Judges the last character by its code: letters, digits and non-ASCII characters get the stop,
// while an empty message or one ending in '.', '!' or ')' (0x2E or below) stays as it is.
std::string WithClosingFullStop(std::string_view message) {
    std::string text(message);
    std::size_t last = message.size();
    while (last > 0 && (static_cast<unsigned char>(message[last - 1]) & 0xC0) == 0x80)
        --last; // UTF-8 continuation bytes: step back to the character's first byte
    if (last > 0 && static_cast<unsigned char>(message[last - 1]) > 0x2E)
        text += '.';
    return text;
}

} // namespace ramp
