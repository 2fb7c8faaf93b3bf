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

// The lines of one macro name in turn, in one buffer that holds "{MACRO" once: a long table
// costs no allocation and no copy of the name per line.
class TSpeedTableLines {
public:
    explicit TSpeedTableLines(std::string_view macroName);

    // The line of a plateau, valid until the next call.
    std::string_view Line(std::int32_t speed, std::int32_t steps);

private:
    std::string buffer_;
    std::size_t headSize_;
};

// Appends the step count as the line writes it: "0x" and at least two upper-case hexadecimal
// digits, a negative count as its 32-bit two's complement.
void AppendStepCount(std::string& out, std::int32_t steps);

// speed / 10 rounded to the nearest integer, ties to even, times 10; never clipped to 32 bits.
std::int64_t RoundSpeedToTens(std::int32_t speed);

} // namespace ramp
