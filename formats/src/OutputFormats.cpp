#include "formats/OutputFormats.h"

#include "formats/DocumentParameters.h"
#include "formats/Utf8Text.h"
#include "ramp/SpeedTableLine.h"
#include "ramp/Trim.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace formats {

namespace {

template <typename Integer> void AppendNumber(std::string& out, Integer value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

// Quantities as computed get 17 significant digits, enough to give back the very double;
// totals derived from them get 15, all a double holds for sure, so that 257.875 full steps of
// 1.8° read as 1.289375 turns and not with the noise of the division's last bit.
std::string RealText(double value, int significantDigits = 17) {
    char digits[32];
#ifdef __cpp_lib_to_chars
    return {digits, std::to_chars(digits, std::end(digits), value, std::chars_format::general,
                                  significantDigits)
                        .ptr};
#else
    // A standard library without to_chars of doubles (the libc++ of Debian's emscripten): %g is
    // the same text, with the C locale's full stop, the only one such a library offers.
    const int length = std::snprintf(digits, sizeof digits, "%.*g", significantDigits, value);
    return {digits, static_cast<std::size_t>(length)};
#endif
}

// The figures of a delivered ramp, as documents list them; nothing where a figure is not
// defined (the summary says where). A word, not a figure, is a string in JSON.
struct TSummaryItem {
    std::string_view Key;
    std::string_view Label;
    std::optional<std::string> Value;
    bool Word = false;
};

// With a timer, the summary says how far its speeds are from the plateaus'.
std::vector<TSummaryItem> SummaryItems(const ramp::TRampSummary& summary, bool timer,
                                       const std::optional<TTimerDifference>& largest) {
    const ramp::TRampShape& shape = summary.Shape();
    const auto real = [](std::optional<double> value,
                         int significantDigits) -> std::optional<std::string> {
        if (!value)
            return std::nullopt;
        return RealText(*value, significantDigits);
    };
    // X and Ta are stored by the calculation only when they are finite.
    std::vector<TSummaryItem> items{
        {"limitFrequency", "limit frequency (Hz)", RealText(shape.LimitFrequency)}};
    // What shapes a ramp other than the exponential from standstill, which says nothing of it.
    const bool exponential = shape.Profile == ramp::TProfile::Exponential;
    if (!exponential || shape.StartSpeed != 0) {
        items.push_back(
            {"profile", "profile", std::string(ramp::ProfileName(shape.Profile)), true});
        items.push_back({"startSpeed", "start speed (Hz)", RealText(shape.StartSpeed)});
    }
    if (!exponential) {
        items.push_back({"acceleration", "acceleration (Hz/s)", RealText(shape.Acceleration)});
        items.push_back({"defaultAcceleration", "acceleration is the model's at F",
                         shape.DefaultAcceleration ? "true" : "false"});
    }
    items.insert(
        items.end(),
        {
            {"rampTime", "ramp time (s)", RealText(shape.RampTime)},
            {"sliceTime", "slice time (s)", real(summary.SliceTime(), 17)},
            {"plateaus", "plateaus", std::to_string(shape.PlateauCount)},
            {"microsteps", "microsteps",
             shape.Microsteps ? std::optional(std::to_string(*shape.Microsteps)) : std::nullopt},
            {"totalSteps", "total microsteps", std::to_string(summary.TotalSteps())},
            {"fullSteps", "full steps", real(summary.FullSteps(), 15)},
            {"revolutions", "revolutions", real(summary.Revolutions(), 15)},
            {"idealSteps", "microsteps of the curve itself", real(summary.IdealSteps(), 15)},
        });
    if (timer) {
        items.push_back({"timerSpeedDifference", "timer speed's largest relative difference",
                         largest ? std::optional(RealText(largest->Difference)) : std::nullopt});
        items.push_back({"timerSpeedDifferencePlateau", "plateau of that difference",
                         largest ? std::optional(std::to_string(largest->Plateau)) : std::nullopt});
    }
    return items;
}

// What the timer's values are called: ticks, or the top of a timer counting 0 … TOP.
std::string_view TimerValueKey(const TTableOptions& options) {
    return options.Reload == TReload::Top ? "top" : "ticks";
}

// "label:" padded to the column where the comment's values start.
void AppendCommentLabel(std::string& out, std::string_view label) {
    std::string padded(label);
    padded += ':';
    padded.resize(std::max<std::size_t>(padded.size() + 1, 25), ' ');
    out += " *   ";
    out += padded;
}

// A parameter text inside a C comment: printable, and never holding "*/" (which would end the
// comment) or "/*" (which compilers warn about): a blank goes between such a pair. The blank
// cannot start a pair of its own, so one pass suffices.
void AppendCommentText(std::string& out, std::string_view text) {
    out += '"';
    char previous = '"';
    for (const char c : Printable(text)) {
        if ((previous == '*' && c == '/') || (previous == '/' && c == '*'))
            out += ' ';
        out += c;
        previous = c;
    }
    out += '"';
}

void AppendJsonQuoted(std::string& out, std::string_view text) {
    out += '"';
    AppendJsonString(out, text);
    out += '"';
}

std::string_view TableName(TTable table) {
    return table == TTable::Acceleration ? "acceleration" : "deceleration";
}

// The inside of a speed-table line in another form: JSON's string, CSV's quoted field. Only the
// line's head, "{" and the macro name, can need escaping; its rest is digits and punctuation
// that every form takes as it is. So the head is encoded once, and each line costs a copy.
class TEncodedLine {
public:
    using TEncode = std::string (*)(std::string_view line);

    TEncodedLine(const ramp::TRampParams& params, TEncode encode)
        : head_(std::string(1, '{').append(ramp::TrimBlanks(params.MacroName))),
          encodedHead_(encode(head_)), encode_(encode) {}

    void Append(std::string& out, std::string_view line) const {
        if (line.starts_with(head_)) {
            out += encodedHead_;
            out += line.substr(head_.size());
        } else {
            out += encode_(line); // a line of another macro name: whole
        }
    }

private:
    std::string head_;
    std::string encodedHead_;
    TEncode encode_;
};

class LinesWriter final : public RampWriter {
public:
    using RampWriter::RampWriter;

protected:
    void WriteTableStart(std::string& out) override {
        if (Table() == TTable::Deceleration)
            out += '\n'; // an empty line between the two tables
    }
    void WritePlateau(std::string& out, const TRow& row) override {
        out += row.Line;
        out += '\n';
    }
};

// How tsv and csv write their records.
struct TTsvRecords {
    static constexpr char kSeparator = '\t';
    static constexpr std::string_view kRecordEnd = "\n";
    static constexpr std::string_view kQuote = "";
    static std::string EncodeLine(std::string_view line) { return std::string(line); }
};

// RFC 4180: comma-separated fields, CR LF after every record, and the line (which holds a
// comma) quoted with its quotes doubled.
struct TCsvRecords {
    static constexpr char kSeparator = ',';
    static constexpr std::string_view kRecordEnd = "\r\n";
    static constexpr std::string_view kQuote = "\"";
    static std::string EncodeLine(std::string_view line) {
        std::string doubled;
        for (const char c : line) {
            if (c == '"')
                doubled += '"';
            doubled += c;
        }
        return doubled;
    }
};

// Records of plateau, speed, steps, the timer's ticks when there is a timer, and the line, and
// then the timer's speed, last so that readers of the columns before it by position keep
// reading them; a braking table follows after an empty record, with a header of its own.
template <typename Records> class RecordsWriter final : public RampWriter {
public:
    RecordsWriter(const ramp::TRampParams& params, char32_t decimalSeparator,
                  const TTableOptions& options, TextOutput output)
        : RampWriter(params, decimalSeparator, options, std::move(output)),
          line_(params, Records::EncodeLine) {}

protected:
    void WriteTableStart(std::string& out) override {
        if (Table() == TTable::Deceleration)
            out += Records::kRecordEnd;
        const bool timer = Options().Timer.has_value();
        for (const std::string_view field : {"plateau", "speed", "steps", "ticks", "line"}) {
            if (field == "ticks" && !timer)
                continue;
            out += field == "ticks" ? TimerValueKey(Options()) : field;
            if (field == "line" && !timer)
                out += Records::kRecordEnd;
            else
                out += Records::kSeparator;
        }
        if (timer)
            out.append("timerSpeed").append(Records::kRecordEnd);
    }
    void WritePlateau(std::string& out, const TRow& row) override {
        AppendNumber(out, row.Plateau.Index);
        out += Records::kSeparator;
        AppendNumber(out, row.Plateau.Speed);
        out += Records::kSeparator;
        AppendNumber(out, row.Plateau.Steps);
        out += Records::kSeparator;
        if (Options().Timer) {
            if (row.Ticks)
                AppendNumber(out, *row.Ticks);
            out += Records::kSeparator;
        }
        out += Records::kQuote;
        line_.Append(out, row.Line);
        out += Records::kQuote;
        if (Options().Timer) {
            out += Records::kSeparator;
            if (row.TimerSpeed)
                out += RealText(*row.TimerSpeed);
        }
        out += Records::kRecordEnd;
    }

private:
    TEncodedLine line_;
};

std::string JsonStringInside(std::string_view text) {
    std::string inside;
    AppendJsonString(inside, text);
    return inside;
}

class JsonWriter final : public RampWriter {
public:
    JsonWriter(const ramp::TRampParams& params, char32_t decimalSeparator,
               const TTableOptions& options, TextOutput output)
        : RampWriter(params, decimalSeparator, options, std::move(output)),
          line_(params, JsonStringInside) {}

protected:
    // What made the document comes first, where a reader finds it without going through the
    // plateaus: every JSON document is also a parameter file.
    void WriteHead(std::string& out) override {
        out += "{\"parameters\":";
        AppendParametersObject(out, RecordedParameters(Params(), DecimalSeparator(), Options()));
        out += ',';
    }
    void WriteTableStart(std::string& out) override {
        out += Table() == TTable::Acceleration ? "\"plateaus\":["
                                               : ",\"deceleration\":{\"plateaus\":[";
    }
    void WritePlateau(std::string& out, const TRow& row) override {
        out += AnyPlateau() ? ",\n{\"plateau\":" : "\n{\"plateau\":";
        AppendNumber(out, row.Plateau.Index);
        out += ",\"speed\":";
        AppendNumber(out, row.Plateau.Speed);
        out += ",\"steps\":";
        AppendNumber(out, row.Plateau.Steps);
        if (Options().Timer) {
            out.append(",\"").append(TimerValueKey(Options())).append("\":");
            if (row.Ticks)
                AppendNumber(out, *row.Ticks);
            else
                out += "null";
            out += ",\"timerSpeed\":";
            out += row.TimerSpeed ? RealText(*row.TimerSpeed) : "null";
        }
        out += ",\"line\":\"";
        line_.Append(out, row.Line);
        out += "\"}";
    }
    void WriteTableEnd(std::string& out, bool delivered) override {
        out += AnyPlateau() ? "\n]" : "]";
        if (delivered && Summary()) {
            out += ",\"summary\":{";
            for (const TSummaryItem& item :
                 SummaryItems(*Summary(), Options().Timer.has_value(), LargestTimerDifference())) {
                if (out.back() != '{')
                    out += ',';
                out.append("\"").append(item.Key).append("\":");
                if (item.Value && item.Word)
                    AppendJsonQuoted(out, *item.Value);
                else
                    out += item.Value.value_or("null");
            }
            out += '}';
        }
        if (Table() == TTable::Deceleration)
            out += '}';
    }
    void WriteTail(std::string& out, std::optional<std::string_view> error,
                   std::optional<std::string_view> hint) override {
        out += ",\"warnings\":[";
        for (const TRampWarning& warning : Warnings()) {
            if (out.back() != '[')
                out += ',';
            AppendJsonQuoted(out, EnglishText(warning));
        }
        out += "],\"hint\":";
        if (hint)
            AppendJsonQuoted(out, *hint);
        else
            out += "null";
        out += ",\"error\":";
        if (error)
            AppendJsonQuoted(out, *error);
        else
            out += "null";
        out += "}\n";
    }

private:
    TEncodedLine line_;
};

// An #error line, so that a build including a table no firmware can run stops, whatever it makes
// of the exit status. Its text stays one string literal on the one line whatever it holds:
// printable, its quotes and backslashes escaped, and no "??" that could start a trigraph.
void AppendErrorLine(std::string& out, std::string_view text) {
    out += "#error \"";
    char previous = '"';
    for (const char c : Printable(text)) {
        if (c == '"' || c == '\\' || (c == '?' && previous == '?'))
            out += '\\';
        out += c;
        previous = c;
    }
    out += "\"\n";
}

// A comment recording the parameters, then the lines, ready to #include in an initialiser, and
// a comment summing them up. With a braking table, each table is the body of a macro
// (TARVIK_ACCELERATION, TARVIK_DECELERATION), so one file fills two arrays. A fault ends the
// document with an #error line, after the macro's body, which cannot hold a directive.
class CWriter : public RampWriter {
public:
    using RampWriter::RampWriter;

protected:
    void WriteHead(std::string& out) override {
        out += "/* Speed table made by tarvik-ramp " TARVIK_VERSION " from\n";
        for (const TRecordedParameter& parameter :
             RecordedParameters(Params(), DecimalSeparator(), Options())) {
            AppendCommentLabel(out, parameter.Label);
            if (parameter.AsGiven)
                AppendCommentText(out, parameter.Value);
            else
                out += parameter.Value;
            out += '\n';
        }
        out += " */\n";
    }
    void WriteTableStart(std::string& out) override {
        if (Options().HasDeceleration())
            out.append("#define TARVIK_")
                .append(Table() == TTable::Acceleration ? "ACCELERATION" : "DECELERATION")
                .append(" \\\n");
    }
    // The totals are known only once the last line is out, so they close the table rather than
    // head it: the output streams, whatever the plateau count.
    void WriteTableEnd(std::string& out, bool delivered) override {
        if (Options().HasDeceleration())
            out += '\n'; // the empty line that ends the macro's continued lines
        if (!delivered || !Summary())
            return;
        out.append("/* Summary of the ").append(TableTitle("ramp")).append(":\n");
        for (const TSummaryItem& item :
             SummaryItems(*Summary(), Options().Timer.has_value(), LargestTimerDifference())) {
            AppendCommentLabel(out, item.Label);
            out += item.Value.value_or("not defined");
            out += '\n';
        }
        out += " */\n";
    }
    void WriteTail(std::string& out, std::optional<std::string_view> error,
                   std::optional<std::string_view>) override {
        if (error)
            AppendErrorLine(out, "the " + TableTitle("speed table") +
                                     " is cut short by a fault: " + std::string(*error));
    }

private:
    // The table's name in the comments: `whole` when it is the document's only one.
    std::string TableTitle(std::string_view whole) const {
        return Options().HasDeceleration() ? std::string(TableName(Table())) + " table"
                                           : std::string(whole);
    }
};

// The lines of c, the speed-table lines; or those of c-ticks, with the timer's reload value in
// place of the macro: {TICKS, 0xSTEPS}, where a plateau without ticks makes an #error line
// after its table.
template <bool Ticks> class CLinesWriter final : public CWriter {
public:
    using CWriter::CWriter;

protected:
    void WritePlateau(std::string& out, const TRow& row) override {
        if constexpr (Ticks) {
            out += '{';
            if (row.Ticks)
                AppendNumber(out, *row.Ticks);
            else
                out += "0 /* no ticks */"; // not a reload of 0 ticks
            out += ", ";
            ramp::AppendStepCount(out, row.Plateau.Steps);
            out += "},";
        } else {
            out += row.Line;
        }
        out += Options().HasDeceleration() ? " \\\n" : "\n";
    }
    void WriteTableEnd(std::string& out, bool delivered) override {
        CWriter::WriteTableEnd(out, delivered);
        if constexpr (Ticks)
            for (const TRampWarning& warning : Warnings())
                if (warning.Table == Table() && warning.Kind == TRampWarning::TKind::NoTicks)
                    AppendErrorLine(out, EnglishText(warning));
    }
};

template <typename Writer>
std::unique_ptr<RampWriter> Create(const ramp::TRampParams& params, char32_t decimalSeparator,
                                   const TTableOptions& options, TextOutput output) {
    return std::make_unique<Writer>(params, decimalSeparator, options, std::move(output));
}

constexpr TOutputFormat kFormats[] = {
    {"lines", "speed-table lines, one per plateau", false, Create<LinesWriter>},
    {"tsv", "tab-separated plateau, speed, steps and line, with a header", false,
     Create<RecordsWriter<TTsvRecords>>},
    {"json", "one document {\"parameters\":{...},\"plateaus\":[...],...,\"error\":...}", false,
     Create<JsonWriter>},
    {"c", "the parameters in a comment, the lines, a closing summary", false,
     Create<CLinesWriter<false>>},
    {"csv", "RFC 4180 plateau,speed,steps,line with a header", false,
     Create<RecordsWriter<TCsvRecords>>},
    {"c-ticks", "as c, with {TICKS, 0xSTEPS} lines of timer reload values", true,
     Create<CLinesWriter<true>>},
};

} // namespace

std::span<const TOutputFormat> OutputFormats() {
    return kFormats;
}

const TOutputFormat* FindOutputFormat(std::string_view name) {
    for (const TOutputFormat& format : kFormats)
        if (format.Name == name)
            return &format;
    return nullptr;
}

} // namespace formats
