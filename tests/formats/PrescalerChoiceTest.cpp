// The prescaler chosen to fit, held to a search of every prescaler on every plateau.
#include "formats/PrescalerChoice.h"

#include "formats/DocumentParameters.h"
#include "formats/OutputFormats.h"
#include "ramp/CalculateRamp.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

namespace {

using formats::TReload;
using formats::TTable;

// Holds the search for a fitting prescaler to a brute-force reference, first on bare speed tables
// and then through whole documents. Options that ask for a choice go both to the reference, which
// tries the candidates in order on the plateaus of both tables, and to the search, which is given
// the plateaus one by one and then asked once. Where they find a prescaler it must be the same,
// and where they find none the refusal must name a plateau that really does not fit. The document
// tests calculate real ramps and compare the text written under a choice with the text written
// when that prescaler is given outright.
struct TSpeeds {
    std::vector<std::int32_t> Acceleration;
    // The default lets a case brace the acceleration table alone, as in {kWorked}. An empty table
    // has no plateau to fit and so constrains nothing.
    std::vector<std::int32_t> Deceleration = {};
};

// The timer's prescaler of 1 is only a starting value, since Fits replaces it in a copy for each
// candidate it tries. An empty list stands for every prescaler from 1 to kMaxChosenPrescaler, as
// Candidates spells out.
formats::TTableOptions Choosing(double clock, int width, TReload reload,
                                std::vector<std::int32_t> candidates = {}) {
    formats::TTableOptions options;
    options.Timer = formats::TTimer{clock, "", 1};
    options.Reload = reload;
    // The optional is set even when the list is empty: its presence asks for a choice, and the
    // list only narrows it.
    options.PrescalerChoice = formats::TPrescalerChoice{std::move(candidates)};
    options.CheckWidth = width;
    return options;
}

// The order is kept as given, and callers rely on it being ascending: EveryPrescaler takes the
// first fit as the smallest, and ExpectSameChoice takes the last entry as the largest.
// PrescalerChoice must be set.
std::vector<std::int32_t> Candidates(const formats::TTableOptions& options) {
    std::vector<std::int32_t> candidates = options.PrescalerChoice->Candidates;
    if (candidates.empty())
        for (std::int32_t p = 1; p <= formats::kMaxChosenPrescaler; ++p)
            candidates.push_back(p);
    return candidates;
}

// Whether a plateau of `speed` prints a value (after the reload) that fits, at `prescaler`; a
// plateau of speed 0 prints none at any.
bool Fits(const formats::TTableOptions& options, std::int32_t prescaler, std::int32_t speed) {
    // This has to come before TimerTicks, which gives nothing for speed 0. Without it a standstill
    // plateau would count as one that never fits.
    if (speed == 0)
        return true;
    // The prescaler is set in a copy, so the options under test stay as they were for the next
    // candidate.
    formats::TTimer timer = *options.Timer;
    timer.Prescaler = prescaler;
    const std::optional<std::int64_t> ticks = formats::TimerTicks(timer, speed);
    // With speed 0 out of the way and prescalers from 1 up, nothing here means ticks beyond 64
    // bits, which no field holds.
    if (!ticks)
        return false;
    // A period is the ticks themselves and a top is one less, so 65536 ticks give a top of 65535
    // that fits 16 bits, while 0 ticks give a top of -1 that does not.
    const std::int64_t value = formats::ReloadValue(options.Reload, *ticks);
    // The shift is made in 64 bits because a width of 32 would overflow a 32-bit one. The bound
    // itself is excluded: 16 bits take 0 to 65535.
    return value >= 0 && value < std::int64_t{1} << *options.CheckWidth;
}

// Every candidate on every plateau, in order.
std::optional<std::int32_t> EveryPrescaler(const formats::TTableOptions& options,
                                           const TSpeeds& speeds) {
    // The candidates are tried one by one, not bisected, because a larger prescaler can stop
    // fitting again. For speeds 10 and 1000000 at 1e7 Hz with a top, 15 leaves 66667 ticks on the
    // slow plateau, 16 fits, and 20 rounds the fast plateau's half tick to 0, a top of -1.
    for (const std::int32_t prescaler : Candidates(options)) {
        // Starting from true makes the first candidate win when there are no plateaus, as 4 does
        // from the list 4, 9.
        bool all = true;
        for (const auto* table : {&speeds.Acceleration, &speeds.Deceleration})
            for (const std::int32_t speed : *table)
                all = all && Fits(options, prescaler, speed);
        if (all)
            return prescaler;
    }
    return std::nullopt;
}

// Feeds the search as a ramp would, plateau by plateau, the acceleration table first. Plateaus are
// numbered from 1 in each table, which is why ExpectSameChoice subtracts 1 to find the speed a
// refusal speaks of.
std::variant<std::int32_t, formats::TPrescalerRefusal> Search(const formats::TTableOptions& options,
                                                              const TSpeeds& speeds) {
    formats::TPrescalerSearch search;
    for (std::size_t i = 0; i < speeds.Acceleration.size(); ++i)
        search.Add(TTable::Acceleration,
                   {static_cast<std::int32_t>(i + 1), speeds.Acceleration[i], 1});
    for (std::size_t i = 0; i < speeds.Deceleration.size(); ++i)
        search.Add(TTable::Deceleration,
                   {static_cast<std::int32_t>(i + 1), speeds.Deceleration[i], 1});
    // The choice depends on the plateaus of both tables, so it is asked for only after the last
    // one has been added.
    return search.Choose(options);
}

// The search against every prescaler; a refusal names a plateau that does not fit at the
// largest candidate, with the value it gets there.
void ExpectSameChoice(const formats::TTableOptions& options, const TSpeeds& speeds,
                      std::optional<std::int32_t> expected) {
    // The reference is itself checked against the expected value, so a mistake shared by the
    // reference and the search still shows in the hand-written cases.
    const std::optional<std::int32_t> every = EveryPrescaler(options, speeds);
    EXPECT_EQ(every, expected) << "every prescaler, on every plateau";
    const auto found = Search(options, speeds);
    if (every) {
        // The streamed message is evaluated only when the assertion fails, and then the variant
        // holds the refusal, so std::get does not throw.
        ASSERT_TRUE(std::holds_alternative<std::int32_t>(found))
            << formats::EnglishText(std::get<formats::TPrescalerRefusal>(found));
        EXPECT_EQ(std::get<std::int32_t>(found), *every);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<formats::TPrescalerRefusal>(found))
        << std::get<std::int32_t>(found);
    const formats::TPrescalerRefusal& refusal = std::get<formats::TPrescalerRefusal>(found);
    // The last candidate is the largest only because the lists are ascending.
    const std::int32_t largest = Candidates(options).back();
    EXPECT_EQ(refusal.Prescaler, largest);
    EXPECT_EQ(refusal.Width, *options.CheckWidth);
    const std::vector<std::int32_t>& table =
        refusal.Table == TTable::Acceleration ? speeds.Acceleration : speeds.Deceleration;
    // Both bounds are asserted, not merely expected, because the number becomes an index below. A
    // refusal naming an empty table fails here too.
    ASSERT_GE(refusal.Plateau, 1);
    ASSERT_LE(refusal.Plateau, static_cast<std::int32_t>(table.size()));
    const std::int32_t speed = table[static_cast<std::size_t>(refusal.Plateau - 1)];
    // Several plateaus may fail at the largest prescaler. Any one of them is accepted, so the test
    // does not fix which the search must name.
    EXPECT_FALSE(Fits(options, largest, speed)) << speed;
    formats::TTimer timer = *options.Timer;
    timer.Prescaler = largest;
    const std::optional<std::int64_t> ticks = formats::TimerTicks(timer, speed);
    // The value is compared as an optional: nothing on both sides when the ticks exceed 64 bits,
    // otherwise the reloaded value.
    EXPECT_EQ(refusal.Value,
              ticks ? std::optional(formats::ReloadValue(options.Reload, *ticks)) : std::nullopt);
}

// The worked example's speeds.
const std::vector<std::int32_t> kWorked{3632,  6744,  9416,  11704, 13664,
                                        15344, 16792, 18024, 19088, 20000};

TEST(PrescalerChoice, IsTheSmallestThatFitsEveryPlateau) {
    const struct {
        const char* name;
        formats::TTableOptions options;
        TSpeeds speeds;
        // Empty where no candidate fits and a refusal is expected.
        std::optional<std::int32_t> prescaler;
    } cases[] = {
        {"a few thousand ticks fit at once", Choosing(16e6, 16, TReload::Period), {kWorked}, 1},
        {"275,330 ticks need 5", Choosing(1e9, 16, TReload::Period), {kWorked}, 5},
        // The slowest plateau at exactly 65,535 or 65,536 ticks: a period of 65,536 does not
        // fit 16 bits, its top 65,535 does.
        {"65535 ticks", Choosing(3632.0 * 65535, 16, TReload::Period), {kWorked}, 1},
        {"65536 ticks", Choosing(3632.0 * 65536, 16, TReload::Period), {kWorked}, 2},
        {"a top of 65535", Choosing(3632.0 * 65536, 16, TReload::Top), {kWorked}, 1},
        {"a top of 65536", Choosing(3632.0 * 65537, 16, TReload::Top), {kWorked}, 2},
        // Ticks of 65,535.5 round to the even 65,536; those of 65,534.5 to 65,534.
        {"a tie rounded up", Choosing(3632.0 * 65535.5, 16, TReload::Period), {kWorked}, 2},
        {"a tie rounded down", Choosing(3632.0 * 65534.5, 16, TReload::Period), {kWorked}, 1},
        {"32 bits", Choosing(1e15, 32, TReload::Period), {kWorked}, 65},
        {"from a list", Choosing(1e9, 16, TReload::Period, {1, 8, 64}), {kWorked}, 8},
        {"none of a list", Choosing(1e11, 16, TReload::Period, {1, 8, 64}), {kWorked}, {}},
        {"none up to 65536", Choosing(1e15, 16, TReload::Period), {kWorked}, {}},
        // A top of -1 does not fit: once the fastest plateau's ticks vanish, no larger
        // prescaler helps. A period of 0 does fit, and its warning says what it means.
        {"ticks of the fastest vanish", Choosing(1e6, 16, TReload::Top), {{10, 1000000}}, {}},
        {"a period of 0 fits", Choosing(1e6, 16, TReload::Period), {{10, 1000000}}, 2},
        {"the fastest keeps a tick", Choosing(1e7, 16, TReload::Top), {{10, 1000000}}, 16},
        // Ticks beyond 64 bits fit no field.
        {"ticks beyond 64 bits", Choosing(1e30, 32, TReload::Period), {{1, 2}}, {}},
        // Negative speeds give negative ticks, which fit only as periods of 0.
        {"negative ticks", Choosing(1e4, 16, TReload::Period), {{-100, 200}}, 200},
        {"negative tops", Choosing(1e4, 16, TReload::Top), {{-100, 200}}, {}},
        // A speed of 0 has no ticks at any prescaler, and nothing to fit.
        {"speed 0", Choosing(1e9, 16, TReload::Period), {{0, 3632, 0}}, 5},
        {"no plateaus", Choosing(1e9, 16, TReload::Period, {4, 9}), {}, 4},
        // Both tables must fit.
        {"the braking table decides", Choosing(1e6, 16, TReload::Period), {{20000}, {10, 5}}, 4},
        {"none fits the braking table",
         Choosing(1e6, 16, TReload::Top, {1, 2}),
         {{20000}, {10, 5}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameChoice(c.options, c.speeds, c.prescaler);
    }
}

// The fixed seed makes each run draw the same 400 cases, so the case number and clock in the trace
// are enough to find a failing one again.
TEST(PrescalerChoice, RandomTablesAgreeWithEveryPrescaler) {
    std::mt19937_64 random(5);
    // Gives 0 to n - 1, so n must not be 0.
    const auto below = [&](std::uint64_t n) { return random() % n; };
    for (int i = 0; i < 400; ++i) {
        TSpeeds speeds;
        for (auto* table : {&speeds.Acceleration, &speeds.Deceleration})
            for (std::uint64_t n = below(6); n > 0; --n) {
                // Half the speeds are drawn up to 1000 and half up to 2000000, so that slow
                // plateaus that overflow the field often meet fast ones whose ticks vanish.
                auto speed = static_cast<std::int32_t>(1 + below(below(2) ? 1000 : 2000000));
                table->push_back(below(40) == 0 ? -speed : below(20) == 0 ? 0 : speed);
            }
        std::vector<std::int32_t> list;
        // Every tenth choice is among all 65,536 prescalers, which the reference tries one by
        // one; the others among a few.
        if (i % 10 != 0) {
            for (std::uint64_t n = 1 + below(6); n > 0; --n)
                list.push_back(static_cast<std::int32_t>(1 + below(below(2) ? 100 : 5000)));
            // Sorting serves two needs: std::unique drops only neighbouring duplicates, and the
            // reference needs ascending candidates.
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
        }
        // A clock that makes the slowest plateau's ticks fill the field at a prescaler of up
        // to a fifth beyond the largest candidate: some choices fall on the first candidate,
        // most later, some on none.
        std::int64_t slowest = 1000000;
        // Speeds of 0 are skipped, since they would make the clock 0. Negative ones count by
        // magnitude, and with no usable speed the starting 1000000 stands.
        for (const auto* table : {&speeds.Acceleration, &speeds.Deceleration})
            for (const std::int32_t speed : *table)
                if (speed != 0)
                    slowest = std::min<std::int64_t>(slowest, std::llabs(speed));
        const int width = below(2) ? 16 : 32;
        // The slowest speed times 2^width gives exactly 2^width ticks at prescaler 1, and the
        // drawn factors scale that. With slowest 1000, 16 bits and factors 3 and 1.0, the clock is
        // 196608000: 196608 ticks at prescaler 1 and 65536 at 3, which fits as a top but needs 4
        // as a period.
        const double clock =
            std::ldexp(static_cast<double>(slowest), width) *
            static_cast<double>(1 + below(list.empty() ? 78000 : list.back() * 6 / 5 + 1)) *
            (0.5 + static_cast<double>(below(1000)) / 1000);
        const formats::TTableOptions options =
            Choosing(clock, width, below(2) ? TReload::Top : TReload::Period, list);
        SCOPED_TRACE(testing::Message() << "case " << i << ", clock " << clock);
        // The expected value is the reference's own answer, so its first check holds trivially and
        // what counts is the comparison with the search.
        ExpectSameChoice(options, speeds, EveryPrescaler(options, speeds));
        // An ASSERT inside the helper leaves only the helper, so the loop has to stop itself after
        // the first failing case.
        if (HasFailure())
            break;
    }
}

// The refusals are built by hand, so the wording is tested apart from any search. Only a
// deceleration plateau has its table named, and a missing value reads as ticks beyond 64 bits.
TEST(PrescalerChoice, RefusalIsWorded) {
    const formats::TPrescalerRefusal cases[] = {
        {65536, TTable::Acceleration, 1, 70000, 16, TReload::Period},
        {1024, TTable::Deceleration, 3, -1, 16, TReload::Top},
        {65536, TTable::Acceleration, 2, std::nullopt, 32, TReload::Period},
    };
    // Paired with the refusals above by index.
    const char* const words[] = {
        "no prescaler up to 65536 makes every timer value fit an unsigned 16-bit field: with "
        "65536, plateau 1 has timer ticks 70000",
        "no prescaler up to 1024 makes every timer value fit an unsigned 16-bit field: with "
        "1024, deceleration plateau 3 has timer top -1",
        "no prescaler up to 65536 makes every timer value fit an unsigned 32-bit field: with "
        "65536, plateau 2 has timer ticks beyond 64 bits",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(formats::EnglishText(cases[i]), words[i]);
}

// Through documents: the choice takes both tables as they are listed, and the document is that
// of the prescaler given.

ramp::TRampParams WorkedExample() {
    return {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
}

struct TDocument {
    formats::TDocumentResult Result;
    std::string Text;
};

// The text arrives in pieces through the callback, which appends them in order to the document
// being returned. The format name must be a known one, since the lookup's result is dereferenced
// unchecked.
TDocument Write(std::string_view format, const ramp::TRampParams& params,
                const formats::TTableOptions& options) {
    TDocument document;
    document.Result =
        formats::WriteRampDocument(*formats::FindOutputFormat(format), params, U'.', options,
                                   [&](std::string_view bytes) { document.Text += bytes; });
    return document;
}

// Keeps the speeds alone, which is what the reference needs to work on the same plateaus as the
// document.
struct TSpeedSink final : ramp::TRampSink {
    std::vector<std::int32_t> Speeds;
    void BeginTable(const ramp::TRampShape&) override {}
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
        Speeds.push_back(plateau.Speed);
    }
};

std::vector<std::int32_t> RampSpeeds(const ramp::TRampParams& params) {
    TSpeedSink sink;
    // The sink lives outside the try block, so the speeds gathered before a throw survive it and
    // are returned.
    try {
        ramp::CalculateRamp(params, sink);
    } catch (const ramp::ERampError&) {
        // The plateaus before the fault are those a document lists.
    }
    return sink.Speeds;
}

TEST(PrescalerChoice, DocumentIsThatOfThePrescalerChosen) {
    const struct {
        const char* name;
        ramp::TRampParams params;
        formats::TTableOptions options;
    } cases[] = {
        {"worked example at 1 GHz", WorkedExample(), Choosing(1e9, 16, TReload::Top)},
        {"a list", WorkedExample(), Choosing(1e10, 16, TReload::Period, {1, 8, 64, 256, 1024})},
        {"a braking table of its own",
         {"50", "2", "1.8", "2500", "0.1", "10", "1", "M"},
         [] {
             // Built in a lambda because Choosing does not set the braking table's own inputs.
             formats::TTableOptions options = Choosing(72e6, 16, TReload::Top);
             options.DecelTimeConstant = "0.4";
             options.DecelPlateaus = "40";
             return options;
         }()},
        {"a ramp with a fault",
         {"50", "2", "1.8", "2500", "1e16", "10", "8", "M"},
         Choosing(1e9, 32, TReload::Period)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSpeeds speeds{RampSpeeds(c.params)};
        if (c.options.HasDeceleration()) {
            // The braking table is the same ramp with only its time constant and plateau count
            // replaced.
            ramp::TRampParams decel = c.params;
            decel.TimeConstant = *c.options.DecelTimeConstant;
            decel.PlateauCount = *c.options.DecelPlateaus;
            speeds.Deceleration = RampSpeeds(decel);
        }
        const std::optional<std::int32_t> every = EveryPrescaler(c.options, speeds);
        // Each case here must have a fitting prescaler, as the value is dereferenced from here on.
        ASSERT_TRUE(every);
        const TDocument json = Write("json", c.params, c.options);
        const nlohmann::json parsed = nlohmann::json::parse(json.Text);
        EXPECT_EQ(parsed["parameters"]["prescaler"], std::to_string(*every));
        formats::TTableOptions given = c.options;
        // Without the reset the options would still ask for a choice, and the comparison would be
        // of two chosen documents.
        given.PrescalerChoice.reset();
        given.Timer->Prescaler = *every;
        for (const char* format : {"lines", "tsv", "csv", "json", "c-ticks"}) {
            const TDocument chosen = Write(format, c.params, c.options);
            const TDocument made = Write(format, c.params, given);
            EXPECT_EQ(chosen.Result.Outcome, made.Result.Outcome) << format;
            EXPECT_EQ(chosen.Result.Message, made.Result.Message) << format;
            // The comment says where the prescaler came from, after the prescaler itself.
            const std::string from = " *   prescalers to choose from: ";
            std::string text = chosen.Text;
            // Cuts the whole line including its newline, so the rest must match byte for byte. Of
            // the formats tried, c-ticks has to contain this line, or the test would pass without
            // having seen it.
            if (const std::size_t line = text.find(from); line != std::string::npos)
                text.erase(line, text.find('\n', line) + 1 - line);
            else
                EXPECT_NE(format, std::string("c-ticks"));
            EXPECT_EQ(text, made.Text) << format;
        }
    }
}

TEST(PrescalerChoice, IsRecordedAsAskedForUntilItIsMade) {
    // A parameter file of inputs not yet calculated asks for the choice again; a document
    // records the prescaler chosen, and its comment the list it came from.
    formats::TTableOptions options = Choosing(1e9, 16, TReload::Period, {1, 8, 64});
    // The clock is recorded as the text given here, 1e9, and not as digits made from the number.
    options.Timer->ClockText = "1e9";
    EXPECT_NE(formats::ParametersDocument(WorkedExample(), U'.', options)
                  .find("\"timer-clock\":\"1e9\",\n\"prescaler\":\"auto\",\n"
                        "\"prescalers\":\"1,8,64\",\n\"check-width\":\"16\"\n}"),
              std::string::npos);
    // At 1 GHz the slowest plateau, 3632, needs 275330 ticks; 8 brings them to 34416, so 8 is
    // recorded and the list is gone from the parameters.
    EXPECT_NE(Write("json", WorkedExample(), options)
                  .Text.find("\"timer-clock\":\"1e9\",\n\"prescaler\":\"8\",\n"
                             "\"check-width\":\"16\"\n}"),
              std::string::npos);
    EXPECT_NE(Write("c", WorkedExample(), options)
                  .Text.find(" *   prescaler:               8\n"
                             " *   prescalers to choose from: 1,8,64\n"),
              std::string::npos);
    // With the list emptied, the prescalers entry disappears from the parameters and the choice
    // falls to 5, the smallest of all that fits.
    options.PrescalerChoice->Candidates.clear();
    EXPECT_NE(formats::ParametersDocument(WorkedExample(), U'.', options)
                  .find("\"prescaler\":\"auto\",\n\"check-width\""),
              std::string::npos);
    EXPECT_NE(Write("c", WorkedExample(), options)
                  .Text.find(" *   prescaler:               5\n"
                             " *   prescalers to choose from: 1 to 65536\n"),
              std::string::npos);
}

TEST(PrescalerChoice, DocumentIsRefusedWhenNoneFits) {
    formats::TTableOptions options = Choosing(1e11, 16, TReload::Period, {1, 8, 64});
    for (const char* format : {"lines", "json", "c-ticks"}) {
        const TDocument document = Write(format, WorkedExample(), options);
        // A refusal comes before the first byte is written, so no partial document is left behind.
        EXPECT_EQ(document.Text, "") << format;
        EXPECT_EQ(document.Result.Outcome, formats::TDocumentResult::TOutcome::Fault);
        ASSERT_TRUE(document.Result.PrescalerRefusal);
        EXPECT_EQ(document.Result.PrescalerRefusal->Plateau, 1);
        EXPECT_EQ(document.Result.Message,
                  "no prescaler up to 64 makes every timer value fit an unsigned 16-bit field: "
                  "with 64, plateau 1 has timer ticks 430204.");
    }
    // The braking table counts as much as the acceleration.
    options = Choosing(1e9, 16, TReload::Period, {1, 8});
    // The acceleration fits at 8 with 34416 ticks, so only the braking table can cause the refusal
    // expected here.
    options.DecelTimeConstant = "0.1";
    options.DecelPlateaus = "100";
    const TDocument braking = Write("lines", WorkedExample(), options);
    ASSERT_TRUE(braking.Result.PrescalerRefusal);
    EXPECT_EQ(braking.Result.PrescalerRefusal->Table, TTable::Deceleration);
    // But not after a fault of the acceleration, which no braking table follows: the document
    // tells that fault, and its hint.
    ramp::TRampParams faulty = WorkedExample();
    faulty.TimeConstant = "0";
    // The braking inputs are still those refused at 8, so they would not fit at 1 either. That no
    // refusal comes shows the acceleration's fault takes precedence.
    options.PrescalerChoice->Candidates = {1};
    const TDocument faulted = Write("c-ticks", faulty, options);
    EXPECT_FALSE(faulted.Result.PrescalerRefusal);
    EXPECT_EQ(faulted.Result.Message, "Invalid floating point operation.");
    // Unlike a refusal, a fault still yields a document, with an #error line that stops the table
    // from being compiled.
    EXPECT_NE(faulted.Text.find("#error \"the acceleration table is cut short by a fault: Invalid "
                                "floating point operation.\"\n"),
              std::string::npos);
}

} // namespace
