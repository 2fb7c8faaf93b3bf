/*
 * Builds the text an ERampError carries and closes messages with a full stop. The constructor
 * passes its kind and text through FaultMessage: arithmetic faults have fixed wording, text that
 * does not read as a number is quoted, and a refusal is its own text unchanged.
 */
#include "ramp/FaultMessage.h"

namespace ramp {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    return quoted.append(1, '\'').append(text).append(1, '\'');
}

} // namespace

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
        return std::string(text);
    }
    return std::string(text);
}

// The base is initialised before the members, so the message is built before text is moved from.
ERampError::ERampError(TKind kind, std::string text)
    : std::runtime_error(FaultMessage(kind, text)), kind_(kind), text_(std::move(text)) {}

std::string WithClosingFullStop(std::string_view message) {
    std::string text(message);
    std::size_t last = message.size();
    while (last > 0 && (static_cast<unsigned char>(message[last - 1]) & 0xC0) == 0x80)
        --last; // UTF-8 continuation bytes: step back to the character's first byte
    // Bytes above '.' get the stop: letters, digits, '?', and multi-byte characters by their first
    // byte. '!' and ')' lie below it, and an empty message stays empty.
    if (last > 0 && static_cast<unsigned char>(message[last - 1]) > 0x2E)
        text += '.';
    return text;
}

} // namespace ramp
