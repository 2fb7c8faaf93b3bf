// Runs under a locale set from the environment; TARVIK_EXPECT_SEPARATOR holds its decimal
// separator in UTF-8.
#include "RealText.h"
#include "RecordingSink.h"
#include "ramp/CalculateRamp.h"
#include "ramp/DecimalSeparator.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

std::string ExpectedSeparator() {
    // The fallback '.' suits a locale with a decimal point, which the EXPECT_NE below then reports
    // as the wrong set-up.
    const char* expected = std::getenv("TARVIK_EXPECT_SEPARATOR");
    return expected ? expected : ".";
}

TEST(EnvironmentDecimalSeparator, IsTheLocalesOneCharacter) {
    const std::string separator = ExpectedSeparator();
    const char32_t read = ramp::EnvironmentDecimalSeparator();
    EXPECT_EQ(read, ramp::SeparatorFromLocaleText(separator));
    EXPECT_NE(read, U'.') << "run with LC_ALL naming a locale without a decimal point";

    // Two parameters use the locale's own separator, such as 1,8 and 0,1; the ramp ends at 2500 ×
    // 8 = 20000 only if they are read with it.
    RecordingSink sink;
    const ramp::TRampParams params{
        "50", "2", "1" + separator + "8", "2500", "0" + separator + "1", "10", "8", "M"};
    ASSERT_TRUE(ramp::CalculateRamp(params, sink, read));
    EXPECT_EQ(sink.rows.back().line, "{M(20000), 0x133},");
}

TEST(ParseRealText, IgnoresTheProcessNumericLocale) {
    // Puts the C library into the environment's locale, where strtod would take that separator;
    // the parser must follow its argument alone. The C locale is set again at the end for tests
    // that run later in the process.
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    ASSERT_EQ(std::localeconv()->decimal_point, ExpectedSeparator());
    EXPECT_EQ(ramp::ParseRealText("1.5", '.'), 1.5);
    EXPECT_EQ(ramp::ParseRealText("1,5", ','), 1.5);
    EXPECT_THROW(ramp::ParseRealText("1,5", '.'), ramp::ERampError);
    std::setlocale(LC_ALL, "C");
}

} // namespace
