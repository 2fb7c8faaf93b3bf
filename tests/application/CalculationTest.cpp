// A calculation for a face and a document, with their outcomes as facts and in words.
#include "Calculated.h"
#include "application/Wording.h"
#include "ramp/RampTypes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using application::TLanguage;
using application::TOutcome;
using TKind = TOutcome::TKind;

// Counts what reaches a face's sink.
struct TCountingSink final : ramp::TRampSink {
    // Stays 0 when a calculation stops before its table, which tells an early fault from one met
    // while the plateaus are worked out.
    int begun = 0;
    int plateaus = 0;
    void BeginTable(const ramp::TRampShape&) override { ++begun; }
    void AddPlateau(const ramp::TPlateau&, std::string_view) override { ++plateaus; }
};

TEST(Calculation, DeliversTheRampToTheFaceAndKeepsIt) {
    TCountingSink sink;
    // The sink is passed by address and outlives the call, so its counts can be set against the
    // ramp that the calculation keeps.
    const application::TCalculation calculation =
        application::Calculate(WorkedTexts(), U'.', &sink);
    EXPECT_EQ(calculation.Outcome.Kind, TKind::Delivered);
    EXPECT_EQ(sink.begun, 1);
    EXPECT_EQ(sink.plateaus, 10);
    // Stops the test here if no ramp was kept, because the lines below dereference it.
    ASSERT_TRUE(calculation.Ramp);
    ASSERT_EQ(calculation.Ramp->Plateaus.size(), 10u);
    // The last plateau runs at the full frequency, counted in microsteps: 2500 Hz × 8 = 20000.
    EXPECT_EQ(calculation.Ramp->Plateaus.back().Speed, 20000);
    EXPECT_EQ(calculation.Ramp->Request.Params.MacroName, "M");
    // A delivered outcome gives no box at all, rather than a box with empty texts.
    EXPECT_FALSE(application::OutcomeBox(calculation.Outcome, TLanguage::Chinese, U'.'));
}

// Each way a calculation can stop, with the box a face shows for it.
TEST(Calculation, OutcomesAreFactsWordedAtTheEdge) {
    // Two rows hold two bad entries at once, to fix which one is told: a step angle of 0 or a
    // detent of 0 comes before plateaus of 0. The limit in the frequency row is 50 × 2 = 100 over
    // 1.8° in radians, 0.0314159, which is 3183.1 Hz; 4000 Hz lies above it.
    const struct {
        const char* name;
        std::vector<std::pair<std::string_view, std::string>> texts;
        TKind kind;
        // Also says whether a ramp is kept: the loop expects calculation.Ramp exactly where
        // BeginTable was called. A time constant of 0 and an unreadable microsteps text fault
        // after that point, so their ramps are kept though incomplete.
        bool tableBegun;
        // A nullptr leaves the wording unchecked for that row; the box itself must still be there.
        const char* message; // in Chinese
        // Compared in every row, so "" asserts that the box gives no hint.
        const char* detail;  // in Chinese
        // Unlike "", which asserts an empty detail, nullptr skips the English check.
        const char* englishDetail;
    } cases[] = {
        {"blank entries, named in the entries' order of reading",
         {{"detent", " "}, {"holding", ""}},
         TKind::Incomplete,
         false,
         "请填写完整的计算参数！",
         "未填写：步进电机的静止转矩(HOLDING TORQUE)、步进电机的阻尼转矩(DETENT TORQUE)。",
         "Not filled in: Holding torque, Detent torque."},
        {"more plateaus than a table shows",
         {{"plateaus", "1000001"}},
         TKind::TooManyPlateaus,
         false,
         "台阶数不能大于 1000000.",
         "",
         ""},
        {"a running frequency at the limit",
         {{"frequency", "4000"}},
         TKind::Fault,
         false,
         "Invalid floating point operation.",
         "运行频率必须低于极限频率 X = 3183.1 Hz（X = D·H/θ）",
         "The running frequency must stay below the limit frequency X = 3183.1 Hz (X = D·H/θ)"},
        {"a step angle of 0",
         {{"step-angle", "0"}, {"plateaus", "0"}},
         TKind::Fault,
         false,
         "Floating point division by zero.",
         "固有步距角为 0 时没有极限频率：请填写电机的步距角，例如 1.8。",
         nullptr},
        {"no plateaus",
         {{"plateaus", "0"}},
         TKind::Fault,
         false,
         "Floating point division by zero.",
         "台阶数为 0 时无法划分台阶：请填写 1 或更大的台阶数。",
         nullptr},
        {"a detent of 0 and no plateaus: the detent faults first",
         {{"detent", "0"}, {"plateaus", "0"}},
         TKind::Fault,
         false,
         "Floating point division by zero.",
         "",
         ""},
        {"a time constant of 0",
         {{"time-constant", "0"}},
         TKind::Fault,
         true,
         "Invalid floating point operation.",
         "时间常数为 0 时加速时间为 0，台阶没有时长：请填写大于 0 的时间常数。",
         nullptr},
        {"a text that does not read has no hint",
         {{"microsteps", "8.0"}},
         TKind::Fault,
         true,
         "'8.0' is not a valid integer value.",
         "",
         ""},
        {"a macro that would garble every line",
         {{"macro", "M\u0085N"}},
         TKind::Refused,
         false,
         nullptr,
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so that a table begun in one row is not counted in the next.
        TCountingSink sink;
        const application::TCalculation calculation =
            application::Calculate(WorkedTexts(c.texts), U'.', &sink);
        const TOutcome& outcome = calculation.Outcome;
        EXPECT_EQ(outcome.Kind, c.kind);
        EXPECT_EQ(sink.begun, c.tableBegun ? 1 : 0);
        EXPECT_EQ(calculation.Ramp.has_value(), c.tableBegun);
        const auto box = application::OutcomeBox(outcome, TLanguage::Chinese, U'.');
        // Ends the whole test, not only this row, when there is no box, since the checks below
        // dereference it.
        ASSERT_TRUE(box);
        // The test for nullptr also keeps a null pointer out of the string comparison.
        if (c.message != nullptr) {
            EXPECT_EQ(box->Message, c.message);
        }
        EXPECT_EQ(box->Detail, c.detail);
        if (c.englishDetail != nullptr) {
            EXPECT_EQ(application::OutcomeBox(outcome, TLanguage::English, U'.')->Detail,
                      c.englishDetail);
        }
    }
}

TEST(Calculation, DocumentsAreTheCommandLinesAndRefuseWhatTheyCannotWrite) {
    std::string bytes;
    // Appends each piece to bytes, so the checks see the whole document however it is split up.
    // The capture is by reference, so clearing bytes between calls starts the next document from
    // nothing.
    const auto output = [&bytes](std::string_view piece) { bytes += piece; };
    // std::get throws if the texts do not read as a request, so the test rests on the worked
    // example being readable.
    const auto request =
        std::get<application::TRequest>(application::ReadRequest(WorkedTexts(), U'.'));
    TOutcome outcome =
        application::WriteDocument(*formats::FindOutputFormat("lines"), request, output);
    EXPECT_EQ(outcome.Kind, TKind::Delivered);
    // The first line is 17 characters long, its line break included. 0x37 is the first plateau's
    // step count, 55.
    EXPECT_EQ(bytes.substr(0, 17), "{M(3630), 0x37},\n");
    // Without this the check below that a refusal writes nothing would find the lines of the
    // document before it.
    bytes.clear();
    // The worked example gives no timer clock, which is what this format asks for.
    outcome = application::WriteDocument(*formats::FindOutputFormat("c-ticks"), request, output);
    EXPECT_EQ(outcome.Kind, TKind::Refused);
    ASSERT_TRUE(outcome.RequestError);
    EXPECT_EQ(outcome.RequestError->Kind, application::TRequestError::TKind::FormatNeedsTimer);
    EXPECT_EQ(application::OutcomeBox(outcome, TLanguage::Chinese, U'.')->Message,
              "定时器计数值速度表需要定时器时钟。");
    // The refusal comes before the first piece is written, so no partial document is left behind.
    EXPECT_TRUE(bytes.empty());
    application::TRequest braking = request;
    // A blank text, not an absent one: it asks for a braking table while leaving its time constant
    // unfilled. The outcome is therefore Incomplete and names that key.
    braking.Table.DecelTimeConstant = " ";
    outcome = application::WriteDocument(*formats::FindOutputFormat("json"), braking, output);
    EXPECT_EQ(outcome.Kind, TKind::Incomplete);
    EXPECT_EQ(outcome.MissingKeys, std::vector<std::string_view>{"decel-time-constant"});
    EXPECT_TRUE(bytes.empty());
    // A braking table's fault is mended in its own entries.
    const struct {
        // std::nullopt leaves an entry out, so each row faults through one braking entry alone.
        std::optional<std::string> timeConstant, plateaus;
        const char* hint;
    } braked[] = {
        {"0", std::nullopt,
         "减速时间常数为 0 时减速时间为 0，减速段的台阶没有时长：请填写大于 0 的减速时间常数。"},
        {std::nullopt, "0",
         "减速段的台阶个数为 0 时无法划分减速台阶：请填写 1 或更大的减速段台阶个数。"},
    };
    for (const auto& c : braked) {
        // Both fields are assigned in each round, which also clears what the last round set. The
        // first round replaces the blank text from above, and the second takes away the "0" that
        // would otherwise fault again.
        braking.Table.DecelTimeConstant = c.timeConstant;
        braking.Table.DecelPlateaus = c.plateaus;
        outcome = application::WriteDocument(*formats::FindOutputFormat("json"), braking, output);
        EXPECT_EQ(outcome.Kind, TKind::Fault);
        // The acceleration table of this request is sound, so the fault must be marked as the
        // braking table's. The hint then speaks of the braking entries, where the same "0" in
        // "time-constant" is explained by that entry's own words.
        EXPECT_EQ(outcome.FaultTable, formats::TTable::Deceleration);
        EXPECT_EQ(application::OutcomeBox(outcome, TLanguage::Chinese, U'.')->Detail, c.hint);
    }
}

// Gathers the lines a face's sink receives.
struct TLineSink final : ramp::TRampSink {
    std::vector<std::string> lines;
    // Must be defined because the base declares it, but the lines alone are compared here.
    void BeginTable(const ramp::TRampShape&) override {}
    void AddPlateau(const ramp::TPlateau&, std::string_view line) override {
        // Copied into a string, because a string_view does not own its characters and the lines
        // are read after the calculation has returned.
        lines.emplace_back(line);
    }
};

// A kept ramp's lines written again are those its calculation delivered: the macro trimmed,
// step counts of every width and sign.
TEST(Calculation, KeptRampWritesItsLinesAgain) {
    // The rows cover the worked example as it is, a macro with blanks around it and many plateaus,
    // a negative step count with a macro outside ASCII, and very large counts: $7FFFFFFF is
    // hexadecimal for 2147483647, the largest 32-bit signed integer.
    const std::vector<std::pair<std::string_view, std::string>> cases[] = {
        {},
        {{"macro", "  SPEED_TABLE\t"}, {"plateaus", "500"}},
        {{"microsteps", "-3"}, {"macro", "速度"}},
        {{"plateaus", "3"}, {"microsteps", "$7FFFFFFF"}},
    };
    for (const auto& changes : cases) {
        TLineSink sink;
        const application::TCalculation calculation =
            application::Calculate(WorkedTexts(changes), U'.', &sink);
        ASSERT_TRUE(calculation.Ramp);
        // Equal lengths let one index serve both the delivered lines and the lines written again;
        // the check after it makes sure that the loop compares at least one line.
        ASSERT_EQ(sink.lines.size(), calculation.Ramp->Plateaus.size());
        ASSERT_FALSE(sink.lines.empty());
        application::TRampLines lines(*calculation.Ramp);
        // Runs from the last line to the first, so a line must come out right without the ones
        // before it having been asked for. The test i-- > 0 compares before it subtracts: 3 lines
        // give 2, 1, 0 and then stop, with no unsigned index below 0 used.
        for (std::size_t i = sink.lines.size(); i-- > 0;)
            EXPECT_EQ(lines.Line(i), sink.lines[i]) << i;
    }
}

// A document's refusal of a start speed or an acceleration, and its excess over the model, in
// the words of each language, the figures in the ramp's separator.
TEST(Calculation, ProfilesRefusalsAndExcessAreWordedInEachLanguage) {
    // The derived figures follow from X = 3183,09886184 and T = 0,1. With F = 4000, (X − F) / T is
    // -816,90113816 / 0,1 = -8169,01138162. With F = 2500 and T₂ = -0,1 it is 683,09886184 / -0,1
    // = -6830,98861838.
    const struct {
        std::vector<std::pair<std::string_view, std::string>> texts;
        const char* chinese;
        const char* english;
    } cases[] = {
        {{{"start-speed", "2600,5"}},
         "起始速度 S = 2600,5 Hz 必须不小于 0，并且低于匀速运行频率 F = 2500 Hz。",
         "The start speed S = 2600,5 Hz must be at least 0 and below the running frequency F = "
         "2500 Hz."},
        {{{"profile", "linear"}, {"acceleration", "-0,5"}},
         "加速度 a = -0,5 Hz/s 必须大于 0。",
         "The acceleration a = -0,5 Hz/s must be above 0."},
        {{{"profile", "s-curve"}, {"frequency", "4000"}},
         "加速度 a = (X − F) / T = -8169,01138162 Hz/s 必须大于 0（极限频率 X = 3183,09886184 "
         "Hz，匀速运行频率 F = 4000 Hz）。",
         "The acceleration a = (X − F) / T = -8169,01138162 Hz/s must be above 0 (limit frequency "
         "X = 3183,09886184 Hz, running frequency F = 4000 Hz)."},
        // The braking table's, named by its own texts.
        {{{"profile", "linear"}, {"stop-speed", "2500"}},
         "减速终止速度 S₂ = 2500 Hz 必须不小于 0，并且低于匀速运行频率 F = 2500 Hz。",
         "The braking stop speed S₂ = 2500 Hz must be at least 0 and below the running frequency "
         "F = 2500 Hz."},
        {{{"profile", "s-curve"}, {"decel-acceleration", "0"}},
         "减速段的加速度 a₂ = 0 Hz/s 必须大于 0。",
         "The braking acceleration a₂ = 0 Hz/s must be above 0."},
        {{{"profile", "linear"}, {"decel-time-constant", "-0,1"}},
         "减速段的加速度 a₂ = (X − F) / T₂ = -6830,98861838 Hz/s 必须大于 0（极限频率 X = "
         "3183,09886184 Hz，匀速运行频率 F = 2500 Hz）。",
         "The braking acceleration a₂ = (X − F) / T₂ = -6830,98861838 Hz/s must be above 0 (limit "
         "frequency X = 3183,09886184 Hz, running frequency F = 2500 Hz)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        // The step angle and the time constant are given again because the worked example writes
        // them with a point, which does not read once the separator is a comma. The other figures
        // of the example are whole numbers.
        application::TGivenTexts given = WorkedTexts(
            {{"decimal-separator", ","}, {"step-angle", "1,8"}, {"time-constant", "0,1"}});
        // Given last, so a row's texts win over the worked example and over the comma forms above.
        for (const auto& [key, text] : c.texts)
            given.Give(key, text);
        // The argument is a point, yet the texts with commas read: the "decimal-separator" entry
        // decides over it.
        const auto request = std::get<application::TRequest>(application::ReadRequest(given, U'.'));
        std::string bytes;
        const TOutcome outcome =
            application::WriteDocument(*formats::FindOutputFormat("json"), request,
                                       [&bytes](std::string_view piece) { bytes += piece; });
        EXPECT_EQ(outcome.Kind, TKind::Fault);
        // The figures are refused before the document starts, so no output precedes the fault.
        EXPECT_TRUE(bytes.empty());
        // Checks both languages on the same outcome: it holds facts, and the language and
        // separator come in only when the box is made.
        EXPECT_EQ(application::OutcomeBox(outcome, TLanguage::Chinese, U',')->Message, c.chinese);
        EXPECT_EQ(application::OutcomeBox(outcome, TLanguage::English, U',')->Message, c.english);
    }
    // At 2e4 Hz/s from 500 Hz, the third of four plateaus leaves 1500 Hz, where the model gives
    // (X - 1500 Hz) / T.
    const auto request = std::get<application::TRequest>(
        application::ReadRequest(WorkedTexts({{"plateaus", "4"},
                                              {"profile", "linear"},
                                              {"start-speed", "500"},
                                              {"acceleration", "2e4"},
                                              {"decimal-separator", ","},
                                              {"step-angle", "1,8"},
                                              {"time-constant", "0,1"}}),
                                 U'.'));
    // The pieces are thrown away, because only the warnings that come with the document matter
    // here.
    const TOutcome outcome = application::WriteDocument(*formats::FindOutputFormat("lines"),
                                                        request, [](std::string_view) {});
    // The plateaus run at 1000, 1500, 2000 and 2500 Hz. Leaving 1000 Hz the model gives (3183,1 −
    // 1000) / 0,1 = 21831 Hz/s, still above 20000; leaving 1500 Hz it gives 16831. Plateau 4 would
    // get 11831, yet a single warning is expected, naming the first plateau in excess.
    ASSERT_EQ(outcome.Warnings.size(), 1u);
    EXPECT_EQ(application::WarningText(outcome.Warnings[0], TLanguage::Chinese, U','),
              "警告：台阶 3 要求的加速度 20000 Hz/s 超过模型在该速度下允许的 16831 Hz/s（台阶速度 "
              "2000,0 Hz）。");
    EXPECT_EQ(application::WarningText(outcome.Warnings[0], TLanguage::English, U','),
              "Warning: Plateau 3 asks an acceleration of 20000 Hz/s, more than the 16831 Hz/s the "
              "model gives at the speed it leaves (plateau speed 2000,0 Hz).");
}

} // namespace

namespace {

TEST(Calculation, WarningsAreWordedForWhatTheTimerIsGiven) {
    const struct {
        // "top" holds one less than the period. The first and slowest plateau asks for 1000 /
        // 3632, about 0.28 of a count, so the period comes to 0 and the reload value to -1.
        const char* reload;
        const char* chinese;
    } cases[] = {
        {"period",
         "警告：有 10 个台阶的定时器计数值为 0（定时器对这些速度太慢）；第一个是台阶 1。"},
        {"top",
         "警告：有 10 个台阶的定时器周期为 0 个计数（重装值为 -1，定时器对这些速度太慢）；第一个是"
         "台阶 1。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reload);
        // A 1 kHz timer is too slow for every plateau.
        const application::TCalculation calculation = application::Calculate(
            WorkedTexts({{"timer-clock", "1000"}, {"reload", c.reload}}), U'.');
        std::vector<std::string> words;
        for (const formats::TRampWarning& warning : calculation.Outcome.Warnings)
            words.push_back(application::WarningText(warning, TLanguage::Chinese, U'.'));
        // Looks for the wording among all the warnings, so others may stand beside it; a failure
        // prints the whole list.
        EXPECT_NE(std::find(words.begin(), words.end(), c.chinese), words.end())
            << ::testing::PrintToString(words);
    }
}

// With the prescaler a document would choose, so that a face warns as the command line does:
// at 1 GHz prescaler 5 makes every value fit 16 bits, where 1 would not.
TEST(Calculation, WarningsCheckThePrescalerChosen) {
    // Joins the warnings of one calculation into one text, so "" means that there were none.
    const auto warnings =
        [](std::initializer_list<std::pair<std::string_view, std::string>> timer) {
            const application::TCalculation calculation =
                application::Calculate(WorkedTexts(timer), U'.');
            std::string text;
            for (const formats::TRampWarning& warning : calculation.Outcome.Warnings)
                text += formats::EnglishText(warning) + "\n";
            return text;
        };
    // The slowest plateau needs the most counts: 1e9 / 3632 is about 275330. Divided by 4 that is
    // 68832, still above the 65535 of 16 bits; divided by 5 it is 55066, which fits.
    EXPECT_EQ(warnings({{"timer-clock", "1e9"}, {"prescaler", "auto"}, {"check-width", "16"}}), "");
    // With no prescaler asked for, the same counts stay undivided and the width check must warn.
    EXPECT_NE(warnings({{"timer-clock", "1e9"}, {"check-width", "16"}}), "");
    // None fits: the table has no ticks to check, and the summary tells the refusal.
    EXPECT_EQ(warnings({{"timer-clock", "1e9"},
                        {"prescaler", "auto"},
                        {"prescalers", "1"},
                        {"check-width", "16"}}),
              "");
}

} // namespace
