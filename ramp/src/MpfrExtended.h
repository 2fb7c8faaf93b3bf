#pragma once

// MPFR at the extended format: 64 bits, the extended exponent range and its denormals. The
// correctly rounded functions fall back on it, and the tests take it as their reference.

#include "ExtendedBits.h"

#include <cstdint> // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
#include <optional>

namespace ramp::checked {

// Sets MPFR's exponent range (kept per thread) to the extended one while it lives: its smallest
// value 2^-16445 is 1/2 × 2^-16444 to MPFR, its largest lies just below 2^16384.
class TExtendedRange {
public:
    TExtendedRange();
    ~TExtendedRange();
    TExtendedRange(const TExtendedRange&) = delete;
    TExtendedRange& operator=(const TExtendedRange&) = delete;

private:
    mpfr_exp_t min_, max_;
};

// Exact when `target` has 64 bits or more and the extended range (or a wider one) is set.
void SetMpfr(mpfr_ptr target, TExtendedBits value);
// `value` must be an extended value: 64 bits at the most, inside the range.
TExtendedBits MpfrToBits(mpfr_srcptr value);

// The extended value `operation(result)` (an MPFR call returning its ternary value) rounds to:
// computed at 64 bits in the extended range, and rounded again, without rounding twice, where
// it falls among the denormals. Nothing when it overflows.
template <typename Operation> std::optional<TExtendedBits> RoundedByMpfr(Operation operation) {
    const TExtendedRange range;
    MPFR_DECL_INIT(result, 64);
    mpfr_subnormalize(result, operation(result), MPFR_RNDN);
    if (mpfr_inf_p(result))
        return std::nullopt;
    return MpfrToBits(result);
}

} // namespace ramp::checked
