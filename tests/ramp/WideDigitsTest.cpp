// The 64 × 64-bit products and the 128-by-64-bit quotient by 32-bit digits, and the 128-bit shifts
// by 64-bit halves, which the WebAssembly build computes with, and the quotient by a divisor's
// reciprocal, which every build divides by a shared divisor with, held here to the compiler's
// 128-bit arithmetic.
#include "ExtendedBits.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace ramp::checked {
namespace {

// Values around the digits' edges, where a correction step or a carry is due, and random ones.
std::vector<std::uint64_t> Values(std::uint64_t seed) {
    std::vector<std::uint64_t> values = {0,
                                         1,
                                         0xFFFFFFFF,
                                         0x100000000,
                                         0x1FFFFFFFF,
                                         kTopBit,
                                         kTopBit + 1,
                                         ~std::uint64_t{0},
                                         ~kTopBit,
                                         0x80000000FFFFFFFF,
                                         0xFFFFFFFF00000000};
    std::mt19937_64 random(seed);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t value = random();
        values.push_back(value);
        values.push_back(value | kTopBit);
        values.push_back(value & 0xFFFFFFFF00000000);
        values.push_back(value | 0xFFFFFFFF);
    }
    return values;
}

TEST(WideDigits, MultiplyAsThe128BitProduct) {
    const std::vector<std::uint64_t> values = Values(1);
    for (std::size_t i = 0; i < values.size(); ++i)
        for (const std::uint64_t b : {values[i], values[(i * 7 + 3) % values.size()],
                                      values[values.size() - 1 - i], ~std::uint64_t{0}}) {
            const TUInt128 expected = TUInt128{values[i]} * b;
            const TUInt128 actual = MulWideByDigits(values[i], b);
            ASSERT_TRUE(actual == expected) << values[i] << " × " << b;
        }
}

TEST(WideDigits, MultiplySignedAsThe128BitProduct) {
    const std::vector<std::uint64_t> values = Values(4);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto a = static_cast<std::int64_t>(values[i]);
        for (const std::uint64_t bits : {values[i], values[(i * 11 + 5) % values.size()],
                                         values[values.size() - 1 - i], kTopBit}) {
            const auto b = static_cast<std::int64_t>(bits);
            ASSERT_TRUE(MulWideSignedByDigits(a, b) == TInt128{a} * b) << a << " × " << b;
            ASSERT_TRUE(MulWideSignedByUnsignedByDigits(a, bits) == TInt128{a} * bits)
                << a << " × " << bits;
        }
    }
}

TEST(WideDigits, ShiftAsThe128BitShift) {
    const std::vector<std::uint64_t> values = Values(5);
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        const TUInt128 value = TUInt128{values[i]} << 64 | values[i + 1];
        for (int shift = 0; shift < 128; ++shift) {
            ASSERT_TRUE(ShiftLeftByHalves(value, shift) == value << shift) << i << " << " << shift;
            ASSERT_TRUE(ShiftRightByHalves(value, shift) == value >> shift) << i << " >> " << shift;
        }
    }
}

TEST(WideDigits, DivideAsThe128BitQuotient) {
    const std::vector<std::uint64_t> values = Values(2);
    std::mt19937_64 random(3);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint64_t divisor = values[i] | kTopBit;
        const std::uint64_t reciprocal = WideReciprocal(divisor);
        ASSERT_TRUE((TUInt128{1} << 64 | reciprocal) == ~TUInt128{0} / divisor) << divisor;
        // The largest dividends allowed, and smaller ones: high < divisor.
        for (const std::uint64_t high :
             {divisor - 1, random() % divisor, std::uint64_t{0}, divisor >> 1,
              values[(i * 5 + 1) % values.size()] % divisor}) {
            for (const std::uint64_t low : {std::uint64_t{0}, ~std::uint64_t{0}, random(),
                                            values[(i * 3 + 2) % values.size()]}) {
                const TUInt128 dividend = TUInt128{high} << 64 | low;
                const TWideQuotient expected{static_cast<std::uint64_t>(dividend / divisor),
                                             static_cast<std::uint64_t>(dividend % divisor)};
                ASSERT_EQ(DivWideByDigits(high, low, divisor), expected)
                    << high << ":" << low << " / " << divisor;
                ASSERT_EQ(DivWideByReciprocal(high, low, divisor, reciprocal), expected)
                    << high << ":" << low << " / " << divisor;
            }
        }
    }
}

// Quotients that are integers or lie just below one, digit by digit too: where the estimate in
// double precision cannot tell the digit and the exact one decides, and where the reciprocal's
// estimate takes its corrections.
TEST(WideDigits, DivideNearWholeDigits) {
    const std::vector<std::uint64_t> values = Values(6);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint64_t divisor = values[i] | kTopBit;
        const std::uint64_t reciprocal = WideReciprocal(divisor);
        const std::uint64_t quotient = values[values.size() - 1 - i];
        for (const std::uint64_t q : {quotient, quotient & 0xFFFFFFFF00000000, quotient << 32,
                                      quotient | 0xFFFFFFFF, ~std::uint64_t{0}}) {
            for (const std::uint64_t remainder :
                 {std::uint64_t{0}, std::uint64_t{1}, divisor - 1, divisor >> 1}) {
                const TUInt128 dividend = TUInt128{q} * divisor + remainder;
                const auto high = static_cast<std::uint64_t>(dividend >> 64);
                const auto low = static_cast<std::uint64_t>(dividend);
                ASSERT_EQ(DivWideByDigits(high, low, divisor), (TWideQuotient{q, remainder}))
                    << high << ":" << low << " / " << divisor;
                ASSERT_EQ(DivWideByReciprocal(high, low, divisor, reciprocal),
                          (TWideQuotient{q, remainder}))
                    << high << ":" << low << " / " << divisor;
            }
        }
    }
}

} // namespace
} // namespace ramp::checked
