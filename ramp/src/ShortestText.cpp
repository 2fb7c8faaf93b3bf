#include "ShortestText.h"

#include <cmath>
#include <cstdint> // before mpfr.h, which then declares its intmax_t functions
#include <mpfr.h>
#include <string_view>

namespace ramp {

namespace {

// Sets MPFR's exponent range to a double's while it lives, so that a result rounds as a double
// does, its denormals included.
class TDoubleRange {
public:
    TDoubleRange() : min_(mpfr_get_emin()), max_(mpfr_get_emax()) {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    ~TDoubleRange() {
        mpfr_set_emin(min_);
        mpfr_set_emax(max_);
    }
    TDoubleRange(const TDoubleRange&) = delete;
    TDoubleRange& operator=(const TDoubleRange&) = delete;

private:
    mpfr_exp_t min_, max_;
};

// Whether digits × 10^power, read as a double, is `value`. The text has no decimal point, so no
// locale has a say in its reading.
bool ReadsBackAs(std::string_view digits, long power, double value) {
    const TDoubleRange range;
    MPFR_DECL_INIT(read, 53);
    const std::string text = std::string(digits) + "e" + std::to_string(power);
    mpfr_subnormalize(read, mpfr_strtofr(read, text.c_str(), nullptr, 10, MPFR_RNDN), MPFR_RNDN);
    return mpfr_get_d(read, MPFR_RNDN) == value;
}

// 0.digits × 10^exponent, as MPFR gives a value's digits, laid out as %.17g lays out digits.
std::string Written(std::string_view digits, long exponent) {
    const long leading = exponent - 1; // the power of ten of the first digit
    std::string text;
    if (leading >= -4 && leading < 17) {
        if (leading < 0)
            text.append("0.").append(static_cast<std::size_t>(-leading - 1), '0').append(digits);
        else if (digits.size() <= static_cast<std::size_t>(leading) + 1)
            text.append(digits).append(static_cast<std::size_t>(leading) + 1 - digits.size(), '0');
        else
            text.append(digits.substr(0, static_cast<std::size_t>(leading) + 1))
                .append(".")
                .append(digits.substr(static_cast<std::size_t>(leading) + 1));
        return text;
    }
    text.append(digits.substr(0, 1));
    if (digits.size() > 1)
        text.append(".").append(digits.substr(1));
    const std::string power = std::to_string(std::labs(leading));
    return text.append(leading < 0 ? "e-" : "e+").append(power.size() < 2 ? "0" : "").append(power);
}

} // namespace

std::string ShortestText(double value) {
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    MPFR_DECL_INIT(exact, 53);
    mpfr_set_d(exact, std::fabs(value), MPFR_RNDN);
    // Seventeen digits always read back.
    for (int count = 1;; ++count) {
        mpfr_exp_t exponent = 0;
        char* const digitText =
            mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(count), exact, MPFR_RNDN);
        std::string_view digits(digitText);
        const long power = static_cast<long>(exponent);
        if (count == 17 || ReadsBackAs(digits, power - count, std::fabs(value))) {
            while (digits.size() > 1 && digits.back() == '0') // as in 2500
                digits.remove_suffix(1);
            std::string text(value < 0 ? "-" : "");
            text += Written(digits, power);
            mpfr_free_str(digitText);
            return text;
        }
        mpfr_free_str(digitText);
    }
}

} // namespace ramp
