/*
 * Pins down the text of a speed table line, from the rounding of its speed to the hexadecimal step
 * count. The fixed tables hold FormatSpeedTableLine to literal text; the later tests then hold
 * AppendStepCount and TSpeedTableLines to FormatSpeedTableLine, so a change of format shows first
 * in the literal tables.
 */
#include "ramp/SpeedTableLine.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using ramp::FormatSpeedTableLine;

// A tie goes to the even number of tens: 125 lies between 12 and 13 tens and gives 120, while 135
// gives 140. The result is 64 bits wide because 2147483647 rounds up to 2147483650, which no
// 32-bit integer holds.
TEST(RoundSpeedToTens, RoundsToNearestTenWithTiesToEven) {
    const struct {
        std::int32_t speed;
        std::int64_t rounded;
    } cases[] = {
        {0, 0},
        {5, 0},
        {15, 20},
        {25, 20},
        {125, 120},
        {135, 140},
        {1235, 1240},
        {1245, 1240},
        {1234, 1230},
        {1236, 1240},
        {-125, -120},
        {-135, -140},
        {-1234, -1230},
        {-1236, -1240},
        {-5, 0},
        {-15, -20},
        {3632, 3630},
        {19088, 19090},
        {2147483647, 2147483650LL},
        {-2147483647 - 1, -2147483650LL},
        {2147483645, 2147483640LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ramp::RoundSpeedToTens(c.speed), c.rounded) << c.speed;
}

// Steps take at least two hex digits and grow as needed, so 5 is 0x05 and 256 is 0x100. A negative
// count appears as its 32-bit two's complement. The macro is copied as plain text, so "%s%n" must
// come out unchanged.
TEST(FormatSpeedTableLine, WritesMacroRoundedSpeedAndUpperCaseHexSteps) {
    const struct {
        const char* macro;
        std::int32_t speed, steps;
        const char* line;
    } cases[] = {
        {"QZM7315_MOTOR_SPEED", 8000, 31, "{QZM7315_MOTOR_SPEED(8000), 0x1F},"},
        {"NAME", 0, 0, "{NAME(0), 0x00},"},
        {"", 3632, 55, "{(3630), 0x37},"},
        {"M", 5, 5, "{M(0), 0x05},"},
        {"M", 15, 255, "{M(20), 0xFF},"},
        {"M", 25, 256, "{M(20), 0x100},"},
        {"M", -125, -1, "{M(-120), 0xFFFFFFFF},"},
        {"M", 2147483647, 2147483647, "{M(2147483650), 0x7FFFFFFF},"},
        {"M", -2147483647 - 1, -2147483647 - 1, "{M(-2147483650), 0x80000000},"},
        {"M", 16792, 0xABCDEF, "{M(16790), 0xABCDEF},"},
        {"%s%n", 1, 10, "{%s%n(0), 0x0A},"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSpeedTableLine(c.macro, c.speed, c.steps), c.line);
}

TEST(AppendStepCount, AppendsTheStepCountAsTheLineWritesIt) {
    const struct {
        std::int32_t steps;
        const char* text;
    } cases[] = {
        {0, "0x00"},
        {5, "0x05"},
        {255, "0xFF"},
        {256, "0x100"},
        {-1, "0xFFFFFFFF"},
        {-2147483647 - 1, "0x80000000"},
        {0xABCDEF, "0xABCDEF"},
    };
    for (const auto& c : cases) {
        // Text already in the buffer must survive, as the step count is appended to it.
        std::string out = "{73, ";
        ramp::AppendStepCount(out, c.steps);
        EXPECT_EQ(out, std::string("{73, ") + c.text);
        EXPECT_TRUE(FormatSpeedTableLine("M", 1, c.steps).ends_with(std::string(c.text) + "},"));
    }
}

TEST(FormatSpeedTableLine, ReusedBufferHoldsOnlyTheNewLine) {
    // The old text is longer than the new line, so a tail left behind would show in the
    // comparison.
    std::string line = "left over from a much longer line, which must not survive";
    FormatSpeedTableLine(line, "M", 10, 1);
    EXPECT_EQ(line, "{M(10), 0x01},");
}

TEST(SpeedTableLines, EachLineAsFormatSpeedTableLineWritesIt) {
    // Long lines and short ones in turn, so that each must end where its own text does.
    const std::pair<std::int32_t, std::int32_t> plateaus[] = {
        {2147483647, -1},
        {0, 0},
        {-2147483647 - 1, 0x7FFFFFFF},
        {5, 16},
        {-15, 1},
        {19088, 0xABCDEF},
        {1235, 255},
        {2147483645, 256},
    };
    for (const std::string macro : {"QZM7315_MOTOR_SPEED", "", "%s%n"}) {
        // One object writes all the lines of a macro, so state kept from one line would spoil the
        // next.
        ramp::TSpeedTableLines lines(macro);
        for (const auto& [speed, steps] : plateaus)
            EXPECT_EQ(lines.Line(speed, steps), FormatSpeedTableLine(macro, speed, steps))
                << macro << " " << speed << " " << steps;
    }
}

} // namespace
