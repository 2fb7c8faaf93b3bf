// Runs under a German locale (decimal comma) set from the environment.
#include "RealText.h"
#include "RecordingSink.h"
#include "ramp/CalculateRamp.h"
#include "ramp/DecimalSeparator.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

TEST(DecimalSeparator, ComesFromTheEnvironmentUntilSet) {
    ASSERT_EQ(ramp::DecimalSeparator(), ',') << "run with LC_ALL=de_DE.UTF-8";
    RecordingSink sink;
    ASSERT_TRUE(ramp::CalculateRamp({"50", "2", "1,8", "2500", "0,1", "10", "8", "M"}, sink));
    EXPECT_EQ(sink.rows.back().line, "{M(20000), 0x133},");
    EXPECT_THROW(ramp::CalculateRamp({"50", "2", "1.8", "2500", "0.1", "10", "8", "M"}, sink),
                 ramp::ERampError);

    ramp::SetDecimalSeparator('.');
    EXPECT_EQ(ramp::DecimalSeparator(), '.');
}

TEST(ParseRealText, IgnoresTheProcessNumericLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(ramp::ParseRealText("1.5", '.'), 1.5);
    EXPECT_EQ(ramp::ParseRealText("1,5", ','), 1.5);
    EXPECT_THROW(ramp::ParseRealText("1,5", '.'), ramp::ERampError);
    std::setlocale(LC_ALL, "C");
}

TEST(SeparatorFromLocaleText, TakesOneAsciiCharacterOrFallsBackToPoint) {
    EXPECT_EQ(ramp::SeparatorFromLocaleText("."), '.');
    EXPECT_EQ(ramp::SeparatorFromLocaleText(","), ',');
    EXPECT_EQ(ramp::SeparatorFromLocaleText("'"), '\'');
    EXPECT_EQ(ramp::SeparatorFromLocaleText(""), '.');
    EXPECT_EQ(ramp::SeparatorFromLocaleText(",,"), '.');
    EXPECT_EQ(ramp::SeparatorFromLocaleText("\xd9\xab"), '.'); // Arabic decimal separator
    EXPECT_EQ(ramp::SeparatorFromLocaleText(" "), '.');
}

} // namespace
