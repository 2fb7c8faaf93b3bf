// Searches for arguments whose exact e^x or ln x lies within 2^-BITS of a unit in the last place
// of a rounding boundary (a midpoint between two extended values), as the hard cases of
// CorrectlyRoundedTest.cpp were found. Prints each as {negative, exponent, significand} with its
// distance in units in the last place.
//
// Usage: find_hard_cases exp|ln COUNT SEED BITS [MIN_EXPONENT MAX_EXPONENT [NEGATIVE
//        [MIN_SIGNIFICAND MAX_SIGNIFICAND]]]
// Arguments: significand × 2^(exponent - 63), exponents uniform in [MIN_EXPONENT, MAX_EXPONENT],
// significands uniform (in the hexadecimal bounds, if given), either sign or only negative
// (NEGATIVE = 1). exp screens candidates with its own fast evaluation, which is far closer than
// 2^-BITS; MPFR at 256 bits measures each one kept.
#include "CorrectlyRounded.h"
#include "ExpEvaluation.h"
#include "Midpoints.h"
#include "MpfrExtended.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace ramp::checked;

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s exp|ln COUNT SEED BITS [MIN MAX [NEGATIVE]]\n", argv[0]);
        return 2;
    }
    const bool exp = std::string(argv[1]) == "exp";
    const long long count = std::atoll(argv[2]);
    std::mt19937_64 random(std::strtoull(argv[3], nullptr, 10));
    const int bits = std::atoi(argv[4]);
    const int minExponent = argc > 6 ? std::atoi(argv[5]) : exp ? -64 : kMinExponent;
    const int maxExponent = argc > 6 ? std::atoi(argv[6]) : exp ? 13 : kMaxExponent;
    const bool onlyNegative = argc > 7 && std::atoi(argv[7]) != 0;
    const std::uint64_t minSignificand = argc > 9 ? std::strtoull(argv[8], nullptr, 16) : kTopBit;
    const std::uint64_t maxSignificand =
        argc > 9 ? std::strtoull(argv[9], nullptr, 16) : ~std::uint64_t{0};
    const double threshold = std::ldexp(1.0, -bits);
    const auto span = static_cast<std::uint64_t>(maxExponent - minExponent + 1);

    for (long long i = 0; i < count; ++i) {
        TExtendedBits x{onlyNegative || (random() & 1) != 0,
                        minExponent + static_cast<std::int32_t>(random() % span),
                        minSignificand + random() % (maxSignificand - minSignificand + 1)};
        if (!exp)
            x.Negative = false;
        if (x.Exponent < kMinNormalExponent) // a denormal: only the bits above 2^-16445
            x.Significand &= ~std::uint64_t{0} << (kMinNormalExponent - x.Exponent);
        if (exp) {
            // Only candidates whose approximation lies near a boundary: its own error is below
            // 2^-26 units in the last place.
            if (x.Exponent < -64)
                continue;
            const TExpApproximation approximation = ApproximateExp(x);
            const int below = BitsBelowRounding(approximation.Exponent);
            if (approximation.Exponent > kMaxExponent || below > 128)
                continue;
            const TUInt128 rest = below == 128 ? approximation.Mantissa
                                               : approximation.Mantissa & (Bit128(below) - 1);
            const TUInt128 half = Bit128(below - 1);
            const TUInt128 apart = rest > half ? rest - half : half - rest;
            if (std::ldexp(static_cast<double>(apart), -below) > 2 * threshold)
                continue;
        }
        const double distance = exp ? midpoints::UlpsFromMidpoint(x, mpfr_exp)
                                    : midpoints::UlpsFromMidpoint(x, mpfr_log);
        if (distance < threshold)
            std::printf("{%s, %" PRId32 ", 0x%016" PRIX64 "}, // %.3g ulp\n",
                        x.Negative ? "true" : "false", x.Exponent, x.Significand, distance);
    }
    return 0;
}
