/*
 * Checks ReadProfile against fixed texts, then feeds it each name ProfileName gives. Blanks around
 * a name are dropped, but case, the hyphen and the full length count.
 */
#include "ramp/RampProfile.h"

#include <gtest/gtest.h>

namespace {

using ramp::TProfile;

TEST(RampProfile, ReadsTheNamesItWritesBlanksAroundThemIgnored) {
    const struct {
        const char* text;
        std::optional<TProfile> profile;
    } cases[] = {
        {"exponential", TProfile::Exponential},
        {"linear", TProfile::Linear},
        {" s-curve\t", TProfile::SCurve},
        {"S-curve", std::nullopt},
        {"scurve", std::nullopt},
        {"lin", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ramp::ReadProfile(c.text), c.profile) << c.text;
    // The round trip keeps reader and writer from drifting apart.
    for (const TProfile profile : {TProfile::Exponential, TProfile::Linear, TProfile::SCurve})
        EXPECT_EQ(ramp::ReadProfile(ramp::ProfileName(profile)), profile);
}

} // namespace
