#pragma once

// The ramp arithmetic on MPFR, for processors without the x87 extended type: the same 64-bit
// significand, exponent range and denormals, rounded to nearest, ties to even, after every
// operation, so each result is the one the x87 unit gives. MPFR's exp and log are correctly
// rounded.

#include <bit>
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
    // Conversions are exact; with 64-bit limbs they write the significand themselves, which
    // costs a fraction of an MPFR call.
    template <std::integral Integer> Extended(Integer value) : Extended() {
        static_assert(sizeof(Integer) * 8 <= kPrecision, "an integer must convert exactly");
        if constexpr (kOneLimb) {
            bool negative = false;
            if constexpr (std::is_signed_v<Integer>)
                negative = value < 0;
            const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                                     : static_cast<std::uint64_t>(value);
            if (magnitude != 0) {
                const int shift = std::countl_zero(magnitude);
                SetRegular(negative, magnitude << shift, 64 - shift);
            }
        } else if constexpr (std::is_signed_v<Integer>) {
            mpfr_set_sj(&value_, value, MPFR_RNDN);
        } else {
            mpfr_set_uj(&value_, value, MPFR_RNDN);
        }
    }
    Extended(double value) : Extended() {
        if (kOneLimb && value != 0 && std::isfinite(value)) {
            int exponent = 0;
            const double fraction = std::frexp(std::fabs(value), &exponent);
            SetRegular(std::signbit(value), static_cast<std::uint64_t>(std::ldexp(fraction, 64)),
                       exponent);
        } else {
            mpfr_set_d(&value_, value, MPFR_RNDN);
        }
    }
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
    static constexpr bool kOneLimb = GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == 8;

    // significand: normalised (top bit set); the value is significand / 2^64 * 2^exponent.
    void SetRegular(bool negative, std::uint64_t significand, mpfr_exp_t exponent) {
        limbs_[0] = static_cast<mp_limb_t>(significand);
        mpfr_custom_init_set(&value_, negative ? -MPFR_REGULAR_KIND : MPFR_REGULAR_KIND, exponent,
                             kPrecision, limbs_);
    }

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
// denormals (below 2^-16382: exponent -16381); the ternary value keeps that second rounding
// from rounding twice.
template <typename Operation> Extended Rounded(Operation operation) {
    UseExtendedRange();
    Extended result;
    const int ternary = operation(result.Get());
    if (mpfr_regular_p(result.Get()) && mpfr_get_exp(result.Get()) < kMinExponent + kPrecision - 1)
        mpfr_subnormalize(result.Get(), ternary, MPFR_RNDN);
    return result;
}

// exp without mpfr_exp in all but rare cases: mpfr_exp costs most of a plateau. A double-double
// evaluation (about 106 bits, no fused multiply-add: the build turns contraction off) is good to
// 2^-94 relative; Ziv's test takes its rounding only when every value within that error rounds
// alike, so the result is the correctly rounded one either way.
namespace quick_exp {

// hi + lo, unevaluated, with |lo| <= ulp(hi) / 2.
struct DoubleDouble {
    double hi, lo;
};

inline DoubleDouble QuickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

inline DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double v = s - a;
    return {s, (a - (s - v)) + (b - v)};
}

// Dekker's exact product.
inline DoubleDouble TwoProduct(double a, double b) {
    constexpr double kSplit = 134217729.0; // 2^27 + 1
    const double ca = kSplit * a, ah = ca - (ca - a), al = a - ah;
    const double cb = kSplit * b, bh = cb - (cb - b), bl = b - bh;
    const double p = a * b;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
    DoubleDouble s = TwoSum(a.hi, b.hi);
    const DoubleDouble t = TwoSum(a.lo, b.lo);
    s = QuickTwoSum(s.hi, s.lo + t.hi);
    return QuickTwoSum(s.hi, s.lo + t.lo);
}

inline DoubleDouble Mul(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = TwoProduct(a.hi, b.hi);
    return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

struct Constants {
    // ln 2 / 64 as two 32-bit parts, so that k times either is exact, and the rest.
    double step[3];
    double inverseStep;
    DoubleDouble powers[64]; // 2^(j / 64)
    DoubleDouble sixth, twentyFourth;
};

inline Constants MakeConstants() {
    Constants c{};
    mpfr_t x, part;
    mpfr_init2(x, 256);
    mpfr_init2(part, 32);
    const auto takeDouble = [&] {
        const double d = mpfr_get_d(x, MPFR_RNDN);
        mpfr_sub_d(x, x, d, MPFR_RNDN);
        return d;
    };
    const auto takeDoubleDouble = [&] {
        const double hi = takeDouble();
        return DoubleDouble{hi, takeDouble()};
    };
    mpfr_const_log2(x, MPFR_RNDN);
    mpfr_div_2ui(x, x, 6, MPFR_RNDN);
    c.inverseStep = 1 / mpfr_get_d(x, MPFR_RNDN);
    for (int i = 0; i < 2; ++i) {
        mpfr_set(part, x, MPFR_RNDN);
        c.step[i] = mpfr_get_d(part, MPFR_RNDN);
        mpfr_sub(x, x, part, MPFR_RNDN);
    }
    c.step[2] = mpfr_get_d(x, MPFR_RNDN);
    for (unsigned long j = 0; j < 64; ++j) {
        mpfr_set_ui(x, j, MPFR_RNDN);
        mpfr_div_2ui(x, x, 6, MPFR_RNDN);
        mpfr_exp2(x, x, MPFR_RNDN);
        c.powers[j] = takeDoubleDouble();
    }
    mpfr_set_ui(x, 1, MPFR_RNDN);
    mpfr_div_ui(x, x, 6, MPFR_RNDN);
    c.sixth = takeDoubleDouble();
    mpfr_set_ui(x, 1, MPFR_RNDN);
    mpfr_div_ui(x, x, 24, MPFR_RNDN);
    c.twentyFourth = takeDoubleDouble();
    mpfr_clear(x);
    mpfr_clear(part);
    mpfr_free_cache();
    return c;
}

// Sets result to exp(x) and returns true with the ternary value in ternary, or returns false
// when x is out of its range or the result too close to a rounding boundary.
inline bool Exp(mpfr_ptr result, mpfr_srcptr x, int& ternary) {
    // Beyond 11000 in magnitude the result nears the ends of the range; below 2^-60 it lies
    // within an error bound of 1.
    if (!mpfr_regular_p(x) || mpfr_get_exp(x) < -60 || mpfr_cmpabs_ui(x, 11000) > 0)
        return false;
    static const Constants c = MakeConstants();

    // x = xh + xl exactly: the top 53 and the low 11 bits of its significand.
    double xh = 0, xl = 0;
    if constexpr (GMP_NUMB_BITS == 64 && sizeof(mp_limb_t) == 8) {
        const std::uint64_t significand =
            *static_cast<const mp_limb_t*>(mpfr_custom_get_significand(x));
        const int scale = static_cast<int>(mpfr_get_exp(x)) - 64;
        const double sign = mpfr_signbit(x) ? -1 : 1;
        xh = sign * std::ldexp(static_cast<double>(significand & ~std::uint64_t{0x7FF}), scale);
        xl = sign * std::ldexp(static_cast<double>(significand & 0x7FF), scale);
    } else {
        mp_limb_t restLimbs[(kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
        __mpfr_struct rest;
        mpfr_custom_init_set(&rest, MPFR_ZERO_KIND, 0, kPrecision, restLimbs);
        xh = mpfr_get_d(x, MPFR_RNDN);
        mpfr_sub_d(&rest, x, xh, MPFR_RNDN);
        xl = mpfr_get_d(&rest, MPFR_RNDN);
    }

    // x = k ln 2 / 64 + r, |r| <= about ln 2 / 128; xh - k * step[0] is exact (Sterbenz).
    const double k = std::nearbyint(xh * c.inverseStep);
    DoubleDouble r = TwoSum(xh - k * c.step[0], -k * c.step[1]);
    r = Add(r, {xl, 0});
    r = Add(r, TwoProduct(-k, c.step[2]));

    // e^r = 1 + r (1 + r (1/2 + r (1/6 + r (1/24 + r q)))); q's terms from r^5 / 5! on are
    // below 2^-37 and need only double precision.
    const double h = r.hi;
    const double q =
        1.0 / 120 +
        h * (1.0 / 720 +
             h * (1.0 / 5040 + h * (1.0 / 40320 + h * (1.0 / 362880 + h * (1.0 / 3628800 +
                                                                           h * (1.0 / 39916800 +
                                                                                h / 479001600))))));
    DoubleDouble e = Add(Mul(r, {q, 0}), c.twentyFourth);
    e = Add(Mul(e, r), c.sixth);
    e = Add(Mul(e, r), {0.5, 0});
    e = Add(Mul(e, r), {1, 0});
    e = Add(Mul(e, r), {1, 0});
    const long long whole = static_cast<long long>(k);
    const long long j = whole & 63;
    e = Mul(e, c.powers[j]);

    mp_limb_t sumLimbs[(2 * kPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS];
    __mpfr_struct sum;
    mpfr_custom_init_set(&sum, MPFR_ZERO_KIND, 0, 2 * kPrecision, sumLimbs);
    mpfr_set_d(&sum, e.hi, MPFR_RNDN);
    mpfr_add_d(&sum, &sum, e.lo, MPFR_RNDN);
    mpfr_mul_2si(&sum, &sum, static_cast<long>((whole - j) / 64), MPFR_RNDN);
    if (!mpfr_can_round(&sum, 88, MPFR_RNDN, MPFR_RNDZ, kPrecision + 1))
        return false;
    ternary = mpfr_set(result, &sum, MPFR_RNDN);
    return true;
}

} // namespace quick_exp

inline const Extended kPi = Rounded([](mpfr_ptr r) { return mpfr_const_pi(r, MPFR_RNDN); });

inline Extended NotOverflowed(Extended result) {
    if (mpfr_inf_p(result.Get()))
        Raise(TFault::Overflow);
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
        Raise(mpfr_zero_p(a.Get()) ? TFault::InvalidOperation : TFault::DivisionByZero);
    return NotOverflowed(
        Rounded([&](mpfr_ptr r) { return mpfr_div(r, a.Get(), b.Get(), MPFR_RNDN); }));
}

inline Extended Ln(const Extended& x) {
    if (mpfr_zero_p(x.Get()))
        Raise(TFault::DivisionByZero);
    if (mpfr_sgn(x.Get()) < 0)
        Raise(TFault::InvalidOperation);
    return Rounded([&](mpfr_ptr r) { return mpfr_log(r, x.Get(), MPFR_RNDN); });
}

inline Extended Exp(const Extended& x) {
    return NotOverflowed(Rounded([&](mpfr_ptr r) {
        int ternary = 0;
        return quick_exp::Exp(r, x.Get(), ternary) ? ternary : mpfr_exp(r, x.Get(), MPFR_RNDN);
    }));
}

// Rounds once to IEEE double, its denormals included, as a store from the x87 unit does.
inline double StoreDouble(const Extended& x) {
    const double stored = mpfr_get_d(x.Get(), MPFR_RNDN);
    if (std::isinf(stored))
        Raise(TFault::Overflow);
    return stored;
}

// Truncates towards zero; anything that truncates outside the signed 64-bit range is invalid.
inline std::int64_t TruncInt64(const Extended& x) {
    if (!mpfr_fits_intmax_p(x.Get(), MPFR_RNDZ))
        Raise(TFault::InvalidOperation);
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
