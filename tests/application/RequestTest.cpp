// Texts a face was given, read as a request by the table of inputs.
#include "application/Request.h"

#include "Calculated.h"
#include "application/Wording.h"

#include <gtest/gtest.h>

namespace {

using application::TLanguage;
using application::TRequestError;
using TKind = TRequestError::TKind;

// Lays texts of several kinds over the worked example and reads them in one call, then turns the
// request back into texts and reads those. The second call is handed U'.' again while the request
// holds U',', so the two can agree only if TextsOf records the separator: without it a clock
// written 1,5e6 would not read.
TEST(Request, ReadsEveryInputByTheTable) {
    application::TGivenTexts given = WorkedTexts();
    given.Give("decimal-separator", ",");
    given.Give("timer-clock", "1,5e6");
    // A leading $ marks hexadecimal: $10 is 1 × 16 + 0 = 16, the prescaler expected below.
    given.Give("prescaler", "$10");
    // A choice's word with blanks around it, as every text.
    given.Give("check-width", " 16 ");
    given.Give("reload", "\ttop ");
    given.Give("profile", " s-curve");
    const auto read = application::ReadRequest(given, U'.');
    const auto* request = std::get_if<application::TRequest>(&read);
    ASSERT_NE(request, nullptr);
    // The motor's values stay texts in Params and are compared as strings, unlike the timer's,
    // which are numbers by now.
    EXPECT_EQ(request->Params.HoldingTorque, "50");
    EXPECT_EQ(request->Params.MacroName, "M");
    EXPECT_EQ(request->DecimalSeparator, U',');
    ASSERT_TRUE(request->Table.Timer);
    EXPECT_EQ(request->Table.Timer->Clock, 1.5e6); // read in the separator given with it
    EXPECT_EQ(request->Table.Timer->Prescaler, 16);
    EXPECT_EQ(request->Table.CheckWidth, 16);
    EXPECT_EQ(request->Table.Reload, formats::TReload::Top);
    EXPECT_EQ(request->Table.Profile, ramp::TProfile::SCurve);
    // The texts it records read back as the same request.
    const auto again = application::ReadRequest(application::TextsOf(*request), U'.');
    ASSERT_TRUE(std::holds_alternative<application::TRequest>(again));
    EXPECT_TRUE(application::SameTexts(std::get<application::TRequest>(again), *request));
}

// Gives the worked example one bad text or pair per case and expects an error made of a kind and a
// key, the facts from which RequestErrorText builds the sentence in either language. Where one
// text lacks another it needs, the key names the one that was given: a lone prescaler is reported
// under prescaler, not timer-clock.
TEST(Request, RefusesTextsAsFacts) {
    const struct {
        const char* name;
        // Strings that keep their own length, since one value holds a NUL: its 15 bytes are 50,
        // the NUL and the 12 of --holding=60. Taken as a plain C string it would end after 50 and
        // read as a good number.
        std::vector<std::pair<std::string_view, std::string>> texts;
        TKind kind;
        std::string_view key;
        const char* chinese;
        const char* english;
    } cases[] = {
        {"a clock that does not read",
         {{"timer-clock", "fast"}},
         TKind::NotAccepted,
         "timer-clock",
         "“定时器时钟”必须是大于 0 的实数（Hz），而不是“fast”。",
         "“Timer clock” must be a real number of hertz above 0, not “fast”."},
        {"a prescaler without a clock",
         {{"prescaler", "8"}},
         TKind::Needs,
         "prescaler",
         "“预分频”需要同时填写“定时器时钟”。",
         "“Prescaler” needs “Timer clock” too."},
        {"a NUL smuggled into a value",
         {{"holding", std::string("50\0--holding=60", 15)}},
         TKind::NulCharacter,
         "holding",
         nullptr,
         nullptr},
        {"a line break in the macro",
         {{"macro", "M\nN"}},
         TKind::MacroNotPrintable,
         "macro",
         nullptr,
         nullptr},
        // The exponential follows the model's acceleration: one given would be ignored.
        {"an acceleration for the exponential",
         {{"profile", "exponential"}, {"decel-acceleration", "2e4"}},
         TKind::NeedsProfile,
         "decel-acceleration",
         "“减速段的加速度”只用于线性或 S 曲线加速：指数加速按模型的加速度进行。",
         "“Braking acceleration” is for a linear or S-curve ramp: the exponential follows the "
         "model's acceleration."},
        {"a separator that reads as a digit",
         {{"decimal-separator", "1"}},
         TKind::NotAccepted,
         "decimal-separator",
         nullptr,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        application::TGivenTexts given = WorkedTexts();
        for (const auto& [key, text] : c.texts)
            given.Give(key, text);
        const auto read = application::ReadRequest(given, U'.');
        const auto* error = std::get_if<TRequestError>(&read);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->Kind, c.kind);
        EXPECT_EQ(error->Key, c.key);
        // A null text leaves the wording of that case unchecked; its kind and key are still
        // compared above.
        if (c.chinese != nullptr) {
            EXPECT_EQ(application::RequestErrorText(*error, TLanguage::Chinese), c.chinese);
        }
        if (c.english != nullptr) {
            EXPECT_EQ(application::RequestErrorText(*error, TLanguage::English), c.english);
        }
    }
}

} // namespace
