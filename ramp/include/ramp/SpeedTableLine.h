#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ramp {

// "{MACRO(<speed rounded to tens, ties to even>), 0x<steps, upper-case hex, two digits at
// least>},": one element of a firmware speed table.
std::string FormatSpeedTableLine(std::string_view macroName, std::int32_t speed,
                                 std::int32_t steps);

// The same, written into `line` so a loop can reuse its buffer.
void FormatSpeedTableLine(std::string& line, std::string_view macroName, std::int32_t speed,
                          std::int32_t steps);

// speed / 10 rounded to the nearest integer, ties to even, times 10; never clipped to 32 bits.
std::int64_t RoundSpeedToTens(std::int32_t speed);

} // namespace ramp
