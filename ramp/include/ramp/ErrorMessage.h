#pragma once

#include <string>
#include <string_view>

namespace ramp {

// The text an error box shows for a message: a full stop is appended unless the message is
// empty or the first byte of its last character is 0x2E or below (a space, or one of
// ! " # $ % & ' ( ) * + , - .).
std::string WithClosingFullStop(std::string_view message);

} // namespace ramp
