/*
 * Tests the checked extended arithmetic: truncation to integers, faults, rounding to a 64-bit
 * significand, stores to double, and exp and ln. The table inputs are largely built with Sub, Mul,
 * Div and PowerOfTwo, so an error in one of those can show up in several tests at once. Range and
 * domain errors arrive as a thrown ramp::ERampError, while underflow quietly gives a denormal or
 * zero. In the rounding tables, Sub with a negative second operand stands for addition.
 */
#include "CheckedExtended.h"

#include "ExtendedValues.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace ramp::checked;
using extended_values::PowerOfTwo;

// The largest finite value, (2^64 - 1) * 2^16320.
Extended Largest() {
    // Both factors are exact and the product still fits 64 bits, so no step passes through
    // 2^16384, which would overflow.
    return Mul(Sub(0x1p64, 1), PowerOfTwo(16320));
}

// A denormal: below the smallest normal value, 2^-16382.
Extended Denormal() {
    // Five doublings above the smallest denormal, 2^-16445, so halving it still leaves a nonzero
    // value.
    return PowerOfTwo(-16440);
}

TEST(TruncInt64, TruncatesTowardsZeroOverTheWholeSignedRange) {
    const struct {
        Extended x;
        std::int64_t truncated;
    } cases[] = {
        {Div(7, 10), 0},
        {Div(-7, 10), 0},
        {0.5, 0},
        {-0.5, 0},
        {2.5, 2},
        {-2.5, -2},
        {3.5, 3},
        {Sub(2, PowerOfTwo(-63)), 1}, // the largest value below 2
        {Div(-1999, 100), -19},
        {Denormal(), 0},
        {Sub(0x1p63, 0.5), std::numeric_limits<std::int64_t>::max()},
        {-0x1p63, std::numeric_limits<std::int64_t>::min()},
        {Sub(0.5, 0x1p63), std::numeric_limits<std::int64_t>::min() + 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncInt64(c.x), c.truncated) << c.x;
}

TEST(CheckedExtended, EachOperationReportsItsOwnFault) {
    const Extended big = Largest();
    const struct {
        const char* name;
        // Deferred in a function so that the fault is thrown inside the try below, not while the
        // table is being built.
        std::function<void()> operation;
        TFault fault;
    } cases[] = {
        {"0 / 0", [] { Div(0, 0); }, TFault::InvalidOperation},
        {"-0 / 0", [] { Div(-0.0, 0); }, TFault::InvalidOperation},
        {"1 / 0", [] { Div(1, 0); }, TFault::DivisionByZero},
        {"-1 / -0", [] { Div(-1, -0.0); }, TFault::DivisionByZero},
        {"max / tiny", [big] { Div(big, 0.5); }, TFault::Overflow},
        {"max * 2", [big] { Mul(big, 2); }, TFault::Overflow},
        {"-max - max", [big] { Sub(-big, big); }, TFault::Overflow},
        {"max + max", [big] { Add(big, big); }, TFault::Overflow},
        {"ln 0", [] { Ln(0); }, TFault::DivisionByZero},
        {"ln -0", [] { Ln(-0.0); }, TFault::DivisionByZero},
        {"ln -1", [] { Ln(-1); }, TFault::InvalidOperation},
        {"ln of a negative denormal", [] { Ln(-Denormal()); }, TFault::InvalidOperation},
        {"e^12000", [] { Exp(12000); }, TFault::Overflow},
        {"1e309 stored as double", [] { StoreDouble(Mul(1e308, 10)); }, TFault::Overflow},
        {"-1e309 stored as double", [] { StoreDouble(Mul(-1e308, 10)); }, TFault::Overflow},
        {"2^63 truncated", [] { TruncInt64(0x1p63); }, TFault::InvalidOperation},
        {"-2^63 - 1 truncated", [] { TruncInt64(Sub(-0x1p63, 1)); }, TFault::InvalidOperation},
    };
    for (const auto& c : cases) {
        try {
            c.operation();
            // Reached only if nothing was thrown; the failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.name << ": no fault";
        } catch (const ramp::ERampError& e) {
            EXPECT_EQ(e.Kind(), c.fault) << c.name;
            EXPECT_STREQ(e.what(),
                         c.fault == TFault::InvalidOperation ? "Invalid floating point operation"
                         : c.fault == TFault::DivisionByZero ? "Floating point division by zero"
                                                             : "Floating point overflow")
                << c.name;
        }
    }
}

TEST(CheckedExtended, UnderflowAndDenormalsAreNoFault) {
    // 1e-400 is an ordinary extended value, so it is the store that underflows to zero; the next
    // line's 4e-320 survives as a double denormal.
    EXPECT_EQ(StoreDouble(Mul(1e-200, 1e-200)), 0.0);
    EXPECT_EQ(StoreDouble(Div(4e-300, 1e20)), 4e-320);
    EXPECT_EQ(Exp(-20000), 0.0);
    // 2^-26000 lies far below 2^-16445, so here the multiplication itself underflows.
    EXPECT_EQ(Mul(PowerOfTwo(-13000), PowerOfTwo(-13000)), 0.0);
    EXPECT_GT(Div(Denormal(), 2), 0.0);
    EXPECT_EQ(Ln(1), 0.0);
    EXPECT_EQ(StoreDouble(Div(1, 3)), 1.0 / 3.0);
}

// On the x87 arithmetic this holds the unit's precision control to 64 bits: a unit set to 53
// (as some systems start their threads) or 24 fails the first cases.
TEST(CheckedExtended, RoundsEveryResultToA64BitSignificandTiesToEven) {
    // The unit of every denormal: 2^-16382 with its last significand bit 63 places lower.
    // Multiples of it therefore show how denormal results round.
    const Extended smallest = PowerOfTwo(-16445);
    const struct {
        const char* name;
        // For example, 1 + 3 * 2^-64 is one and a half units of 2^-63 above 1; the tie goes to the
        // even count, two units, hence 1 + 2^-62 is expected.
        Extended result, expected;
    } cases[] = {
        {"1 + 2^-63 is exact", Sub(1, -PowerOfTwo(-63)), extended_values::Scaled(kTopBit | 1, 0)},
        {"1 + 2^-64 ties down to 1", Sub(1, -PowerOfTwo(-64)), 1},
        {"1 + 3 * 2^-64 ties up", Sub(1, Mul(-3, PowerOfTwo(-64))), Sub(1, -PowerOfTwo(-62))},
        {"1 - 2^-65 ties up to 1", Sub(1, PowerOfTwo(-65)), 1},
        {"1 - 2^-64 is exact", Sub(1, PowerOfTwo(-64)), Div(Sub(0x1p64, 1), 0x1p64)},
        {"2^64 + 1 ties down", Sub(0x1p64, -1), 0x1p64},
        {"2^64 + 3 ties up", Sub(0x1p64, -3), Sub(0x1p64, -4)},
        {"1/3 rounds up", Div(1, 3), extended_values::Scaled(0xAAAAAAAAAAAAAAAB, -2)},
        {"(1/3) * 3 rounds back to 1", Mul(Div(1, 3), 3), 1},
        {"smallest denormal * 1.5 ties to 2", Mul(smallest, 1.5), Mul(smallest, 2)},
        {"smallest denormal * 2.5 ties to 2", Mul(smallest, 2.5), Mul(smallest, 2)},
        {"smallest denormal / 2 ties to 0", Div(smallest, 2), 0},
        {"smallest denormal * 0.75 rounds up", Mul(smallest, 0.75), smallest},
        {"a denormal keeps only the bits above 2^-16445",
         Mul(Sub(1, -PowerOfTwo(-60)), PowerOfTwo(-16400)), PowerOfTwo(-16400)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

// The case just above half the smallest denormal detects double rounding: 2^-1075 * (1 + 2^-60)
// cut first to 53 bits would lose the 2^-60, become an exact tie and end as 0 instead of 2^-1074.
TEST(CheckedExtended, StoresToDoubleRoundOnceToNearestEven) {
    const struct {
        const char* name;
        Extended x;
        double stored;
    } cases[] = {
        {"1 + 2^-53 ties down", Sub(1, -0x1p-53), 1.0},
        {"1 + 3 * 2^-53 ties up", Sub(1, -0x3p-53), 1.0 + 0x1p-51},
        {"just above the tie rounds up", Sub(Sub(1, -0x1p-53), -PowerOfTwo(-63)), 1.0 + 0x1p-52},
        {"double denormal", Mul(0x1p-1074, 3), 0x3p-1074},
        {"half the smallest double denormal ties to 0", PowerOfTwo(-1075), 0.0},
        {"above half of it rounds up", Mul(PowerOfTwo(-1075), Sub(1, -PowerOfTwo(-60))), 0x1p-1074},
        {"-0 stays negative", -0.0, -0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoreDouble(c.x), c.stored) << c.name;
        // The comparison above treats -0.0 and 0.0 as equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(StoreDouble(c.x)), std::signbit(c.stored)) << c.name;
    }
}

TEST(CheckedExtended, ExpAndLnAreRoundedToTheNearestExtendedValue) {
    // e and ln 2 to 64 bits: 0xADF85458A2BB4A9A.AF.. * 2^-62 and 0xB17217F7D1CF79AB.C9.. * 2^-64.
    EXPECT_EQ(Exp(1), extended_values::Scaled(0xADF85458A2BB4A9B, 1));
    // The digits past the 64th bit, .C9, exceed one half, so the last place goes up from AB to AC.
    // Likewise .AF takes e from 9A to 9B.
    EXPECT_EQ(Ln(2), extended_values::Scaled(0xB17217F7D1CF79AC, -1));
    EXPECT_EQ(Exp(0), 1.0);
    EXPECT_EQ(Exp(-0.0), 1.0);
}

} // namespace
