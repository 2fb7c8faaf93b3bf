// What the faces say of a ramp beside its plot: numbers in the ramp's separator, what an earlier
// ramp is named by, and the summary.
#include "application/Summary.h"

#include "Calculated.h"
#include "application/NumberText.h"

#include <gtest/gtest.h>

namespace {

using application::TLanguage;

// Quantity keeps five significant digits with their zeros, so 2500 reads 2500.0 and 0.05 reads
// 0.050000, and turns to an exponent for 1e20 and 1.5e-7. Exact keeps up to twelve digits and
// drops trailing zeros. Fixed keeps the decimals asked for, however long the number grows. The
// separator replaces the point in all three; U+066B lies outside ASCII, so a plain char could not
// hold it.
TEST(NumberText, TakesTheRampsSeparator) {
    const struct {
        char32_t separator;
        double value;
        // With one decimal 0.05 gives 0٫1, because the nearest double lies slightly above 0.05 and
        // so rounds up.
        const char *quantity, *exact, *fixed1;
    } cases[] = {
        {U'.', 3183.0988618379065, "3183.1", "3183.09886184", "3183.1"},
        {U',', 0.015389708905623675, "0,015390", "0,0153897089056", "0,0"},
        {U'٫', 0.05, "0٫050000", "0٫05", "0٫1"},
        {U'.', 2500.0, "2500.0", "2500", "2500.0"},
        {U'.', 1e20, "1.0000e+20", "1e+20", "100000000000000000000.0"},
        {U'.', 1.5e-7, "1.5000e-07", "1.5e-07", "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const application::TNumberText number(c.separator);
        EXPECT_EQ(number.Quantity(c.value), c.quantity);
        EXPECT_EQ(number.Exact(c.value), c.exact);
        EXPECT_EQ(number.Fixed(c.value, 1), c.fixed1);
    }
}

// The body carries the figures, while warnings go in a text of their own. A 1 MHz timer needs
// 1000000 / 3632 = 275 ticks for the first plateau and 1000000 / 20000 = 50 for the last. Plateau
// 8 deviates most: its 55.48 ticks become 55, which runs at 18181.8 instead of 18024 microsteps a
// second, 0.8756 % too fast.
TEST(Summary, SaysWhatTheRampIs) {
    const struct {
        const char* name;
        std::optional<application::TRampRecord> ramp;
        // With the reload Top the figure shown is one less than the ticks: 720 MHz / 4 / 3632 is
        // 49559 ticks, so the top is 49558. Prescaler 3 would need 66079 ticks, more than 65535.
        formats::TTableOptions timer;
        TLanguage language;
        std::string warnings;
        std::vector<std::string> lines; // lines the body holds
    } cases[] = {
        {"none", std::nullopt, {}, TLanguage::Chinese, "", {"还没有加速曲线。"}},
        {"worked example",
         Calculated(),
         {},
         TLanguage::Chinese,
         "",
         {"极限频率 X = 3183.1 Hz", "台阶数 N = 10", "细分数 M = 8", "总微步数 Σ = 2063",
          "末台阶速度 = 20000 微步/秒"}},
        {"in English",
         Calculated(),
         {},
         TLanguage::English,
         "",
         {"Limit frequency X = 3183.1 Hz", "Plateaus N = 10", "Total microsteps Σ = 2063"}},
        {"with a timer",
         Calculated(),
         {.Timer = formats::TTimer{1e6, "1e6", 1}},
         TLanguage::Chinese,
         "",
         {"首台阶计数值 = 275", "末台阶计数值 = 50",
          "定时器速度的最大相对偏差 = 0.87560 %（台阶 8）"}},
        {"its top, a prescaler chosen to fit 16 bits",
         Calculated(),
         // At 1 to 3, the first plateau's 198238 ticks / prescaler do not fit 16 bits.
         {.Timer = formats::TTimer{720e6, "720e6", 1},
          .Reload = formats::TReload::Top,
          .PrescalerChoice = formats::TPrescalerChoice{},
          .CheckWidth = 16},
         TLanguage::English,
         "",
         {"Timer clock = 720000000 Hz, prescaler\u00A04, chosen to fit",
          "First plateau top = 49558"}},
        {"no prescaler fits",
         Calculated(),
         {.Timer = formats::TTimer{72e9, "72e9", 1},
          .PrescalerChoice = formats::TPrescalerChoice{{1, 8}},
          .CheckWidth = 16},
         TLanguage::English,
         "no prescaler fits: with the largest, 8, the timer value 2477974 of plateau 1 does not "
         "fit an unsigned 16-bit field.",
         {"Total microsteps Σ = 2063"}},
        {"cut short by a fault",
         Calculated({{"microsteps", "8.0"}}),
         {},
         TLanguage::Chinese,
         "错误：计算中途出错，只得到 0 个台阶（应有 10 个）。\n'8.0' is not a valid integer value.",
         {"细分数 M = —", "末台阶速度 = — 微步/秒"}},
        {"warned of",
         Calculated({{"plateaus", "1000"}}),
         {},
         TLanguage::Chinese,
         "警告：有 191 个台阶的步数为 0；第一个是台阶 1。",
         {"台阶数 N = 1000"}},
        {"linear at the model's acceleration",
         Calculated({{"profile", "linear"}}),
         {},
         TLanguage::Chinese,
         // Its last v lies a few ulps below F, which truncates to F − 1.
         "警告：末台阶速度 19992 微步/秒 低于目标速度 M·F = 20000 微步/秒。",
         {"加速曲线形状：线性", "起始速度 S = 0 Hz",
          "加速度 a = 6831.0 Hz/s（模型在 F 处的加速度 (X − F) / T）"}},
        {"an S-curve from a start speed, its peak given",
         Calculated({{"profile", "s-curve"}, {"start-speed", "100"}, {"acceleration", "2500.5"}}),
         {},
         TLanguage::English,
         "Warning: The last plateau runs at 19992 microsteps/s, below the target speed M·F = "
         "20000 microsteps/s.",
         {"Ramp profile: S-curve", "Start speed S = 100 Hz", "Peak acceleration a = 2500.5 Hz/s"}},
        {"an S-curve at the model's acceleration, in English",
         Calculated({{"profile", "s-curve"}}),
         {},
         TLanguage::English,
         "",
         {"Peak acceleration a = 6831.0 Hz/s (the model's at F, (X − F) / T)"}},
        {"the exponential from a start speed",
         Calculated({{"start-speed", "300"}}),
         {},
         TLanguage::Chinese,
         "",
         {"加速曲线形状：指数", "起始速度 S = 300 Hz"}},
        {"asking more than the model gives",
         Calculated({{"profile", "linear"},
                     {"plateaus", "4"},
                     {"start-speed", "500"},
                     {"acceleration", "2e4"}}),
         {},
         TLanguage::English,
         "Warning: Plateau 3 asks an acceleration of 20000 Hz/s, more than the 16831 Hz/s the "
         "model gives at the speed it leaves (plateau speed 2000.0 Hz).",
         {"Acceleration a = 20000 Hz/s"}},
        {"warned of in English",
         Calculated({{"plateaus", "1000"}}),
         {},
         TLanguage::English,
         "Warning: Plateaus of 0 steps: 191; the first is plateau 1.",
         {"Plateaus N = 1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const application::TRampSummaryText summary =
            application::SummaryText(c.ramp, {}, c.timer, c.language);
        // Compared whole, so an empty expectation also proves that the case raises no warning.
        EXPECT_EQ(summary.Warnings, c.warnings);
        // The line breaks put around both texts make a match cover a whole line: without them the
        // expected N = 10 would also be found in a body that says N = 1000.
        for (const std::string& line : c.lines)
            EXPECT_NE(("\n" + summary.Body + "\n").find("\n" + line + "\n"), std::string::npos)
                << line << " in\n"
                << summary.Body;
    }
}

// The exponential from standstill says nothing of its shape: the figures it always had.
TEST(Summary, TheExponentialFromStandstillIsNotNamed) {
    // The first set of texts gives neither a profile nor a start speed, the second gives both at
    // the values that mean the same ramp.
    for (const auto& texts : {std::vector<std::pair<std::string_view, std::string>>{},
                              {{"profile", "exponential"}, {"start-speed", "0"}}}) {
        const std::string body =
            application::SummaryText(Calculated(texts), {}, {}, TLanguage::English).Body;
        // Fragments of the labels are looked for, not whole lines, so a profile or a start speed
        // would be caught whatever value follows it.
        EXPECT_EQ(body.find("profile"), std::string::npos) << body;
        EXPECT_EQ(body.find("S ="), std::string::npos) << body;
    }
}

// TPlateau is filled in the order number, speed, steps, which is also the order of the text. The
// three are whole numbers, so no decimal separator is passed.
TEST(Summary, ReadoutNamesThePlateau) {
    const ramp::TPlateau plateau{3, 9416, 144};
    EXPECT_EQ(application::ReadoutText(plateau, TLanguage::Chinese),
              "台阶 3\n速度 9416 微步/秒\n步数 144");
    EXPECT_EQ(application::ReadoutText(plateau, TLanguage::English),
              "Plateau 3\nSpeed 9416 microsteps/s\nSteps 144");
}

} // namespace
