// Documents with the firmware options: ticks, the braking table, warnings and the hint.
#include "formats/OutputFormats.h"
#include "formats/RampChecks.h"
#include "ramp/CalculateRamp.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The ramp most tests start from. Its target speed M·F is 8 · 2500 = 20000 microsteps per second,
// and its limit frequency D·H/θ is 2 · 50 / (1.8 · π / 180) = 3183.1 Hz, so the 2500 Hz asked for
// can be reached. Expected numbers in many tests rest on these texts.
ramp::TRampParams WorkedExample() {
    return {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
}

// One written document: what the writer reported and the bytes it delivered. The text is kept on a
// fault too, so tests can check what came out before it.
struct TDocument {
    formats::TDocumentResult result;
    std::string text;

    // The warnings and the hint as the command line words them.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> words;
        for (const formats::TRampWarning& warning : result.Warnings)
            words.push_back(formats::EnglishText(warning));
        return words;
    }
    std::optional<std::string> Hint() const {
        return result.FrequencyLimit ? std::optional(formats::EnglishHint(*result.FrequencyLimit))
                                     : std::nullopt;
    }
};

// Runs the whole writer in memory. The bytes may come in several pieces, so the callback appends.
// `format` has to be a name that FindOutputFormat knows, because its result is dereferenced at
// once.
TDocument Write(std::string_view format, const ramp::TRampParams& params,
                const formats::TTableOptions& options = {}) {
    TDocument document;
    document.result =
        formats::WriteRampDocument(*formats::FindOutputFormat(format), params, U'.', options,
                                   [&](std::string_view bytes) { document.text += bytes; });
    return document;
}

// Options that ask for a braking table by its own time constant. Without `plateaus` the braking
// table takes the plateau count of the acceleration.
formats::TTableOptions Braking(std::string timeConstant, std::optional<std::string> plateaus = {}) {
    formats::TTableOptions options;
    options.DecelTimeConstant = std::move(timeConstant);
    options.DecelPlateaus = std::move(plateaus);
    return options;
}

// Relies on the layout of "lines": the acceleration, one empty line, then the braking lines. With
// the same time constant and count both tables hold the same plateaus, so the second must be the
// first read backwards.
TEST(Document, BrakingWithTheSameRateIsTheAccelerationReversed) {
    const std::string acceleration = Write("lines", WorkedExample()).text;
    const TDocument both = Write("lines", WorkedExample(), Braking("0.1"));
    ASSERT_EQ(both.result.Outcome, formats::TDocumentResult::TOutcome::Delivered);
    const std::size_t gap = both.text.find("\n\n");
    ASSERT_NE(gap, std::string::npos);
    // The gap starts at the newline that ends the last acceleration line. gap + 1 characters keep
    // that newline, and the braking table starts at gap + 2.
    EXPECT_EQ(both.text.substr(0, gap + 1), acceleration);
    std::vector<std::string> lines, reversed;
    // Each piece keeps its newline, so the pieces can be joined in reverse order without adding
    // any.
    for (std::size_t at = 0, end; (end = acceleration.find('\n', at)) != std::string::npos;
         at = end + 1)
        lines.push_back(acceleration.substr(at, end - at + 1));
    std::string expected;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        expected += *line;
    EXPECT_EQ(both.text.substr(gap + 2), expected);
}

// The braking table starts at plateau 3, its fastest, with the full M·F = 20000, and ends with
// plateau 1. There 0x106 is 262 steps, and M(10220) shows the speed rounded to tens.
TEST(Document, BrakingTableHasItsOwnRateAndCount) {
    const TDocument document = Write("tsv", WorkedExample(), Braking("0.05", "3"));
    EXPECT_NE(document.text.find("\n\nplateau\tspeed\tsteps\tline\n3\t20000\t"), std::string::npos)
        << document.text;
    EXPECT_TRUE(document.text.ends_with("\t{M(10220), 0x106},\n")) << document.text;
}

TEST(Document, BrakingTableStopsBeforeItsFaultAndListsWhatCameBeforeItFastestFirst) {
    // Plateau 9 of the braking ramp needs more than 64 bits for its step count.
    const TDocument document =
        Write("tsv", {"50", "2", "1.8", "2500", "0.1", "1", "8", "M"}, Braking("1e16", "$14"));
    // The message of the fault reaches the result although eight braking plateaus were written
    // before it.
    EXPECT_EQ(document.result.Message, "Invalid floating point operation.");
    // The braking rows run from 8 down to 1, as plateau 9 faults. The step counts are already
    // beyond 32 bits there: the signed number and the hexadecimal one are the same low 32 bits, so
    // -862741175 + 4294967296 = 3432226121 = 0xCC939D49. The count "$14" reads as 20.
    EXPECT_EQ(document.text, "plateau\tspeed\tsteps\tline\n"
                             "1\t20000\t3077\t{M(20000), 0xC05},\n"
                             "\n"
                             "plateau\tspeed\tsteps\tline\n"
                             "8\t11704\t-862741175\t{M(11700), 0xCC939D49},\n"
                             "7\t10600\t-106144620\t{M(10600), 0xF9AC5C94},\n"
                             "6\t9416\t-726377993\t{M(9420), 0xD4B459F7},\n"
                             "5\t8128\t1587973753\t{M(8130), 0x5EA68E79},\n"
                             "4\t6744\t-326850791\t{M(6740), 0xEC84A719},\n"
                             "3\t5248\t-733263399\t{M(5250), 0xD44B49D9},\n"
                             "2\t3632\t-1057437250\t{M(3630), 0xC0F8C9BE},\n"
                             "1\t1880\t143248588\t{M(1880), 0x889CCCC},\n");
}

// Receives a ramp's lines up to its fault.
struct TLineSink final : ramp::TRampSink {
    // Copies of the lines, so what arrived before a fault can still be read after CalculateRamp
    // has thrown.
    std::vector<std::string> Lines;
    void BeginTable(const ramp::TRampShape&) override {}
    void AddPlateau(const ramp::TPlateau&, std::string_view line) override {
        Lines.emplace_back(line);
    }
};

// Checks the braking table against an independent calculation: the braking texts go through
// CalculateRamp as if they were an acceleration, and the lines the sink received are compared in
// reverse. The cases mix ramps that finish with ones that fault, at once or after some plateaus,
// and with counts that give no plateaus.
TEST(Document, BrakingTableIsItsRampReversedUpToTheSameFault) {
    const struct {
        const char* timeConstant;
        const char* plateaus;
        const char* microsteps;
    } cases[] = {
        {"0.1", "10", "8"},          {"0.05", "3", "8"},  {"1e16", "20", "8"},
        {"3e16", "7", "8"},          {"5e16", "10", "8"}, {"0", "10", "8"},
        {"0.1", "0", "8"},           {"0.1", "-4", "8"},  {"-0.1", "10", "8"},
        {"1e300", "5", "8"},         {"x", "10", "8"},    {"1e400", "10", "8"},
        {"0.1", "$7", "8.0"},        {"0.1", "10", "0"},  {"0.1", "10", "1000000"},
        {"1e16", "0x80000000", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.timeConstant) + " " + c.plateaus + " " + c.microsteps);
        // The microstep text of the acceleration, with one plateau, is never read when it
        // faults, so both tables read it alike only from the braking ramp's first plateau on.
        ramp::TRampParams params{"50", "2", "1.8", "2500", "0.1", "1", c.microsteps, "M"};
        // The count -1 gives an acceleration without plateaus, so with "8.0" it is left to the
        // braking ramp to meet that microstep text first.
        params.PlateauCount = std::string(c.microsteps) == "8.0" ? "-1" : "1";
        ramp::TRampParams decel = params;
        // Only the time constant and the count differ between the two ramps, as these are what
        // Braking() passes on.
        decel.TimeConstant = c.timeConstant;
        decel.PlateauCount = c.plateaus;
        TLineSink sink;
        // Stays empty when the ramp finishes; that alone decides below which outcome and message
        // the document must have.
        std::optional<std::string> fault;
        try {
            ramp::CalculateRamp(decel, sink);
        } catch (const ramp::ERampError& error) {
            fault = error.what();
        }
        const TDocument document = Write("lines", params, Braking(c.timeConstant, c.plateaus));
        // The acceleration, the empty line between the tables, the braking lines.
        std::string expected = Write("lines", params).text + "\n";
        // After a fault the sink holds the plateaus before it, and the document must list just
        // those, fastest first. With no lines at all the document ends after the empty line.
        for (auto line = sink.Lines.rbegin(); line != sink.Lines.rend(); ++line)
            expected += *line + "\n";
        EXPECT_EQ(document.text, expected);
        EXPECT_EQ(document.result.Outcome, fault ? formats::TDocumentResult::TOutcome::Fault
                                                 : formats::TDocumentResult::TOutcome::Delivered);
        // The document's message is the text of the error with a full stop added.
        if (fault) {
            EXPECT_EQ(document.result.Message, *fault + ".");
        }
    }
}

// Records what a calculation tells besides its lines: the excess over the model.
struct TExcessSink final : ramp::TRampSink {
    std::vector<std::string> Lines;
    // Empty as long as the calculation stays within the model, since the callback is then not
    // made. A test can so tell "no excess" from an excess with values of 0.
    std::optional<ramp::TAccelerationExcess> Excess;
    void BeginTable(const ramp::TRampShape&) override {}
    void AddPlateau(const ramp::TPlateau&, std::string_view line) override {
        Lines.emplace_back(line);
    }
    void AccelerationExceeded(const ramp::TAccelerationExcess& excess) override { Excess = excess; }
};

// Extends the comparison with a separate calculation to profiles, start and stop speeds and given
// accelerations. Besides the lines, the warning about leaving the motor's model must carry the
// numbers that the separate calculation reported.
TEST(Document, BrakingTableIsItsProfilesRampReversedWithTheSameExcess) {
    using ramp::TProfile;
    // An empty field is an option that is not given. The tests below resolve it as the document
    // should: the stop speed falls back to the start speed, the braking acceleration to the
    // acceleration, and the time constant and plateau count to those of the worked example.
    const struct {
        TProfile profile;
        std::optional<std::string> startSpeed, acceleration;
        std::optional<std::string> stopSpeed, decelAcceleration, decelTimeConstant, decelPlateaus;
    } cases[] = {
        // Within the model, and beyond it from the third of four plateaus at 2e4 Hz/s.
        {TProfile::Linear, "500", "1e4", {}, {}, {}, "4"},
        {TProfile::Linear, "500", "1e4", {}, "2e4", {}, "4"},
        {TProfile::SCurve, {}, {}, "500", "3e4", {}, {}},
        // The model's acceleration at F with the braking table's own time constant.
        {TProfile::Linear, {}, {}, {}, {}, "0.05", "7"},
        {TProfile::SCurve, "300", {}, "0", {}, "0.2", {}},
        {TProfile::Exponential, "500", {}, "1000", {}, "0.05", {}},
        // A fault before the braking table's plateaus.
        {TProfile::Linear, {}, {}, {}, "x", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ramp::ProfileName(c.profile)) + " " + c.stopSpeed.value_or("-") +
                     " " + c.decelAcceleration.value_or("-") + " " +
                     c.decelTimeConstant.value_or("-") + " " + c.decelPlateaus.value_or("-"));
        formats::TTableOptions options;
        options.Profile = c.profile;
        options.StartSpeed = c.startSpeed;
        options.Acceleration = c.acceleration;
        options.StopSpeed = c.stopSpeed;
        options.DecelAcceleration = c.decelAcceleration;
        options.DecelTimeConstant = c.decelTimeConstant;
        options.DecelPlateaus = c.decelPlateaus;
        // The braking table's ramp, computed as an acceleration of its own texts.
        ramp::TRampParams decel = WorkedExample();
        // The fallback for the texts that live in the ramp's parameters. Those of the profile
        // follow in the call of CalculateRamp.
        decel.TimeConstant = c.decelTimeConstant.value_or(decel.TimeConstant);
        decel.PlateauCount = c.decelPlateaus.value_or(decel.PlateauCount);
        TExcessSink sink;
        std::optional<std::string> fault;
        try {
            // A braking ramp is calculated as an acceleration that starts from the stop speed. In
            // the first case nothing is given for braking but the count, so it starts from "500"
            // with "1e4", the values of the acceleration.
            ramp::CalculateRamp(decel, sink, U'.',
                                {c.profile, c.stopSpeed ? c.stopSpeed : c.startSpeed,
                                 c.decelAcceleration ? c.decelAcceleration : c.acceleration});
        } catch (const ramp::ERampError& error) {
            fault = error.what();
        }
        // The same options without those for braking, so that this document is the acceleration
        // table alone. Its text and its warnings are what the full document must begin with.
        formats::TTableOptions alone;
        alone.Profile = c.profile;
        alone.StartSpeed = c.startSpeed;
        alone.Acceleration = c.acceleration;
        const TDocument acceleration = Write("lines", WorkedExample(), alone);
        const TDocument document = Write("lines", WorkedExample(), options);
        std::string expected = acceleration.text + "\n";
        for (auto line = sink.Lines.rbegin(); line != sink.Lines.rend(); ++line)
            expected += *line + "\n";
        EXPECT_EQ(document.text, expected);
        // An empty message stands for a document without a fault.
        EXPECT_EQ(document.result.Message, fault ? *fault + "." : "");
        // The acceleration table's warnings, then the braking table's, whose excess is the one
        // its ramp tells, with the same facts.
        const std::vector<formats::TRampWarning>& warnings = document.result.Warnings;
        // Stops the test here if warnings are missing, as the loop indexes both lists.
        ASSERT_GE(warnings.size(), acceleration.result.Warnings.size());
        for (std::size_t i = 0; i < acceleration.result.Warnings.size(); ++i)
            EXPECT_EQ(formats::EnglishText(warnings[i]),
                      formats::EnglishText(acceleration.result.Warnings[i]));
        // The search begins behind the acceleration's warnings. Otherwise an excess of the
        // acceleration, which has the same kind, could be taken for that of the braking table.
        const auto beyond = std::find_if(
            warnings.begin() + static_cast<std::ptrdiff_t>(acceleration.result.Warnings.size()),
            warnings.end(), [](const formats::TRampWarning& warning) {
                return warning.Kind == formats::TRampWarning::TKind::BeyondModel;
            });
        // The warning must exist exactly when the sink was told of an excess. As an ASSERT it also
        // guards the block below, which dereferences `beyond` whenever the sink has one.
        ASSERT_EQ(beyond != warnings.end(), sink.Excess.has_value());
        if (sink.Excess) {
            EXPECT_EQ(beyond->Table, formats::TTable::Deceleration);
            // The numbers are compared exactly, not within a tolerance: both sides have to come
            // from the same calculation on the same texts.
            EXPECT_EQ(beyond->Plateau, sink.Excess->Plateau);
            EXPECT_EQ(beyond->Speed, sink.Excess->Speed);
            EXPECT_EQ(beyond->Asked, sink.Excess->Asked);
            EXPECT_EQ(beyond->Allowed, sink.Excess->Allowed);
        }
    }
}

// Two ways in which a braking table can fail. A value that cannot be calculated with is a fault,
// met after the acceleration is written; a blank one makes the request incomplete.
TEST(Document, BrakingFaultsLikeAnyRamp) {
    const struct {
        formats::TTableOptions options;
        formats::TDocumentResult::TOutcome outcome;
        std::string message;
    } cases[] = {
        {Braking("0"), formats::TDocumentResult::TOutcome::Fault,
         "Invalid floating point operation."},
        {Braking("0.1", "0"), formats::TDocumentResult::TOutcome::Fault,
         "Floating point division by zero."},
        {Braking("0.1", " "), formats::TDocumentResult::TOutcome::Incomplete,
         "请填写完整的计算参数！"},
    };
    for (const auto& c : cases) {
        const TDocument document = Write("json", WorkedExample(), c.options);
        EXPECT_EQ(document.result.Outcome, c.outcome) << c.message;
        EXPECT_EQ(document.result.Message, c.message);
        // An incomplete request must deliver no byte at all. A fault leaves a document that is
        // still closed properly, here with an empty list because neither faulting case gets as far
        // as a braking plateau.
        if (c.outcome == formats::TDocumentResult::TOutcome::Incomplete)
            EXPECT_EQ(document.text, "");
        else
            EXPECT_NE(document.text.find("\"deceleration\":{\"plateaus\":[]}"), std::string::npos)
                << document.text;
    }
}

// Two plateaus on a 1 MHz timer. Plateau 1 runs at 13664, and 1000000 / 13664 = 73.2 gives 73
// ticks, at which the timer really makes 1000000 / 73 = 13698.63 a second. The relative difference
// is 34.63 / 13664 = 0.00253, the figure in the summaries.
TEST(Document, TicksInEveryFormat) {
    formats::TTableOptions options;
    // The clock, the text it was given as, and the prescaler. The C comment quotes the text, not
    // the number, which is why the expected output has "1e6".
    options.Timer = formats::TTimer{1e6, "1e6", 1};
    const ramp::TRampParams params{"50", "2", "1.8", "2500", "0.1", "2", "8", "M"};
    const struct {
        const char* format;
        const char* contains;
    } cases[] = {
        // The speed 73 ticks run at comes after them in JSON, and last in tsv and csv, so that
        // readers of the columns before it by position keep reading them.
        {"json", "{\"plateau\":1,\"speed\":13664,\"steps\":1051,\"ticks\":73,"
                 "\"timerSpeed\":13698.630136986301,\"line\""},
        {"tsv", "plateau\tspeed\tsteps\tticks\tline\ttimerSpeed\n"
                "1\t13664\t1051\t73\t{M(13660), 0x41B},\t13698.630136986301\n"},
        {"csv", "plateau,speed,steps,ticks,line,timerSpeed\r\n"
                "1,13664,1051,73,\"{M(13660), 0x41B},\",13698.630136986301\r\n"},
        // 20000 microsteps a second are 50 ticks exactly: plateau 1 is furthest off.
        {"json", "\"timerSpeedDifference\":0.0025344069808475827,"
                 "\"timerSpeedDifferencePlateau\":1}"},
        {"c-ticks", " *   timer speed's largest relative difference: 0.0025344069808475827\n"
                    " *   plateau of that difference: 1\n */\n"},
        {"c-ticks", " */\n{73, 0x41B},\n{50, 0x602},\n/* Summary"},
        {"c-ticks", " *   timer clock (Hz):        \"1e6\"\n *   prescaler:               1\n"},
    };
    // Each case looks for one fragment, so a change elsewhere in a format passes here. The
    // fragments hold neighbouring columns to pin their order.
    for (const auto& c : cases)
        EXPECT_NE(Write(c.format, params, options).text.find(c.contains), std::string::npos)
            << c.format << ": " << Write(c.format, params, options).text;
}

// A C table with a plateau that has no ticks, or one cut short by a fault, must stop the
// firmware's build with an #error line. The cases check the wording, the place after the table or
// macro, and the number of such lines.
TEST(Document, ATableNoFirmwareCanRunEndsInAnErrorLineInC) {
    formats::TTableOptions megaHertz;
    megaHertz.Timer = formats::TTimer{1e6, "1e6", 1};
    // At 20000 microsteps per second this clock gives 1000 / 20000 = 0.05, which becomes 0 ticks.
    // That is still a value, so the case expects no #error line.
    formats::TTableOptions kiloHertz;
    kiloHertz.Timer = formats::TTimer{1000, "1000", 1};
    // Gives a document two tables, and so up to two #error lines. The braking one names plateau 2
    // as its first, since that table starts with its fastest plateau.
    formats::TTableOptions braking = Braking("0.1");
    braking.Timer = megaHertz.Timer;
    // A running frequency of 0 makes both plateaus stand still, and a speed of 0 has no timer
    // period whatever the clock.
    const ramp::TRampParams standstill{"50", "2", "1.8", "0", "0.1", "2", "8", "M"};
    // Shared by the expected texts, which put the count in front of it and the plateau's number
    // behind it.
    const std::string noTicks =
        "plateaus have no timer ticks (speed 0, or ticks beyond 64 bits), the first is plateau ";
    const struct {
        const char* name;
        const char* format;
        ramp::TRampParams params;
        formats::TTableOptions options;
        std::vector<std::string> parts; // in the document
        // The exact number, so an #error line too many fails the case as well as a missing one.
        std::size_t errorLines;
    } cases[] = {
        // A plateau of speed 0 has no ticks; a slow timer gives a real reload of 0.
        {"no ticks",
         "c-ticks",
         standstill,
         megaHertz,
         {"{0 /* no ticks */, 0x00},\n{0 /* no ticks */, 0x00},\n/* Summary of the ramp:\n",
          " */\n#error \"2 " + noTicks + "1\"\n"},
         1},
        {"0 ticks",
         "c-ticks",
         {"50", "2", "1.8", "2500", "0.1", "1", "8", "M"},
         kiloHertz,
         {" */\n{0, 0xC05},\n/* Summary of the ramp:\n"},
         0},
        // After each table's macro, which no directive can stand inside.
        {"no ticks, braking",
         "c-ticks",
         standstill,
         braking,
         {"{0 /* no ticks */, 0x00}, \\\n\n/* Summary of the acceleration table:\n",
          " */\n#error \"2 " + noTicks + "1\"\n#define TARVIK_DECELERATION \\\n",
          " */\n#error \"deceleration: 2 " + noTicks + "2\"\n"},
         2},
        // In c, ticks are no part of the lines.
        {"no ticks in c", "c", standstill, megaHertz, {"{M(0), 0x00},\n/* Summary"}, 0},
        {"fault",
         "c",
         {"50", "2", "0", "2500", "0.1", "2", "8", "M"},
         {},
         {" */\n#error \"the speed table is cut short by a fault: Floating point division by "
          "zero.\"\n"},
         1},
        {"fault after a plateau",
         "c-ticks",
         {"50", "2", "1.8", "2500", "1e16", "10", "8", "M"},
         megaHertz,
         {"{275, 0x81F1937D},\n#error \"the speed table is cut short by a fault: Invalid floating "
          "point operation.\"\n"},
         1},
        {"fault, braking",
         "c",
         {"50", "2", "1.8", "2500", "0.1", "1", "8", "M"},
         Braking("1e16", "$14"),
         {"{M(1880), 0x889CCCC}, \\\n\n#error \"the deceleration table is cut short by a fault: "
          "Invalid floating point operation.\"\n"},
         1},
    };
    // Counts directives, not mentions: #error counts at the very start of the text or right after
    // a newline, so the word inside a comment or a string is passed over.
    const auto errorLines = [](const std::string& text) {
        std::size_t count = text.starts_with("#error") ? 1 : 0;
        // The step of one character after a match moves past the newline just found; without it
        // the same match would be found forever.
        for (std::size_t at = 0; (at = text.find("\n#error", at)) != std::string::npos; ++at)
            ++count;
        return count;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = Write(c.format, c.params, c.options).text;
        // The parts are searched for one by one. Their order in the document is not checked,
        // except inside a part.
        for (const std::string& part : c.parts)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
        EXPECT_EQ(errorLines(text), c.errorLines) << text;
    }
    // The other formats keep their own ways of saying so.
    for (const char* format : {"lines", "tsv", "csv", "json"})
        EXPECT_EQ(errorLines(Write(format, standstill, megaHertz).text), 0u) << format;
}

// A timer with prescaler 1 for tests that read numbers. The clock's text is left empty, so it does
// not suit a test of the C comment that quotes it.
formats::TTableOptions Timer(double clock, formats::TReload reload = formats::TReload::Period) {
    formats::TTableOptions options;
    options.Timer = formats::TTimer{clock, "", 1};
    options.Reload = reload;
    return options;
}

// The values of a document's timer column or member, plateau by plateau as it lists them:
// nothing for a plateau without ticks.
using TTimerValues = std::vector<std::pair<std::int64_t, std::optional<std::int64_t>>>;

// Lists the acceleration's plateaus and then those of the braking table, the order in which the
// other formats write them, so that the lists can be compared directly. A plateau number can
// therefore occur twice. A null stands for a plateau without ticks; a missing key throws and fails
// the test.
TTimerValues JsonValues(const std::string& text, std::string_view key) {
    const nlohmann::json document = nlohmann::json::parse(text);
    std::vector<nlohmann::json> plateaus = document.at("plateaus");
    if (document.contains("deceleration"))
        for (const nlohmann::json& plateau : document["deceleration"].at("plateaus"))
            plateaus.push_back(plateau);
    TTimerValues values;
    for (const nlohmann::json& plateau : plateaus) {
        const nlohmann::json& value = plateau.at(std::string(key));
        values.emplace_back(plateau.at("plateau").get<std::int64_t>(),
                            value.is_null() ? std::nullopt
                                            : std::optional(value.get<std::int64_t>()));
    }
    return values;
}

// Reads the same list from tsv or csv. A header line sets the column and the rows after it use it,
// so a document has to start with its header; a second table brings its own.
TTimerValues RecordValues(const std::string& text, char separator, std::string_view key) {
    TTimerValues values;
    std::size_t column = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // csv ends its lines with \r\n, and getline takes away only the \n. Without this the last
        // header field would be "timerSpeed\r".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::istringstream cells(line);
        // Quotes are not understood, so a separator inside a quoted cell splits it and shifts the
        // cells after it. An empty last cell is dropped. Both leave the columns before the quoted
        // line as they are, and the timer column is one of those.
        for (std::string cell; std::getline(cells, cell, separator);)
            fields.push_back(cell);
        if (fields.empty())
            continue; // between the tables
        if (fields[0] == "plateau") {
            column = static_cast<std::size_t>(std::find(fields.begin(), fields.end(), key) -
                                              fields.begin());
            // Holds for tsv and csv alike, whichever timer column is read: timerSpeed must stay
            // last in each header.
            EXPECT_EQ(fields.back(), "timerSpeed") << line;
            continue;
        }
        // An empty cell is the record formats' sign for no ticks, as null is in JSON.
        const std::string& value = fields.at(column);
        values.emplace_back(std::stoll(fields[0]),
                            value.empty() ? std::nullopt : std::optional(std::stoll(value)));
    }
    return values;
}

// Reads the first number of each table line in c-ticks: "{73, 0x41B}," gives 73, as stoll stops at
// the comma. A plateau without ticks gives 0 there and looks like a real 0, so callers need
// another source to tell them apart.
std::vector<std::int64_t> TickLines(const std::string& text) {
    std::vector<std::int64_t> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with('{'))
            values.push_back(std::stoll(line.substr(1)));
    return values;
}

// Writes each case twice, with the period and with the top, and reads both from json, tsv, csv and
// c-ticks. The periods in JSON are the reference: the other formats must agree with them, and the
// tops must be one less.
TEST(Document, TopIsThePeriodLessOneOnEveryPlateauInEveryFormat) {
    formats::TTableOptions braking = Timer(1e6);
    braking.DecelTimeConstant = "0.05";
    braking.DecelPlateaus = "4";
    const struct {
        const char* name;
        ramp::TRampParams params;
        formats::TTableOptions options;
    } cases[] = {
        {"at 1 MHz, with a braking table", WorkedExample(), braking},
        // Periods of 0 ticks give tops of -1; 20,000 Hz gives the last plateau 1 tick, a top
        // of 0.
        {"periods of 0", WorkedExample(), Timer(5000)},
        {"a period of 1", WorkedExample(), Timer(20000)},
        {"speeds of 0, without ticks", {"50", "2", "1.8", "0", "0.1", "3", "8", "M"}, Timer(1e6)},
        {"negative speeds", {"50", "2", "1.8", "-2500", "0.1", "3", "8", "M"}, Timer(1e6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy that differs in the reload alone, so a difference between the two documents comes
        // from it.
        formats::TTableOptions top = c.options;
        top.Reload = formats::TReload::Top;
        const auto written = [&](const char* format, const formats::TTableOptions& options) {
            return Write(format, c.params, options).text;
        };
        const TTimerValues periods = JsonValues(written("json", c.options), "ticks");
        // Without this an empty document would pass the comparisons below, which would then
        // compare nothing with nothing.
        ASSERT_FALSE(periods.empty());
        TTimerValues tops = periods;
        // A plateau without ticks stays without a value. Subtracting 1 from a 0 put in its place
        // would make it look like a period of 0, whose top is -1.
        for (auto& [plateau, value] : tops)
            if (value)
                *value -= 1;
        EXPECT_EQ(JsonValues(written("json", top), "top"), tops);
        // The quoted line holds a comma of its own: csv's timer column is the fourth, before it.
        EXPECT_EQ(RecordValues(written("tsv", c.options), '\t', "ticks"), periods);
        EXPECT_EQ(RecordValues(written("tsv", top), '\t', "top"), tops);
        EXPECT_EQ(RecordValues(written("csv", c.options), ',', "ticks"), periods);
        EXPECT_EQ(RecordValues(written("csv", top), ',', "top"), tops);
        const std::vector<std::int64_t> periodLines = TickLines(written("c-ticks", c.options));
        const std::vector<std::int64_t> topLines = TickLines(written("c-ticks", top));
        // Both sizes are checked before the loop indexes the lists. They also show that c-ticks
        // has a line for plateaus without ticks.
        ASSERT_EQ(periodLines.size(), periods.size());
        ASSERT_EQ(topLines.size(), periods.size());
        // Plateaus without ticks are skipped, as c-ticks has 0 for them with either reload and so
        // no top to compare.
        for (std::size_t i = 0; i < periods.size(); ++i)
            if (periods[i].second) {
                EXPECT_EQ(periodLines[i], *periods[i].second);
                EXPECT_EQ(topLines[i], *tops[i].second);
            }
        // The timer runs at the speeds of its periods, and the speed-table lines stay.
        const auto speeds = [](const std::string& text) {
            // Kept as JSON values, so that the null of a plateau without ticks can be compared as
            // well. The acceleration's plateaus are enough here.
            std::vector<nlohmann::json> speeds;
            const nlohmann::json document = nlohmann::json::parse(text);
            for (const nlohmann::json& plateau : document.at("plateaus"))
                speeds.push_back(plateau.at("timerSpeed"));
            return speeds;
        };
        EXPECT_EQ(speeds(written("json", top)), speeds(written("json", c.options)));
        EXPECT_EQ(written("lines", top), written("lines", c.options));
    }
}

// Gives the exact warnings for ramps that look fine in their lines but would not run as asked:
// values that wrapped, are negative, are 0, do not fit a field or miss the target speed. Cases
// with an empty list matter as much, since a warning too many fails them.
TEST(Document, WarningsSayWhatTheTableHides) {
    formats::TTableOptions sixteen;
    sixteen.CheckWidth = 16;
    // At 2500 microsteps per second this clock gives 1000000000 / 2500 = 400000 ticks, more than
    // the 65535 that 16 bits hold.
    formats::TTableOptions fastTimer = sixteen;
    fastTimer.Timer = formats::TTimer{1e9, "1e9", 1};
    // Used with a speed of 0, for which there are no ticks however fast the clock.
    formats::TTableOptions slowTimer;
    slowTimer.Timer = formats::TTimer{1e30, "1e30", 1};
    formats::TTableOptions kiloHertz;
    kiloHertz.Timer = formats::TTimer{1000, "1000", 1};
    // Ticks are rounded to the nearest whole number. In the worked example plateau 3 runs at 9416
    // and gets 5000 / 9416 = 0.53, so 1 tick; plateau 4 runs at 11704 and gets 0.43, so 0. That
    // makes plateaus 4 to 10 the seven warned of.
    formats::TTableOptions fiveKiloHertz;
    fiveKiloHertz.Timer = formats::TTimer{5000, "5000", 1};
    formats::TTableOptions megaHertz;
    megaHertz.Timer = formats::TTimer{1e6, "1e6", 1};
    // Takes the options by value, so a width can be added to what Timer() returns within the table
    // of cases.
    const auto sixteenBits = [](formats::TTableOptions options) {
        options.CheckWidth = 16;
        return options;
    };
    const ramp::TRampParams one{"50", "2", "1.8", "2500", "0.1", "1", "8", "M"}; // 20000 / s
    using formats::TReload;
    // Two figures to follow: M·F = 1000000 · 2500 = 2500000000 passes the signed 32-bit range, and
    // its low 32 bits read as 2500000000 - 4294967296 = -1794967296. With F = -116.36 the fraction
    // is dropped before multiplying, so the last speed is 8 · -116 = -928 while M·F is -930.88.
    const struct {
        const char* name;
        ramp::TRampParams params;
        formats::TTableOptions options;
        std::vector<std::string> warnings;
    } cases[] = {
        {"none", WorkedExample(), {}, {}},
        {"zero steps at 1000 plateaus",
         {"50", "2", "1.8", "2500", "0.1", "1000", "8", "M"},
         {},
         {"191 plateaus run 0 steps, the first is plateau 1"}},
        {"below M·F", {"500", "25", "1.8", "1000", "100", "10", "8", "M"}, {}, {}},
        {"wrapped",
         {"50", "2", "1.8", "2500", "0.1", "10", "1000000", "M"},
         {},
         {"3 plateaus kept only the low 32 bits of a speed or step count, the first is plateau 8",
          "the last plateau runs at -1794967296 microsteps per second, below M·F = 2500000000"}},
        // -928 is above -930.88, and short of it.
        {"short of a negative M·F",
         {"50", "2", "1.8", "-116.36", "0.1", "10", "8", "M"},
         {},
         {"10 plateaus have a negative speed, step count or timer ticks, the first is plateau 1",
          "10 plateaus run 0 steps, the first is plateau 1",
          "the last plateau runs at -928 microsteps per second, short of M·F = -930.88"}},
        {"below a positive M·F",
         {"50", "2", "1.8", "116.36", "0.1", "10", "8", "M"},
         {},
         {"10 plateaus run 0 steps, the first is plateau 1",
          "the last plateau runs at 928 microsteps per second, below M·F = 930.88"}},
        {"16-bit fields",
         {"50", "2", "1.8", "3000", "0.1", "2", "32", "M"},
         sixteen,
         {"plateau 1: speed 77410 does not fit an unsigned 16-bit field",
          "plateau 2: speed 96000 does not fit an unsigned 16-bit field"}},
        {"16-bit ticks",
         {"50", "2", "1.8", "2500", "0.1", "1", "1", "M"},
         fastTimer,
         {"plateau 1: timer ticks 400000 does not fit an unsigned 16-bit field"}},
        {"no ticks",
         {"50", "2", "1.8", "0", "0.1", "2", "8", "M"},
         slowTimer,
         {"2 plateaus have no timer ticks (speed 0, or ticks beyond 64 bits), the first is "
          "plateau 1",
          "2 plateaus run 0 steps, the first is plateau 1"}},
        // Tables a firmware cannot use: none at all, reloads of 0 ticks, negative values.
        {"no plateaus",
         {"50", "2", "1.8", "2500", "0.1", "-4", "8", "M"},
         {},
         {"the plateau count -4 gives no plateaus"}},
        {"no plateaus, all bits set",
         {"50", "2", "1.8", "2500", "0.1", "0xFFFFFFFF", "8", "M"},
         {},
         {"the plateau count -1 gives no plateaus"}},
        {"ticks of 0",
         {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"},
         fiveKiloHertz,
         {"7 plateaus have 0 timer ticks (the timer is too slow for them), the first is "
          "plateau 4"}},
        {"one tick of 0",
         {"50", "2", "1.8", "2500", "0.1", "1", "8", "M"},
         kiloHertz,
         {"1 plateau has 0 timer ticks (the timer is too slow for it), the first is plateau 1"}},
        {"negative speeds and ticks",
         {"50", "2", "1.8", "-2500", "0.1", "2", "8", "M"},
         megaHertz,
         {"2 plateaus have a negative speed, step count or timer ticks, the first is plateau 1"}},
        {"negative step counts",
         {"50", "2", "1.8", "2500", "-0.1", "1", "8", "M"},
         {},
         {"1 plateau has a negative speed, step count or timer ticks, the first is plateau 1"}},
        // Of a top, the warnings speak of the value printed. A period of 0 ticks is what the
        // timer cannot run; its top of -1 is no negative value of its own.
        {"periods of 0",
         WorkedExample(),
         Timer(5000, TReload::Top),
         {"7 plateaus have a period of 0 timer ticks, a top of -1 (the timer is too slow for "
          "them), the first is plateau 4"}},
        {"a period of 0",
         one,
         Timer(10000, TReload::Top),
         {"1 plateau has a period of 0 timer ticks, a top of -1 (the timer is too slow for it), "
          "the first is plateau 1"}},
        // A top of 0 is a period of 1 tick.
        {"a top of 0", one, Timer(20000, TReload::Top), {}},
        {"a period of 65536",
         one,
         sixteenBits(Timer(20000.0 * 65536)),
         {"plateau 1: timer ticks 65536 does not fit an unsigned 16-bit field"}},
        {"a top of 65535", one, sixteenBits(Timer(20000.0 * 65536, TReload::Top)), {}},
        {"a top of 65536",
         one,
         sixteenBits(Timer(20000.0 * 65537, TReload::Top)),
         {"plateau 1: timer top 65536 does not fit an unsigned 16-bit field"}},
        {"a top of -1 does not fit",
         one,
         sixteenBits(Timer(10000, TReload::Top)),
         {"plateau 1: timer top -1 does not fit an unsigned 16-bit field",
          "1 plateau has a period of 0 timer ticks, a top of -1 (the timer is too slow for it), "
          "the first is plateau 1"}},
        {"negative tops",
         {"50", "2", "1.8", "-2500", "0.1", "2", "8", "M"},
         Timer(1e6, TReload::Top),
         {"2 plateaus have a negative speed, step count or timer top, the first is plateau 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto warnings = Write("lines", c.params, c.options).Warnings();
        if (std::string(c.name) == "below M·F") {
            // This ramp's last value lies within an ulp of F: whether it truncates below
            // depends on the logarithm's last bit, and the warning must follow the table.
            const std::string lines = Write("lines", c.params).text;
            // If F = 1000 comes out a hair too small, it is cut to 999, and 8 · 999 = 7992 is
            // printed as M(7990). Otherwise the last speed is the full 8000 and no warning is due.
            const bool below = lines.ends_with("{M(7990), 0xC9},\n");
            EXPECT_EQ(warnings.size(), below ? 1u : 0u) << lines;
            continue;
        }
        // Both lists are sorted, so the order in which the warnings come is left open here.
        std::sort(warnings.begin(), warnings.end());
        auto expected = c.warnings;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(warnings, expected);
    }
}

// The limit is D·H/θ = 3183.0988618379065 Hz. The first case lies above it, the second exactly on
// it, where the speed would be reached only after endless time, and the third below it. The hint
// is rounded for reading and must also stand in the JSON.
TEST(Document, HintNamesTheLimitWhenTheFrequencyCannotBeReached) {
    const struct {
        const char* frequency;
        std::optional<std::string> hint;
    } cases[] = {
        {"4000", "the running frequency must stay below the limit frequency X = 3183.1 Hz "
                 "(X = D·H/θ)"},
        {"3183.0988618379065", "the running frequency must stay below the limit frequency "
                               "X = 3183.1 Hz (X = D·H/θ)"},
        {"2500", std::nullopt},
    };
    for (const auto& c : cases) {
        auto params = WorkedExample();
        params.RunningFrequency = c.frequency;
        const TDocument document = Write("json", params);
        EXPECT_EQ(document.Hint(), c.hint) << c.frequency;
        if (c.hint) {
            EXPECT_NE(document.text.find("\"hint\":\"" + *c.hint + "\""), std::string::npos);
        }
    }
    // Faults too, but the frequency is not the cause: a time constant of 0, or X ≤ 0, where
    // the logarithm of X faults whatever F.
    for (const auto& [field, text] : {std::pair{&ramp::TRampParams::TimeConstant, "0"},
                                      std::pair{&ramp::TRampParams::DetentTorque, "-2"},
                                      std::pair{&ramp::TRampParams::HoldingTorque, "0"}}) {
        auto params = WorkedExample();
        // The loop goes over pointers to members, so that one body can spoil a different parameter
        // each time.
        params.*field = text;
        const TDocument document = Write("json", params);
        EXPECT_EQ(document.result.Outcome, formats::TDocumentResult::TOutcome::Fault) << text;
        // The calculation does fault here, which shows that a fault alone must not bring the hint:
        // a lower frequency would not help.
        EXPECT_EQ(document.result.FrequencyLimit, std::nullopt) << text;
    }
}

// Calls FrequencyHint with a made-up fault instead of calculating a ramp. That allows pairs of
// frequency and fault that a real ramp need not produce, and shows that both have to fit: F at or
// above the limit, and a fault of the kind that the logarithm gives there.
TEST(Document, FrequencyHintGivesTheLimitForItsFaultsOnly) {
    using TKind = ramp::ERampError::TKind;
    const struct {
        const char* frequency;
        TKind fault;
        // The limit in Hz, or nothing where no hint is due. It is compared exactly, so it must be
        // the double nearest to 3183.0988618379065 and not the rounded figure of the hint.
        std::optional<double> limit;
    } cases[] = {
        {"4000", TKind::InvalidOperation, 3183.0988618379065},
        {"3183.0988618379065", TKind::DivisionByZero, 3183.0988618379065},
        {"4000", TKind::NotReal, std::nullopt},
        {"4000", TKind::Overflow, std::nullopt},
        {"4000", TKind::Refused, std::nullopt},
        {"2500", TKind::InvalidOperation, std::nullopt},
        {"4e5000", TKind::InvalidOperation, std::nullopt}, // F does not read
    };
    for (const auto& c : cases) {
        auto params = WorkedExample();
        params.RunningFrequency = c.frequency;
        EXPECT_EQ(formats::FrequencyHint(params, U'.', c.fault), c.limit)
            << c.frequency << " " << static_cast<int>(c.fault);
    }
}

// Every number in a JSON value, wherever it stands.
void CollectNumbers(const nlohmann::json& value, std::vector<double>& numbers) {
    // Goes down through arrays and objects alike; iterating an object gives its values. Texts and
    // null are passed over, so a figure written as null does not count as a number.
    if (value.is_number())
        numbers.push_back(value.get<double>());
    else if (value.is_structured())
        for (const nlohmann::json& item : value)
            CollectNumbers(item, numbers);
}

// Ramps whose figures cannot be held in a double or are not defined. JSON has no way to write
// infinity or NaN, so such a figure must be null there and "not defined" in the C comment, while
// the rest of the document stays readable.
TEST(Document, NoDocumentHoldsANonFiniteNumber) {
    const struct {
        const char* name;
        // In the last case the step angle of 57.29577951308232 degrees is 1 radian, so the limit
        // is 1e308 and F = 9e307 lies below it, yet M·F = 8 · 9e307 = 7.2e308 passes the largest
        // double, about 1.8e308. In the third, 1e157 · 1.745e157 passes it although the limit
        // itself is only about 1e9.
        ramp::TRampParams params;
        const char* json;    // the figure as JSON gives it
        const char* comment; // and as the C comment does
    } cases[] = {
        {"time constant 0, no plateaus",
         {"50", "2", "1.8", "2500", "0", "-4", "8", "M"},
         "\"sliceTime\":null",
         " *   slice time (s):          not defined\n"},
        {"time constant 0: no time, no distance",
         {"50", "2", "1.8", "2500", "0", "-4", "8", "M"},
         "\"idealSteps\":0}",
         " *   microsteps of the curve itself: 0\n"},
        {"revolutions beyond a double",
         {"1e157", "1.745e157", "1e307", "5e8", "10", "3", "1", "M"},
         "\"revolutions\":null",
         " *   revolutions:             not defined\n"},
        {"denormal detent torque",
         {"50", "2.47032822920623272088e-324", "1.8", "-250", "10", "3", "8", "M"},
         "\"idealSteps\":null",
         " *   microsteps of the curve itself: not defined\n"},
        {"M·F and the distance beyond a double",
         {"1e308", "1", "57.29577951308232", "9e307", "1", "-1", "8", "M"},
         "\"idealSteps\":null",
         " *   microsteps of the curve itself: not defined\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TDocument json = Write("json", c.params, Braking("0.2"));
        EXPECT_NE(json.text.find(c.json), std::string::npos) << json.text;
        // Has to come before the parse below, which throws on malformed text; this way the failing
        // document is shown.
        ASSERT_TRUE(nlohmann::json::accept(json.text)) << json.text;
        std::vector<double> numbers;
        CollectNumbers(nlohmann::json::parse(json.text), numbers);
        // Makes sure that the loop has something to look at.
        EXPECT_FALSE(numbers.empty());
        for (const double number : numbers)
            EXPECT_TRUE(std::isfinite(number)) << json.text;

        const TDocument comment = Write("c", c.params);
        EXPECT_NE(comment.text.find(c.comment), std::string::npos) << comment.text;
        // Looks for the bare letters in the whole document, so a word that merely contains "inf"
        // or "nan" in lower case would fail here too.
        for (const std::string_view word : {"inf", "nan"})
            EXPECT_EQ(comment.text.find(word), std::string::npos) << comment.text;
    }
}

// A sink that feeds the checks as a document does, without writing one.
struct TCheckingSink final : ramp::TRampSink {
    // Has to stand before `checks`, whose initializer reads it: members are initialized in the
    // order of their declaration.
    formats::TTableOptions options;
    formats::TRampChecks checks{options};
    // Optional because it needs the shape of the ramp, which arrives with BeginTable. AddPlateau
    // dereferences it and so relies on BeginTable having been called first.
    std::optional<ramp::TRampSummary> summary;

    void BeginTable(const ramp::TRampShape& ramp) override { summary.emplace(ramp); }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
        // No ticks are passed, as this sink has no timer.
        checks.Add(formats::TTable::Acceleration, plateau, std::nullopt);
        summary->Add(plateau);
    }
};

// Checks the numbers behind the warnings and not just their wording, with the checks fed straight
// from a calculation. At the end the same ramp goes through a document, and both ways must give
// the same sentences in the same order.
TEST(Document, ChecksGiveTheFactsTheirWarningsAreWordedFrom) {
    TCheckingSink sink;
    ASSERT_TRUE(ramp::CalculateRamp({"50", "2", "1.8", "2500", "0.1", "10", "1000000", "M"}, sink));
    // Closes the table with the summary gathered by the sink, before the findings are read. The
    // calculation itself does not do this, so the caller must.
    sink.checks.EndTable(formats::TTable::Acceleration, *sink.summary, true);
    using TKind = formats::TRampWarning::TKind;
    const std::vector<formats::TRampWarning>& found = sink.checks.Found();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Kind, TKind::Wrapped);
    EXPECT_EQ(found[0].Count, 3);
    EXPECT_EQ(found[0].Plateau, 8);
    EXPECT_EQ(found[1].Kind, TKind::BelowTarget);
    // The speed as the table has it, the low 32 bits of 2500000000 read as a signed number. The
    // target below is the value before wrapping.
    EXPECT_EQ(found[1].LastSpeed, -1794967296);
    EXPECT_EQ(found[1].Target, 2500000000.0);
    const std::vector<std::string> english =
        Write("lines", {"50", "2", "1.8", "2500", "0.1", "10", "1000000", "M"}).Warnings();
    EXPECT_EQ(sink.checks.Warnings(), english);
}

// A million plateaus too wide must not become a million warnings held in memory: each table
// lists its first values too wide and counts the rest.
TEST(Document, ValuesTooWideAreListedAFewPerTableAndTheRestCounted) {
    formats::TTableOptions options;
    options.CheckWidth = 16;
    formats::TRampChecks checks(options);
    // An empty summary is enough, because the plateaus are handed to the checks directly and no
    // ramp is calculated.
    const ramp::TRampSummary undelivered(ramp::TRampShape{});
    // Speed and step count both too wide: two values a plateau.
    for (std::int32_t i = 1; i <= 25; ++i)
        checks.Add(formats::TTable::Acceleration, {i, 70000, 70000}, std::nullopt);
    // Ends the first table with 25 · 2 = 50 values too wide. The call separates the tables, so the
    // braking plateaus below get a list of their own.
    checks.EndTable(formats::TTable::Acceleration, undelivered, false);
    for (std::int32_t i = 4; i >= 1; --i)
        checks.Add(formats::TTable::Deceleration, {i, 70000, 1}, std::nullopt);
    // Four values too wide are fewer than the limit, so this table is listed in full and gets no
    // sentence about a rest.
    checks.EndTable(formats::TTable::Deceleration, undelivered, false);
    // The next table on the same checks starts listing afresh.
    checks.Add(formats::TTable::Acceleration, {1, 1, 70000}, std::nullopt);
    checks.EndTable(formats::TTable::Acceleration, undelivered, false);

    std::vector<std::string> expected;
    // Each plateau fills two places of the list, speed first. The sentence after the loop is fixed
    // text that fits a limit of 10: five plateaus are listed, 50 - 10 = 40 values remain, and
    // plateau 6 is the first of them. A change of the limit needs new numbers there.
    for (int i = 1; i <= formats::TRampChecks::kTooWideListed / 2; ++i) {
        expected.push_back("plateau " + std::to_string(i) +
                           ": speed 70000 does not fit an unsigned 16-bit field");
        expected.push_back("plateau " + std::to_string(i) +
                           ": step count 70000 does not fit an unsigned 16-bit field");
    }
    expected.push_back("40 more values do not fit an unsigned 16-bit field, the first in "
                       "plateau 6");
    // The braking plateaus are expected in the order they were added, from 4 down to 1, because
    // the order of the sentences counts in this comparison.
    for (int i = 4; i >= 1; --i)
        expected.push_back("deceleration plateau " + std::to_string(i) +
                           ": speed 70000 does not fit an unsigned 16-bit field");
    expected.push_back("plateau 1: step count 70000 does not fit an unsigned 16-bit field");
    EXPECT_EQ(checks.Warnings(), expected);

    // Through a document, with the count in the singular.
    formats::TTableOptions sixteen;
    sixteen.CheckWidth = 16;
    // The target speed is 32 · 3000 = 96000. Of the 17 plateaus those from 7 on pass 65535, which
    // makes 11 values: ten are listed, for plateaus 7 to 16, and plateau 17 is left for the
    // sentence that counts the rest.
    const auto warnings =
        Write("lines", {"50", "2", "1.8", "3000", "0.1", "17", "32", "M"}, sixteen).Warnings();
    // An ASSERT, since front() and back() must not be called on an empty list.
    ASSERT_EQ(warnings.size(), 11u);
    EXPECT_EQ(warnings.front(), "plateau 7: speed 70400 does not fit an unsigned 16-bit field");
    EXPECT_EQ(warnings.back(), "1 more value does not fit an unsigned 16-bit field, the first "
                               "in plateau 17");
}

} // namespace
