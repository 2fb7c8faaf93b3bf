#pragma once

#include <cstdint>
#include <string>

namespace application {

// Numbers in the decimal separator of a ramp's texts, as the user typed the entries, the same on
// every system whatever its locale.
class TNumberText {
public:
    explicit TNumberText(char32_t separator);

    // Five significant digits, trailing zeros kept: 3183.1, 0.015390; beyond 10^15 or below
    // 10^-5, in scientific notation: 1.0000e+20.
    std::string Quantity(double value) const;
    // Up to twelve significant digits, as few as the value needs: 0.05, 2500, 1e+157.
    std::string Exact(double value) const;
    // A fixed number of decimals: 50.0, 1234.
    std::string Fixed(double value, int decimals) const;

private:
    std::string Local(std::string text) const;

    std::string separator_;
};

} // namespace application
