/*
 * Maps profiles to their names and back, reading by comparison with ProfileName so that both
 * directions share one spelling.
 */
#include "ramp/RampProfile.h"

#include "ramp/Trim.h"

namespace ramp {

namespace {

constexpr TProfile kProfiles[] = {TProfile::Exponential, TProfile::Linear, TProfile::SCurve};

} // namespace

std::string_view ProfileName(TProfile profile) {
    switch (profile) {
    case TProfile::Exponential:
        return "exponential";
    case TProfile::Linear:
        return "linear";
    case TProfile::SCurve:
        return "s-curve";
    }
    return {};
}

// Blanks are trimmed but case counts: "Linear" gives nothing. A profile absent from kProfiles is
// never recognised.
std::optional<TProfile> ReadProfile(std::string_view text) {
    const std::string_view name = TrimBlanks(text);
    for (const TProfile profile : kProfiles)
        if (name == ProfileName(profile))
            return profile;
    return std::nullopt;
}

} // namespace ramp
