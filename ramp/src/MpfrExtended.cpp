/*
 * Carries extended values into MPFR and back, and holds MPFR's exponent range at the extended
 * format's for the life of a TExtendedRange, whose destructor puts the saved range back.
 */
#include "MpfrExtended.h"

namespace ramp::checked {

TExtendedRange::TExtendedRange() : min_(mpfr_get_emin()), max_(mpfr_get_emax()) {
    mpfr_set_emin(kMinExponent + 1);
    mpfr_set_emax(kMaxExponent + 1);
}

TExtendedRange::~TExtendedRange() {
    mpfr_set_emin(min_);
    mpfr_set_emax(max_);
}

void SetMpfr(mpfr_ptr target, TExtendedBits value) {
    // An integer zero has no sign, so the sign of zero is passed on separately.
    if (value.Significand == 0) {
        mpfr_set_zero(target, value.Negative ? -1 : 1);
        return;
    }
    mpfr_set_uj_2exp(target, value.Significand, value.Exponent - 63, MPFR_RNDN);
    if (value.Negative)
        mpfr_neg(target, target, MPFR_RNDN);
}

TExtendedBits MpfrToBits(mpfr_srcptr value) {
    const bool negative = mpfr_signbit(value) != 0;
    if (mpfr_zero_p(value))
        return {negative, 0, 0};
    // MPFR's significands lie in [1/2, 1): scaled by 2^(64 - exponent), |value| is the integer
    // significand.
    const mpfr_exp_t exponent = mpfr_get_exp(value);
    MPFR_DECL_INIT(significand, 64);
    mpfr_mul_2si(significand, value, 64 - exponent, MPFR_RNDN);
    mpfr_abs(significand, significand, MPFR_RNDN);
    // MPFR writes 1 as 1/2 × 2^1 where TExtendedBits has exponent 0, hence the 1 taken off.
    return {negative, static_cast<std::int32_t>(exponent - 1), mpfr_get_uj(significand, MPFR_RNDN)};
}

} // namespace ramp::checked
