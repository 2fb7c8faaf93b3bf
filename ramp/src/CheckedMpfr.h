#pragma once

// The ramp arithmetic on MPFR, for processors without the x87 extended type: the same 64-bit
// significand, exponent range and denormals, rounded to nearest, ties to even, after every
// operation, so each result is the one the x87 unit gives. MPFR's exp and log are correctly
// rounded.

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint> // before mpfr.h, which then declares its intmax_t functions
#include <cstring>
#include <mpfr.h>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

namespace ramp::checked {

inline constexpr mpfr_prec_t kPrecision = 64;
// MPFR's exponents are those of a significand in [1/2, 1): the smallest denormal, 2^-16445, is
// 1/2 * 2^-16444, and the largest finite value lies just below 2^16384.
inline constexpr mpfr_exp_t kMinExponent = -16444;
inline constexpr mpfr_exp_t kMaxExponent = 16384;

// A value of the ramp arithmetic. The significand lives inside the object, so values are
// created and copied without touching the heap.
class Extended {
public:
    Extended() { mpfr_custom_init_set(&value_, MPFR_ZERO_KIND, 0, kPrecision, limbs_); }
    template <std::integral Integer> Extended(Integer value) : Extended() {
        static_assert(sizeof(Integer) * 8 <= kPrecision, "an integer must convert exactly");
        if constexpr (std::is_signed_v<Integer>)
            mpfr_set_sj(&value_, value, MPFR_RNDN);
        else
            mpfr_set_uj(&value_, value, MPFR_RNDN);
    }
    Extended(double value) : Extended() { mpfr_set_d(&value_, value, MPFR_RNDN); }
    Extended(const Extended& other) { CopyFrom(other); }
    Extended& operator=(const Extended& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    mpfr_ptr Get() { return &value_; }
    mpfr_srcptr Get() const { return &value_; }

    Extended operator-() const {
        Extended negated(*this);
        mpfr_neg(negated.Get(), negated.Get(), MPFR_RNDN);
        return negated;
    }

    friend bool operator==(const Extended& a, const Extended& b) {
        return mpfr_equal_p(a.Get(), b.Get()) != 0;
    }
    friend std::partial_ordering operator<=>(const Extended& a, const Extended& b) {
        if (mpfr_less_p(a.Get(), b.Get()))
            return std::partial_ordering::less;
        if (mpfr_greater_p(a.Get(), b.Get()))
            return std::partial_ordering::greater;
        return mpfr_equal_p(a.Get(), b.Get()) ? std::partial_ordering::equivalent
                                              : std::partial_ordering::unordered;
    }
    friend std::ostream& operator<<(std::ostream& out, const Extended& x) {
        char text[64];
        mpfr_snprintf(text, sizeof text, "%.21Rg", x.Get());
        return out << text;
    }

private:
    void CopyFrom(const Extended& other) {
        std::memcpy(limbs_, other.limbs_, sizeof limbs_);
        value_ = other.value_;
        mpfr_custom_move(&value_, limbs_);
    }

    mp_limb_t limbs_[(kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    __mpfr_struct value_;
};

// MPFR keeps its exponent range per thread; each thread sets the extended one before its first
// operation.
inline void UseExtendedRange() {
    thread_local const bool set =
        mpfr_set_emin(kMinExponent) == 0 && mpfr_set_emax(kMaxExponent) == 0;
    static_cast<void>(set);
}

// Runs one MPFR operation into a new value, then rounds it again where it falls among the
// denormals; the ternary value keeps that second rounding from rounding twice.
template <typename Operation> Extended Rounded(Operation operation) {
    UseExtendedRange();
    Extended result;
    const int ternary = operation(result.Get());
    mpfr_subnormalize(result.Get(), ternary, MPFR_RNDN);
    return result;
}

inline const Extended kPi = Rounded([](mpfr_ptr r) { return mpfr_const_pi(r, MPFR_RNDN); });

inline Extended NotOverflowed(Extended result) {
    if (mpfr_inf_p(result.Get()))
        Raise(kOverflow);
    return result;
}

inline Extended Sub(const Extended& a, const Extended& b) {
    return NotOverflowed(
        Rounded([&](mpfr_ptr r) { return mpfr_sub(r, a.Get(), b.Get(), MPFR_RNDN); }));
}

inline Extended Mul(const Extended& a, const Extended& b) {
    return NotOverflowed(
        Rounded([&](mpfr_ptr r) { return mpfr_mul(r, a.Get(), b.Get(), MPFR_RNDN); }));
}

inline Extended Div(const Extended& a, const Extended& b) {
    if (mpfr_zero_p(b.Get()))
        Raise(mpfr_zero_p(a.Get()) ? kInvalidOperation : kDivisionByZero);
    return NotOverflowed(
        Rounded([&](mpfr_ptr r) { return mpfr_div(r, a.Get(), b.Get(), MPFR_RNDN); }));
}

inline Extended Ln(const Extended& x) {
    if (mpfr_zero_p(x.Get()))
        Raise(kDivisionByZero);
    if (mpfr_sgn(x.Get()) < 0)
        Raise(kInvalidOperation);
    return Rounded([&](mpfr_ptr r) { return mpfr_log(r, x.Get(), MPFR_RNDN); });
}

inline Extended Exp(const Extended& x) {
    return NotOverflowed(Rounded([&](mpfr_ptr r) { return mpfr_exp(r, x.Get(), MPFR_RNDN); }));
}

// Rounds once to IEEE double, its denormals included, as a store from the x87 unit does.
inline double StoreDouble(const Extended& x) {
    const double stored = mpfr_get_d(x.Get(), MPFR_RNDN);
    if (std::isinf(stored))
        Raise(kOverflow);
    return stored;
}

// Truncates towards zero; anything that truncates outside the signed 64-bit range is invalid.
inline std::int64_t TruncInt64(const Extended& x) {
    if (!mpfr_fits_intmax_p(x.Get(), MPFR_RNDZ))
        Raise(kInvalidOperation);
    return mpfr_get_sj(x.Get(), MPFR_RNDZ);
}

inline bool SignBit(const Extended& x) {
    return mpfr_signbit(x.Get()) != 0;
}

// Reads "digits.digits(e|e-)digits" correctly rounded; empty beyond the extended range. MPFR
// always takes the point as the decimal separator, whatever the process's locale.
inline std::optional<Extended> ReadDecimal(const std::string& text) {
    const Extended value =
        Rounded([&](mpfr_ptr r) { return mpfr_strtofr(r, text.c_str(), nullptr, 10, MPFR_RNDN); });
    if (mpfr_inf_p(value.Get()))
        return std::nullopt;
    return value;
}

} // namespace ramp::checked
