// Documents with the firmware options: ticks, the braking table, warnings and the hint.
#include "formats/OutputFormats.h"
#include "formats/RampChecks.h"
#include "ramp/CalculateRamp.h"

#include <gtest/gtest.h>

namespace {

ramp::TRampParams WorkedExample() {
    return {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
}

struct TDocument {
    formats::TDocumentResult result;
    std::string text;
};

TDocument Write(std::string_view format, const ramp::TRampParams& params,
                const formats::TTableOptions& options = {}) {
    TDocument document;
    document.result =
        formats::WriteRampDocument(*formats::FindOutputFormat(format), params, U'.', options,
                                   [&](std::string_view bytes) { document.text += bytes; });
    return document;
}

formats::TTableOptions Braking(std::string timeConstant, std::optional<std::string> plateaus = {}) {
    formats::TTableOptions options;
    options.DecelTimeConstant = std::move(timeConstant);
    options.DecelPlateaus = std::move(plateaus);
    return options;
}

TEST(Document, BrakingWithTheSameRateIsTheAccelerationReversed) {
    const std::string acceleration = Write("lines", WorkedExample()).text;
    const TDocument both = Write("lines", WorkedExample(), Braking("0.1"));
    ASSERT_EQ(both.result.Outcome, formats::TDocumentResult::TOutcome::Delivered);
    const std::size_t gap = both.text.find("\n\n");
    ASSERT_NE(gap, std::string::npos);
    EXPECT_EQ(both.text.substr(0, gap + 1), acceleration);
    std::vector<std::string> lines, reversed;
    for (std::size_t at = 0, end; (end = acceleration.find('\n', at)) != std::string::npos;
         at = end + 1)
        lines.push_back(acceleration.substr(at, end - at + 1));
    std::string expected;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        expected += *line;
    EXPECT_EQ(both.text.substr(gap + 2), expected);
}

TEST(Document, BrakingTableHasItsOwnRateAndCount) {
    const TDocument document = Write("tsv", WorkedExample(), Braking("0.05", "3"));
    EXPECT_NE(document.text.find("\n\nplateau\tspeed\tsteps\tline\n3\t20000\t"), std::string::npos)
        << document.text;
    EXPECT_TRUE(document.text.ends_with("\t{M(10220), 0x106},\n")) << document.text;
}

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
        if (c.outcome == formats::TDocumentResult::TOutcome::Incomplete)
            EXPECT_EQ(document.text, "");
        else
            EXPECT_NE(document.text.find("\"deceleration\":{\"plateaus\":[]}"), std::string::npos)
                << document.text;
    }
}

TEST(Document, TicksInEveryFormat) {
    formats::TTableOptions options;
    options.Timer = formats::TTimer{1e6, "1e6", 1};
    const ramp::TRampParams params{"50", "2", "1.8", "2500", "0.1", "2", "8", "M"};
    const struct {
        const char* format;
        const char* contains;
    } cases[] = {
        {"json", "{\"plateau\":1,\"speed\":13664,\"steps\":1051,\"ticks\":73,\"line\""},
        {"tsv", "plateau\tspeed\tsteps\tticks\tline\n1\t13664\t1051\t73\t{M(13660), 0x41B},\n"},
        {"csv", "plateau,speed,steps,ticks,line\r\n1,13664,1051,73,\"{M(13660), 0x41B},\"\r\n"},
        {"c-ticks", " */\n{73, 0x41B},\n{50, 0x602},\n/* Summary"},
        {"c-ticks", " *   timer clock (Hz):        \"1e6\"\n *   prescaler:               1\n"},
    };
    for (const auto& c : cases)
        EXPECT_NE(Write(c.format, params, options).text.find(c.contains), std::string::npos)
            << c.format << ": " << Write(c.format, params, options).text;
}

TEST(Document, WarningsSayWhatTheTableHides) {
    formats::TTableOptions sixteen;
    sixteen.CheckWidth = 16;
    formats::TTableOptions fastTimer = sixteen;
    fastTimer.Timer = formats::TTimer{1e9, "1e9", 1};
    formats::TTableOptions slowTimer;
    slowTimer.Timer = formats::TTimer{1e30, "1e30", 1};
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto warnings = Write("lines", c.params, c.options).result.Warnings;
        if (std::string(c.name) == "below M·F") {
            // This ramp's last value lies within an ulp of F: whether it truncates below
            // depends on the logarithm's last bit, and the warning must follow the table.
            const std::string lines = Write("lines", c.params).text;
            const bool below = lines.ends_with("{M(7990), 0xC9},\n");
            EXPECT_EQ(warnings.size(), below ? 1u : 0u) << lines;
            continue;
        }
        std::sort(warnings.begin(), warnings.end());
        auto expected = c.warnings;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(warnings, expected);
    }
}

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
        EXPECT_EQ(document.result.Hint, c.hint) << c.frequency;
        if (c.hint) {
            EXPECT_NE(document.text.find("\"hint\":\"" + *c.hint + "\""), std::string::npos);
        }
    }
    auto zeroTime = WorkedExample(); // faults too, but the frequency is not the cause
    zeroTime.TimeConstant = "0";
    EXPECT_EQ(Write("json", zeroTime).result.Hint, std::nullopt);
}

TEST(Document, FrequencyHintGivesTheLimitForItsFaultsOnly) {
    auto params = WorkedExample();
    params.RunningFrequency = "4000";
    EXPECT_EQ(formats::FrequencyHint(params, U'.', "Invalid floating point operation"),
              3183.0988618379065);
    EXPECT_EQ(formats::FrequencyHint(params, U'.', "Floating point division by zero"),
              3183.0988618379065);
    EXPECT_EQ(formats::FrequencyHint(params, U'.', "'x' is not a valid floating point value"),
              std::nullopt);
    params.RunningFrequency = "2500";
    EXPECT_EQ(formats::FrequencyHint(params, U'.', "Invalid floating point operation"),
              std::nullopt);
}

// A sink that feeds the checks as a document does, without writing one.
struct TCheckingSink final : ramp::TRampSink {
    formats::TTableOptions options;
    formats::TRampChecks checks{options};
    std::optional<ramp::TRampSummary> summary;

    void BeginTable(const ramp::TRampShape& ramp) override { summary.emplace(ramp); }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
        checks.Add(formats::TTable::Acceleration, plateau, std::nullopt);
        summary->Add(plateau);
    }
};

TEST(Document, ChecksGiveTheFactsTheirWarningsAreWordedFrom) {
    TCheckingSink sink;
    ASSERT_TRUE(ramp::CalculateRamp({"50", "2", "1.8", "2500", "0.1", "10", "1000000", "M"}, sink));
    sink.checks.EndTable(formats::TTable::Acceleration, *sink.summary, true);
    using TKind = formats::TRampWarning::TKind;
    const std::vector<formats::TRampWarning>& found = sink.checks.Found();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Kind, TKind::Wrapped);
    EXPECT_EQ(found[0].Count, 3);
    EXPECT_EQ(found[0].Plateau, 8);
    EXPECT_EQ(found[1].Kind, TKind::BelowTarget);
    EXPECT_EQ(found[1].LastSpeed, -1794967296);
    EXPECT_EQ(found[1].Target, 2500000000.0);
    const std::vector<std::string> english =
        Write("lines", {"50", "2", "1.8", "2500", "0.1", "10", "1000000", "M"}).result.Warnings;
    EXPECT_EQ(sink.checks.Warnings(), english);
}

} // namespace
