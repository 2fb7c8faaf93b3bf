#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ramp {

// The shape of the speed over time. The model f(t) = X (1 - e^(-t/T)) lets the motor accelerate
// at (X - f) / T at speed f: the exponential ramp follows it, the others keep within it.
enum class TProfile {
    Exponential, // X - (X - S) e^(-t/T)
    Linear,      // S + a t
    SCurve,      // S + (F - S) p(t / Ta), p(x) = x^3 (10 - 15 x + 6 x^2): a is its peak at Ta / 2
};

// A ramp's profile and the texts that go with it, read as the real entries are. A text that is
// not given takes its default; a given one is read, a blank one included (and faults).
struct TProfileTexts {
    TProfile Profile = TProfile::Exponential;
    std::optional<std::string> StartSpeed{};   // S, Hz; 0 when not given
    std::optional<std::string> Acceleration{}; // a, Hz/s; (X - F) / T when not given; not
                                               // read for the exponential
};

// "exponential", "linear" or "s-curve".
std::string_view ProfileName(TProfile profile);
// The profile a text names, blanks around it ignored; nothing for any other text.
std::optional<TProfile> ReadProfile(std::string_view text);

} // namespace ramp
