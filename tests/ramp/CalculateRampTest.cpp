/*
 * Runs the ramp calculation on entries given as text and checks the speeds, step counts, table
 * lines and faults that come out. Most tests start from WorkedExample, change an entry or two, and
 * let CalculateRamp write into a RecordingSink, whose begun, shape and rows then show how far the
 * calculation got. The calculation forms the limit frequency X, the ramp time and the slice time
 * first, begins the table, and then delivers plateaus one by one, so a fault leaves the earlier
 * deliveries in the sink. The last tests hold TPreparedRamp, LimitFrequency and ReadRealText to
 * the same numbers and reading rules.
 */
#include "ramp/CalculateRamp.h"

#include "MpfrExtended.h"
#include "RecordingSink.h"
#include "ramp/SpeedTableLine.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using ramp::CalculateRamp;
using ramp::TRampParams;

// Holding 50, detent 2, step angle 1.8, 2500 Hz, time constant 0.1, 10 plateaus, 8 microsteps.
TRampParams WorkedExample() {
    // The entries are texts, so a test can put any spelling in their place, even one that does not
    // read as a number. The last one is the macro name that opens each table line.
    return {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
}

// GoogleTest builds a new fixture object for each test, so sink starts out empty. Tests that
// calculate several times in a loop declare a sink of their own for each pass, or rows of one case
// would mix with those of the next.
class CalculateRampTest : public ::testing::Test {
protected:
    RecordingSink sink;
};

// Compares a recorded ramp with the expected numbers. The two vectors must be equally long, since
// both are read at the same index. The expected line is built by FormatSpeedTableLine from the
// expected numbers, so this shows that line and plateau agree; the literal lines in the worked
// example pin the format itself.
void ExpectRamp(const RecordingSink& sink, const std::vector<std::int32_t>& speeds,
                const std::vector<std::int32_t>& steps, std::string_view macro) {
    // The size checks are assertions because the loop indexes the rows; a failed one leaves this
    // helper but not the test that called it.
    ASSERT_EQ(sink.begun, static_cast<std::int32_t>(speeds.size()));
    ASSERT_EQ(sink.rows.size(), speeds.size());
    for (std::size_t i = 0; i < speeds.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(sink.rows[i].plateau.Speed, speeds[i]);
        EXPECT_EQ(sink.rows[i].plateau.Steps, steps[i]);
        EXPECT_EQ(sink.rows[i].line, ramp::FormatSpeedTableLine(macro, speeds[i], steps[i]));
    }
}

// Plateau 1 by hand: the frequency X·(1 − e^(−t/T)) at t = 0.01539 is 454.04, cut to 454, and
// times 8 microsteps gives 3632. Steps are speed times slice time, 3632 × 0.01539 = 55.9, cut to
// 55. The line rounds the speed to tens, so 9416 shows as 9420, and gives the steps in hexadecimal
// with at least two digits.
TEST_F(CalculateRampTest, WorkedExampleGivesEveryPlateauAndLine) {
    ASSERT_TRUE(CalculateRamp(WorkedExample(), sink));
    const struct {
        std::int32_t speed, steps;
        const char* line;
    } expected[] = {
        {3632, 55, "{M(3630), 0x37},"},     {6744, 103, "{M(6740), 0x67},"},
        {9416, 144, "{M(9420), 0x90},"},    {11704, 180, "{M(11700), 0xB4},"},
        {13664, 210, "{M(13660), 0xD2},"},  {15344, 236, "{M(15340), 0xEC},"},
        {16792, 258, "{M(16790), 0x102},"}, {18024, 277, "{M(18020), 0x115},"},
        {19088, 293, "{M(19090), 0x125},"}, {20000, 307, "{M(20000), 0x133},"},
    };
    ASSERT_EQ(sink.begun, 10);
    ASSERT_EQ(sink.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < sink.rows.size(); ++i) {
        EXPECT_EQ(sink.rows[i].plateau.Speed, expected[i].speed) << i + 1;
        EXPECT_EQ(sink.rows[i].plateau.Steps, expected[i].steps) << i + 1;
        EXPECT_EQ(sink.rows[i].line, expected[i].line);
    }
}

// X is 2 × 50 / Theta = 3183.1. The ramp time is T·(ln X − ln(X − F)) = 0.1 × ln(3183.1 / 683.1) =
// 0.1539, and the slice time is a tenth of that for ten plateaus. The comparisons are exact, so a
// change in the order of operations or in where a value is rounded to double can fail here.
TEST_F(CalculateRampTest, SinkReceivesTheRampsQuantitiesAsComputed) {
    ASSERT_TRUE(CalculateRamp(WorkedExample(), sink));
    ASSERT_TRUE(sink.shape.has_value());
    EXPECT_EQ(sink.shape->Theta, 0.031415926535897934); // 1.8° in radians, stored as double
    EXPECT_EQ(sink.shape->LimitFrequency, 3183.0988618379065);
    EXPECT_EQ(sink.shape->TimeConstant, 0.1);
    EXPECT_EQ(sink.shape->RunningFrequency, 2500.0);
    EXPECT_EQ(sink.shape->RampTime, 0.15389708905623675);
    EXPECT_EQ(sink.shape->SliceTime, 0.015389708905623675);
    EXPECT_EQ(sink.shape->PlateauCount, 10);
    EXPECT_EQ(sink.shape->Microsteps, 8);
}

TEST_F(CalculateRampTest, MicrostepsAreKnownOnlyWhenTheirTextReads) {
    const struct {
        const char* microsteps;
        const char* plateaus;
        std::optional<std::int32_t> known;
    } cases[] = {
        {" $10 ", "10", 16},
        {"8.0", "10", std::nullopt}, // faults at the first plateau
        {"x", "-1", std::nullopt},   // never converted: no plateau
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.microsteps);
        RecordingSink caseSink;
        auto params = WorkedExample();
        params.MicrostepCount = c.microsteps;
        params.PlateauCount = c.plateaus;
        // The fault of the "8.0" case is swallowed on purpose: the shape reaches the sink before
        // the first plateau is computed, so it can be checked whether or not the calculation
        // finished.
        try {
            CalculateRamp(params, caseSink);
        } catch (const ramp::ERampError&) {
        }
        ASSERT_TRUE(caseSink.shape.has_value());
        EXPECT_EQ(caseSink.shape->Microsteps, c.known);
    }
}

// The separator is passed as an argument and defaults to '.', so the same texts that give the full
// ramp with their own separator must fault when it is left out.
TEST_F(CalculateRampTest, DecimalSeparatorIsAnInputOfTheCalculation) {
    const struct {
        char32_t separator;
        const char* stepAngle;
        const char* timeConstant;
    } cases[] = {
        {U'.', "1.8", "0.1"},
        {U',', "1,8", "0,1"},
        {U'\u066B', "1\u066B8", "0\u066B1"}, // Arabic decimal separator, two bytes in UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stepAngle);
        RecordingSink caseSink;
        auto params = WorkedExample();
        params.StepAngle = c.stepAngle;
        params.TimeConstant = c.timeConstant;
        ASSERT_TRUE(CalculateRamp(params, caseSink, c.separator));
        EXPECT_EQ(caseSink.rows.back().line, "{M(20000), 0x133},");
        if (c.separator != U'.') {
            RecordingSink pointSink;
            EXPECT_THROW(CalculateRamp(params, pointSink), ramp::ERampError) << "read with '.'";
        }
    }
}

// The frequency is cut to a whole number before it is multiplied by the microsteps, which makes
// each speed a multiple of 5: 454 × 5 = 2270. Steps follow from that speed, 2270 × 0.01539 = 34.9,
// cut to 34.
TEST_F(CalculateRampTest, FiveMicrosteps) {
    auto params = WorkedExample();
    params.MicrostepCount = "5";
    ASSERT_TRUE(CalculateRamp(params, sink));
    ExpectRamp(sink, {2270, 4215, 5885, 7315, 8540, 9590, 10495, 11265, 11930, 12500},
               {34, 64, 90, 112, 131, 147, 161, 173, 183, 192}, "M");
}

TEST_F(CalculateRampTest, SlowRampEndsAtTheRunningFrequency) {
    // The last plateau's v lies within an ulp of F = 1000, so the last bit of a logarithm
    // decides whether it truncates to 1000 or 999. The logarithms are correctly rounded, so it
    // is 1000 on every machine (glibc's x87 logl is an ulp off here on some processors).
    ASSERT_TRUE(CalculateRamp({"500", "25", "1.8", "1000", "100", "10", "8", "QZM"}, sink));
    // X is about 397887 here, so F = 1000 covers a short and nearly straight piece of the
    // exponential and the speeds rise by an even 800. The ramp time is about 0.2516, so the last
    // step count is 8000 × 0.02516 = 201.3, cut to 201.
    ExpectRamp(sink, {800, 1600, 2400, 3200, 4000, 4800, 5600, 6400, 7200, 8000},
               {20, 40, 60, 80, 100, 120, 140, 161, 181, 201}, "QZM");
}

TEST_F(CalculateRampTest, LogarithmsLessThanHalfAnUlpApartGiveTheSameRampEverywhere) {
    // X - F lies 2048 below X on the 64-bit grid, and the exact ln X and ln(X - F) lie
    // 0.04 ulp apart, both nearest to one value of the grid: correctly rounded they are equal,
    // so Ta = 0 and every plateau stands still. An x87 logl that returned them an ulp apart on
    // one processor made a ramp of 38512 to 410816 microsteps per second there.
    for (const char* plateaus : {"10", "+0X3", "0X00000000000A"}) {
        // The plateau texts read as 10, 3 and 10: a sign, an upper-case 0X prefix and leading
        // zeros are accepted. They change the number of rows but not X.
        SCOPED_TRACE(plateaus);
        RecordingSink caseSink;
        ASSERT_TRUE(
            CalculateRamp({"50", "9.3e18", "1.8", "2500", "0.1", plateaus, "8", "M"}, caseSink));
        // A ramp time of 0 is no fault in itself. The time constant is still 0.1, so t / T is 0 /
        // 0.1 = 0, unlike the 0 / 0 that a zero time constant leads to.
        EXPECT_EQ(caseSink.shape->RampTime, 0.0);
        ASSERT_EQ(caseSink.rows.size(), static_cast<std::size_t>(*caseSink.begun));
        for (const auto& row : caseSink.rows)
            EXPECT_EQ(row.line, "{M(0), 0x00},") << row.plateau.Index;
        // Kept for the comparison with MPFR below, which needs the X that the calculation
        // reported; it is the same in all three passes.
        sink.shape = caseSink.shape;
    }

    // The claim, from MPFR alone: X as the calculation forms it (no value here comes near the
    // denormals, so MPFR at 64 bits rounds every operation as the arithmetic does), X - F, and
    // both logarithms at 64 bits and exactly.
    MPFR_DECL_INIT(theta, 64);
    MPFR_DECL_INIT(pi, 64);
    MPFR_DECL_INIT(x, 64);
    mpfr_set_str(theta, "1.8", 10, MPFR_RNDN);
    mpfr_div_ui(theta, theta, 180, MPFR_RNDN);
    mpfr_const_pi(pi, MPFR_RNDN);
    mpfr_mul(theta, theta, pi, MPFR_RNDN);
    mpfr_set_d(theta, mpfr_get_d(theta, MPFR_RNDN), MPFR_RNDN); // stored as double
    mpfr_ui_div(x, 50, theta, MPFR_RNDN);
    MPFR_DECL_INIT(detent, 64);
    mpfr_set_str(detent, "9.3e18", 10, MPFR_RNDN);
    mpfr_mul(x, detent, x, MPFR_RNDN);
    mpfr_set_d(x, mpfr_get_d(x, MPFR_RNDN), MPFR_RNDN);
    // Ties the MPFR steps to the calculation: unless both arrive at the same X, the claims that
    // follow would be about some other number.
    EXPECT_EQ(mpfr_get_d(x, MPFR_RNDN), sink.shape->LimitFrequency);

    MPFR_DECL_INIT(difference, 64);
    mpfr_sub_ui(difference, x, 2500, MPFR_RNDN);
    MPFR_DECL_INIT(apart, 64);
    mpfr_sub(apart, x, difference, MPFR_RNDN);
    // X is about 1.48e22, between 2^73 and 2^74, where neighbouring 64-bit values lie 1024 apart.
    // 2500 is 2.44 of those gaps, so the subtraction rounds to two of them, 2048.
    EXPECT_EQ(mpfr_get_d(apart, MPFR_RNDN), 2048.0);

    MPFR_DECL_INIT(lnX, 64);
    MPFR_DECL_INIT(lnDifference, 64);
    mpfr_log(lnX, x, MPFR_RNDN);
    mpfr_log(lnDifference, difference, MPFR_RNDN);
    EXPECT_TRUE(mpfr_equal_p(lnX, lnDifference));
    // The logarithms at 64 bits are equal, so their true distance shows only at a higher
    // precision. The arguments stay the 64-bit x and difference; just the results are wider.
    MPFR_DECL_INIT(exactX, 256);
    MPFR_DECL_INIT(exactDifference, 256);
    mpfr_log(exactX, x, MPFR_RNDN);
    mpfr_log(exactDifference, difference, MPFR_RNDN);
    mpfr_sub(exactX, exactX, exactDifference, MPFR_RNDN);
    // With exponent e, a 64-bit value has an ulp of 2^(e − 64), so multiplying by 2^(64 − e) turns
    // the distance into ulps. Here ln X is about 51, e is 6, and 1.38e-19 × 2^58 is about 0.04.
    mpfr_mul_2si(exactX, exactX, 64 - mpfr_get_exp(lnX), MPFR_RNDN); // in ulps of ln X
    EXPECT_NEAR(mpfr_get_d(exactX, MPFR_RNDN), 0.04, 0.005);
}

TEST_F(CalculateRampTest, TextsAreTrimmedAndReadInEveryAcceptedForm) {
    // Tabs, line breaks and spaces around an entry are dropped, "$A" is hexadecimal for 10, and
    // ".1" needs no digit before the point. The entries thus mean the worked example, and its
    // first and last lines must come out.
    ASSERT_TRUE(
        CalculateRamp({" 50\t", "\n2", "1.8 ", " 2.5e3", "\r.1", "$A", " 8 ", "  M  "}, sink));
    ASSERT_EQ(sink.rows.size(), 10u);
    EXPECT_EQ(sink.rows.front().line, "{M(3630), 0x37},");
    EXPECT_EQ(sink.rows.back().line, "{M(20000), 0x133},");
}

TEST_F(CalculateRampTest, SpecialButValidInputs) {
    struct Case {
        const char* name;
        void (*change)(TRampParams&);
        std::vector<std::int32_t> speeds, steps;
    };
    // A negative time constant makes the ramp and slice times negative too. Their quotient with T
    // keeps its sign, so the speeds equal those of the worked example, and just the steps, speed
    // times slice time, turn negative. They are cut towards zero: −55.9 gives −55.
    const Case cases[] = {
        {"one plateau runs at F", [](TRampParams& p) { p.PlateauCount = "1"; }, {20000}, {3077}},
        {"F = 0 stands still",
         [](TRampParams& p) {
             // With F = 0 both logarithms are of X, so the ramp time is 0 and all plateaus sit at
             // speed 0 without a fault.
             p.RunningFrequency = "0";
             p.PlateauCount = "3";
         },
         {0, 0, 0},
         {0, 0, 0}},
        {"negative time constant negates the steps",
         [](TRampParams& p) { p.TimeConstant = "-0.1"; },
         {3632, 6744, 9416, 11704, 13664, 15344, 16792, 18024, 19088, 20000},
         {-55, -103, -144, -180, -210, -236, -258, -277, -293, -307}},
        {"negative F gives negative speeds and positive steps",
         [](TRampParams& p) {
             // X − F is 5683.1, more than X, so the ramp time is negative. A negative speed times
             // a negative slice time gives positive steps: −8560 × −0.02898 = 248.1, cut to 248.
             p.RunningFrequency = "-2500";
             p.PlateauCount = "2";
         },
         {-8560, -20000},
         {248, 579}},
        {"speed keeps the low 32 bits of base x M",
         [](TRampParams& p) { p.MicrostepCount = "1000000"; },
         {454000000, 843000000, 1177000000, 1463000000, 1708000000, 1918000000, 2099000000,
          -2041967296, -1908967296, -1794967296},
         {6986927, 12973524, 18113687, 22515144, 26285622, 29517461, 32302998, -31425282, -29378450,
          -27624024}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink caseSink;
        auto params = WorkedExample();
        c.change(params);
        ASSERT_TRUE(CalculateRamp(params, caseSink));
        ExpectRamp(caseSink, c.speeds, c.steps, "M");
    }
}

// Plateau 8 has the frequency 2253, and 2253 × 1000000 = 2253000000 exceeds 2147483647, so its low
// 32 bits read as −2041967296. The step count is formed from that wrapped speed, which is why it
// turns negative as well.
TEST_F(CalculateRampTest, PlateausSayWhenTheyKeptOnlyTheLow32Bits) {
    auto params = WorkedExample();
    params.MicrostepCount = "1000000"; // base × M passes 2^31 from plateau 8 on
    ASSERT_TRUE(CalculateRamp(params, sink));
    for (const auto& row : sink.rows)
        EXPECT_EQ(row.plateau.Wrapped, row.plateau.Index >= 8) << row.plateau.Index;

    RecordingSink stepsSink; // plateau 1's step count lies far beyond 32 bits
    params = WorkedExample();
    // The slice time becomes about 1.54e15. Plateau 1 needs 3632 × 1.54e15 = 5.6e18 steps, which
    // fits 64 bits and is cut to the low 32; plateau 2 needs 6744 × 1.54e15 = 1.04e19, which does
    // not fit and faults.
    params.TimeConstant = "1e16";
    EXPECT_THROW(CalculateRamp(params, stepsSink), ramp::ERampError);
    ASSERT_EQ(stepsSink.rows.size(), 1u);
    EXPECT_TRUE(stepsSink.rows[0].plateau.Wrapped);
}

TEST_F(CalculateRampTest, EmptyMacroNameStillGivesLines) {
    auto params = WorkedExample();
    // The macro name is trimmed to nothing but is not a numeric entry, so it does not make
    // CalculateRamp return false as a blank number would.
    params.MacroName = " \t";
    ASSERT_TRUE(CalculateRamp(params, sink));
    EXPECT_EQ(sink.rows.front().line, "{(3630), 0x37},");
}

TEST_F(CalculateRampTest, NegativePlateauCountBeginsAnEmptyTableWithoutReadingMicrosteps) {
    auto params = WorkedExample();
    params.PlateauCount = "-5";
    params.MicrostepCount = "not a number";
    ASSERT_TRUE(CalculateRamp(params, sink));
    // The negative count reaches the sink unchanged, and the call still returns true. The
    // microstep text is converted when a plateau needs it, so with no plateau the bad text goes
    // unnoticed.
    EXPECT_EQ(sink.begun, -5);
    EXPECT_TRUE(sink.rows.empty());
}

TEST_F(CalculateRampTest, BlankNumericEntryReturnsFalseBeforeAnyConversion) {
    std::string TRampParams::*const numeric[] = {
        &TRampParams::HoldingTorque,    &TRampParams::DetentTorque, &TRampParams::StepAngle,
        &TRampParams::RunningFrequency, &TRampParams::TimeConstant, &TRampParams::PlateauCount,
        &TRampParams::MicrostepCount,
    };
    for (auto field : numeric) {
        for (const char* blank : {"", " ", "\t\r\n"}) {
            RecordingSink blankSink;
            auto params = WorkedExample();
            params.StepAngle = "not a number"; // converted first, yet never reached
            // Must come after the StepAngle assignment: when field is StepAngle itself, the blank
            // has to replace the unreadable text, or that pass would test a conversion fault
            // instead.
            params.*field = blank;
            EXPECT_FALSE(CalculateRamp(params, blankSink));
            EXPECT_FALSE(blankSink.begun.has_value());
        }
    }
}

// One faulty input and where it must stop. The change is a plain function pointer, so the lambdas
// in the list cannot capture anything.
struct FaultCase {
    const char* name;
    void (*change)(TRampParams&);
    const char* message;
    // False for faults met while reading entries or forming X, the ramp time and the slice time;
    // true for those met while computing a plateau, when the sink has already been told the count.
    bool afterBeginTable;
    std::size_t plateausDelivered = 0;
};

// The kind each message belongs to, told from its words alone.
ramp::ERampError::TKind KindOfMessage(std::string_view message) {
    using TKind = ramp::ERampError::TKind;
    // Text faults quote the entry at the front, so just their ending is fixed; the arithmetic
    // messages are compared whole.
    if (message.ends_with("is not a valid floating point value"))
        return TKind::NotReal;
    if (message.ends_with("is not a valid integer value"))
        return TKind::NotInteger;
    if (message == "Floating point division by zero")
        return TKind::DivisionByZero;
    if (message == "Floating point overflow")
        return TKind::Overflow;
    // Any other wording lands here too. The caller compares the message with the expected one as
    // well, so an unknown text still fails the test.
    return TKind::InvalidOperation;
}

// Combines the fixture, for its sink, with the parameter interface, for GetParam.
class CalculateRampFaults : public CalculateRampTest,
                            public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CalculateRampFaults, RaisesTheFirstFaultAtItsStep) {
    auto params = WorkedExample();
    GetParam().change(params);
    try {
        CalculateRamp(params, sink);
        // FAIL returns from the test body, so the checks after the catch run just when a fault was
        // raised.
        FAIL() << "no fault";
    } catch (const ramp::ERampError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
        EXPECT_EQ(e.Kind(), KindOfMessage(e.what()));
    }
    EXPECT_EQ(sink.begun.has_value(), GetParam().afterBeginTable);
    EXPECT_EQ(sink.rows.size(), GetParam().plateausDelivered);
}

// Expected for 0 / 0, for the logarithm of a negative number and for a step count that does not
// fit 64 bits. The logarithm of 0 counts as a division by zero instead.
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kDivByZero = "Floating point division by zero";
constexpr const char* kOverflow = "Floating point overflow";

// Several cases spoil two entries at once to pin which fault comes first: the step angle is read
// before the holding torque, and the time constant and frequency are read before a logarithm is
// taken. Reordering the calculation would change the message reported.
INSTANTIATE_TEST_SUITE_P(
    , CalculateRampFaults,
    ::testing::Values(
        FaultCase{"step angle 0", [](TRampParams& p) { p.StepAngle = "0"; }, kDivByZero, false},
        FaultCase{"step angle and holding torque 0",
                  [](TRampParams& p) {
                      // 50 / 0 is a division by zero, but with the holding torque also 0 the
                      // quotient is 0 / 0, an invalid operation.
                      p.StepAngle = "0";
                      p.HoldingTorque = "0";
                  },
                  kInvalid, false},
        FaultCase{"step angle too large for a double",
                  [](TRampParams& p) { p.StepAngle = "1e400"; }, kOverflow, false},
        FaultCase{"holding torque 0", [](TRampParams& p) { p.HoldingTorque = "0"; }, kDivByZero,
                  false},
        FaultCase{"detent torque 0", [](TRampParams& p) { p.DetentTorque = "0"; }, kDivByZero,
                  false},
        FaultCase{"limit frequency beyond a double",
                  [](TRampParams& p) {
                      // Both values read within the extended range, and so does X at about 3e4401.
                      // The overflow comes when X is stored as a double.
                      p.DetentTorque = "1e4000";
                      p.HoldingTorque = "1e400";
                  },
                  kOverflow, false},
        FaultCase{"F equal to X", [](TRampParams& p) { p.RunningFrequency = "3183.0988618379065"; },
                  kDivByZero, false},
        FaultCase{"F above X", [](TRampParams& p) { p.RunningFrequency = "4000"; }, kInvalid,
                  false},
        FaultCase{"negative X", [](TRampParams& p) { p.DetentTorque = "-2"; }, kInvalid, false},
        FaultCase{"time constant beyond a double", [](TRampParams& p) { p.TimeConstant = "1e400"; },
                  kOverflow, false},
        FaultCase{"time constant text before the logarithm",
                  [](TRampParams& p) {
                      // 1e5000 lies beyond the extended range, so the text itself is refused,
                      // whereas 1e400 reads and overflows later at the store. The detent torque of
                      // 0 would fault in ln X, had that been reached.
                      p.TimeConstant = "1e5000";
                      p.DetentTorque = "0";
                  },
                  "'1e5000' is not a valid floating point value", false},
        FaultCase{"frequency text before the logarithm",
                  [](TRampParams& p) {
                      p.RunningFrequency = "fast";
                      p.DetentTorque = "0";
                  },
                  "'fast' is not a valid floating point value", false},
        FaultCase{"step angle text named before holding torque text",
                  [](TRampParams& p) {
                      // The message quotes the trimmed text, and its percent signs must come
                      // through as they stand rather than act as a format.
                      p.StepAngle = " %s%n ";
                      p.HoldingTorque = "b";
                  },
                  "'%s%n' is not a valid floating point value", false},
        FaultCase{"plateau count text", [](TRampParams& p) { p.PlateauCount = "10.0"; },
                  "'10.0' is not a valid integer value", false},
        FaultCase{"zero plateaus", [](TRampParams& p) { p.PlateauCount = "0"; }, kDivByZero, false},
        FaultCase{"zero plateaus of a zero ramp time",
                  [](TRampParams& p) {
                      // F = 0 makes the ramp time 0, so dividing it by the count is 0 / 0 and not
                      // a nonzero value over 0.
                      p.PlateauCount = "0";
                      p.RunningFrequency = "0";
                  },
                  kInvalid, false},
        FaultCase{"time constant 0", [](TRampParams& p) { p.TimeConstant = "0"; }, kInvalid, true},
        FaultCase{"time constant reading as 0", [](TRampParams& p) { p.TimeConstant = "1e-400"; },
                  kInvalid, true},
        FaultCase{"first step count beyond 64 bits",
                  [](TRampParams& p) { p.TimeConstant = "1e300"; }, kInvalid, true},
        FaultCase{"second step count beyond 64 bits",
                  [](TRampParams& p) { p.TimeConstant = "1e16"; }, kInvalid, true, 1},
        FaultCase{"microstep text", [](TRampParams& p) { p.MicrostepCount = "8.0"; },
                  "'8.0' is not a valid integer value", true}),
    [](const auto& info) {
        // GoogleTest accepts just letters, digits and underscores in these names and wants them
        // unique, so two cases must not differ in punctuation alone.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(CalculateRampTest, FaultOfTheSinkEndsTheCalculationAndKeepsWhatWasDelivered) {
    // Refuses the third plateau before recording it, so rows ends with the two already accepted.
    // The fault has to pass through CalculateRamp to the caller.
    struct FullAfterTwo : RecordingSink {
        void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
            if (rows.size() == 2)
                throw ramp::ERampError(ramp::ERampError::TKind::Refused,
                                       "RichEdit line insertion error");
            RecordingSink::AddPlateau(plateau, line);
        }
    } full;
    EXPECT_THROW(CalculateRamp(WorkedExample(), full), ramp::ERampError);
    EXPECT_EQ(full.rows.size(), 2u);
}

TEST_F(CalculateRampTest, FaultLeavesNothingBehindForTheNextCalculation) {
    auto params = WorkedExample();
    params.TimeConstant = "1e400";
    EXPECT_THROW(CalculateRamp(params, sink), ramp::ERampError);
    RecordingSink next;
    ASSERT_TRUE(CalculateRamp(WorkedExample(), next));
    EXPECT_EQ(next.rows.back().line, "{M(20000), 0x133},");
}

} // namespace

namespace {

// Runs the full calculation first, then asks a TPreparedRamp for the same plateaus one at a time
// and compares the two. Both must agree on where the ramp stops as well as on the numbers.
TEST(PreparedRamp, GivesEachPlateauOnItsOwnAsTheCalculationDeliversIt) {
    const struct {
        const char* timeConstant;
        const char* plateaus;
        const char* microsteps;
    } cases[] = {
        {"0.1", "10", "8"},       // the worked example
        {"1e16", "20", "8"},      // wrapped step counts, then a fault at plateau 9
        {"0.1", "10", "1000000"}, // wrapped speeds
        {"0.1", "5000", "1"},     // runs of plateaus that share a speed
        {"1e16", "400", "1"},     // the same with wrapped step counts
        {"0.1", "10", " 8.0 "},   // the microstep text faults at every plateau
        {"-0.1", "5", "$10"},     {"0.1", "-3", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.timeConstant) + " " + c.plateaus + " " + c.microsteps);
        auto params = WorkedExample();
        params.TimeConstant = c.timeConstant;
        params.PlateauCount = c.plateaus;
        params.MicrostepCount = c.microsteps;
        RecordingSink sink;
        std::optional<std::string> fault;
        try {
            CalculateRamp(params, sink);
        } catch (const ramp::ERampError& error) {
            fault = error.what();
        }
        // The entries chosen fault at a plateau if at all, so preparing must succeed even with the
        // unreadable microstep text.
        const std::optional<ramp::TPreparedRamp> prepared = ramp::TPreparedRamp::Prepare(params);
        ASSERT_TRUE(prepared.has_value());
        EXPECT_EQ(prepared->Shape().SliceTime, sink.shape->SliceTime);
        EXPECT_EQ(prepared->MacroName(), "M");
        // From the last plateau down, as a braking table lists them.
        for (std::size_t i = sink.rows.size(); i >= 1; --i) {
            // Asking in descending order shows that a plateau does not depend on the ones before
            // it having been computed.
            const ramp::TPlateau plateau = prepared->Plateau(static_cast<std::int32_t>(i));
            const ramp::TPlateau& delivered = sink.rows[i - 1].plateau;
            EXPECT_EQ(plateau.Index, delivered.Index);
            EXPECT_EQ(plateau.Speed, delivered.Speed) << i;
            EXPECT_EQ(plateau.Steps, delivered.Steps) << i;
            EXPECT_EQ(plateau.Wrapped, delivered.Wrapped) << i;
            EXPECT_EQ(ramp::FormatSpeedTableLine("M", plateau.Speed, plateau.Steps),
                      sink.rows[i - 1].line)
                << i;
        }
        if (fault) {
            // The first plateau the sink did not receive is the one that faulted. With the
            // microstep text " 8.0 " no row was delivered, so this is plateau 1.
            const auto next = static_cast<std::int32_t>(sink.rows.size() + 1);
            try {
                prepared->Plateau(next);
                ADD_FAILURE() << "plateau " << next << " did not fault";
            } catch (const ramp::ERampError& error) {
                EXPECT_EQ(error.what(), *fault);
            }
        }
    }
    // Preparing has two ways to give no ramp: a blank entry returns an empty optional, while a
    // fault in the arithmetic throws.
    auto blank = WorkedExample();
    blank.StepAngle = " ";
    EXPECT_FALSE(ramp::TPreparedRamp::Prepare(blank).has_value());
    auto zero = WorkedExample();
    zero.StepAngle = "0";
    EXPECT_THROW(ramp::TPreparedRamp::Prepare(zero), ramp::ERampError);
}

TEST(LimitFrequency, IsTheCalculationsXWheneverItsTextsRead) {
    auto params = WorkedExample();
    params.RunningFrequency = "4000"; // beyond X: the ramp faults, X still tells why
    EXPECT_EQ(ramp::LimitFrequency(params), 3183.0988618379065);
    params.StepAngle = "0";
    // A step angle of 0 faults inside X itself, and that comes back as an empty optional rather
    // than an exception.
    EXPECT_EQ(ramp::LimitFrequency(params), std::nullopt);
    params = WorkedExample();
    // X does not depend on the plateau count, yet a blank there still gives no value, just as it
    // keeps the calculation from starting.
    params.PlateauCount = " ";
    EXPECT_EQ(ramp::LimitFrequency(params), std::nullopt);
    params = WorkedExample();
    params.StepAngle = "1,8";
    EXPECT_EQ(ramp::LimitFrequency(params, U','), 3183.0988618379065);
}

// Unlike the calculation, ReadRealText reports an unreadable or too large value as an empty
// optional, not by throwing. Too small is no failure: 1e-400 reads as 0.
TEST(ReadRealText, ReadsAsTheEntriesAndStoresAsDoubleOrGivesNothing) {
    const struct {
        const char* text;
        char32_t separator;
        std::optional<double> value;
    } cases[] = {
        {" 1e6 ", U'.', 1e6},
        {"0,1", U',', 0.1},
        {"-2.5e-3", U'.', -2.5e-3},
        {"1e-400", U'.', 0.0}, // too small for a double, as a store makes it
        {"1 MHz", U'.', std::nullopt},
        {"", U'.', std::nullopt},
        {"1e5000", U'.', std::nullopt}, // beyond the extended range: no real text
        {"1e400", U'.', std::nullopt},  // within it, but beyond a double's
        // About the largest double: a store rounds to it below 2^1024 - 2^970
        // (1.797693134862315807e308) and to infinity from there.
        {"1.7976931348623157e308", U'.', std::numeric_limits<double>::max()},
        {"1.7976931348623158e308", U'.', std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", U'.', std::nullopt},
        {"-1.7976931348623159e308", U'.', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ramp::ReadRealText(c.text, c.separator), c.value) << c.text;
}

} // namespace
