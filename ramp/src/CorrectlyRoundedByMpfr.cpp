// ln and the reading of decimal text, which MPFR rounds correctly by itself. A calculation takes
// two logarithms and reads five texts, so its full evaluation costs nothing that counts.

#include "CorrectlyRounded.h"
#include "MpfrExtended.h"

namespace ramp::checked {

TExtendedBits CorrectlyRoundedLn(TExtendedBits x) {
    if (x.Significand == 0)
        Raise(TFault::DivisionByZero);
    if (x.Negative)
        Raise(TFault::InvalidOperation);
    // ln of an extended value lies between -11400 and 11357 and is 0 or above 2^-64 in
    // magnitude: it never overflows nor falls among the denormals.
    return *RoundedByMpfr([x](mpfr_ptr r) {
        MPFR_DECL_INIT(argument, 64);
        SetMpfr(argument, x);
        return mpfr_log(r, argument, MPFR_RNDN);
    });
}

std::optional<TExtendedBits> ReadDecimalBits(const std::string& text) {
    // MPFR takes the point as the decimal separator, whatever the process's locale.
    return RoundedByMpfr(
        [&text](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
}

} // namespace ramp::checked
