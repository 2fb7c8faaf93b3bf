#include "CheckedExtended.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace ramp::checked;

TEST(TruncInt64, TruncatesTowardsZeroOverTheWholeSignedRange) {
    const struct {
        long double x;
        std::int64_t truncated;
    } cases[] = {
        {0.7L, 0},
        {-0.7L, 0},
        {0.5L, 0},
        {-0.5L, 0},
        {2.5L, 2},
        {-2.5L, -2},
        {3.5L, 3},
        {1.9999999999999999999L, 1},
        {-19.99L, -19},
        {1e-4940L, 0},
        {0x1p63L - 0.5L, std::numeric_limits<std::int64_t>::max()},
        {-0x1p63L, std::numeric_limits<std::int64_t>::min()},
        {-0x1p63L + 0.5L, std::numeric_limits<std::int64_t>::min() + 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TruncInt64(c.x), c.truncated) << static_cast<double>(c.x);
}

TEST(CheckedExtended, EachOperationReportsItsOwnFault) {
    const long double big = std::numeric_limits<long double>::max();
    const struct {
        const char* name;
        std::function<void()> operation;
        const char* message;
    } cases[] = {
        {"0 / 0", [] { Div(0, 0); }, kInvalidOperation},
        {"-0 / 0", [] { Div(-0.0L, 0); }, kInvalidOperation},
        {"1 / 0", [] { Div(1, 0); }, kDivisionByZero},
        {"-1 / -0", [] { Div(-1, -0.0L); }, kDivisionByZero},
        {"max / tiny", [big] { Div(big, 0.5L); }, kOverflow},
        {"max * 2", [big] { Mul(big, 2); }, kOverflow},
        {"-max - max", [big] { Sub(-big, big); }, kOverflow},
        {"ln 0", [] { Ln(0); }, kDivisionByZero},
        {"ln -0", [] { Ln(-0.0L); }, kDivisionByZero},
        {"ln -1", [] { Ln(-1); }, kInvalidOperation},
        {"ln of a negative denormal", [] { Ln(-1e-4940L); }, kInvalidOperation},
        {"e^12000", [] { Exp(12000); }, kOverflow},
        {"1e309 stored as double", [] { StoreDouble(1e309L); }, kOverflow},
        {"-1e309 stored as double", [] { StoreDouble(-1e309L); }, kOverflow},
        {"2^63 truncated", [] { TruncInt64(0x1p63L); }, kInvalidOperation},
        {"-2^63 - 1 truncated", [] { TruncInt64(-0x1p63L - 1); }, kInvalidOperation},
    };
    for (const auto& c : cases) {
        try {
            c.operation();
            ADD_FAILURE() << c.name << ": no fault";
        } catch (const ramp::ERampError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(CheckedExtended, UnderflowAndDenormalsAreNoFault) {
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    EXPECT_EQ(StoreDouble(4e-320L), 4e-320);
    EXPECT_EQ(Exp(-20000), 0.0L);
    EXPECT_EQ(Mul(1e-4000L, 1e-4000L), 0.0L);
    EXPECT_GT(Div(1e-4940L, 2), 0.0L);
    EXPECT_EQ(Ln(1), 0.0L);
    EXPECT_EQ(StoreDouble(Div(1, 3)), 1.0 / 3.0);
}

} // namespace
