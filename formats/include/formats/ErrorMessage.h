#pragma once

#include <string>
#include <string_view>

namespace formats {

// What the user is told when one of the seven numeric texts is blank.
inline constexpr std::string_view kIncompleteMessage = "请填写完整的计算参数！";

// The text an error box shows for a message: a full stop is appended unless the message is
// empty or the first byte of its last character is 0x2E or below (a space, or one of
// ! " # $ % & ' ( ) * + , - .).
std::string WithClosingFullStop(std::string_view message);

} // namespace formats
