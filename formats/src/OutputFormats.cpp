#include "formats/OutputFormats.h"

#include "formats/Utf8Text.h"
#include "ramp/CalculateRamp.h"
#include "ramp/ErrorMessage.h"
#include "ramp/RampParameters.h"

#include <algorithm>
#include <charconv>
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
    return {digits, std::to_chars(digits, std::end(digits), value, std::chars_format::general,
                                  significantDigits)
                        .ptr};
}

// The totals of a delivered ramp, as documents list them; nothing where M is unknown.
struct TSummaryItem {
    std::string_view Key;
    std::string_view Label;
    std::optional<std::string> Value;
};

std::vector<TSummaryItem> SummaryItems(const ramp::TRampSummary& summary) {
    const ramp::TRampShape& shape = summary.Shape();
    const auto real = [](std::optional<double> value) -> std::optional<std::string> {
        if (!value)
            return std::nullopt;
        return RealText(*value, 15);
    };
    return {
        {"limitFrequency", "limit frequency (Hz)", RealText(shape.LimitFrequency)},
        {"rampTime", "ramp time (s)", RealText(shape.RampTime)},
        {"sliceTime", "slice time (s)", RealText(shape.SliceTime)},
        {"plateaus", "plateaus", std::to_string(shape.PlateauCount)},
        {"microsteps", "microsteps",
         shape.Microsteps ? std::optional(std::to_string(*shape.Microsteps)) : std::nullopt},
        {"totalSteps", "total microsteps", std::to_string(summary.TotalSteps())},
        {"fullSteps", "full steps", real(summary.FullSteps())},
        {"revolutions", "revolutions", real(summary.Revolutions())},
    };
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

class LinesWriter final : public RampWriter {
public:
    using RampWriter::RampWriter;

protected:
    void WritePlateau(std::string& out, const ramp::TPlateau&, std::string_view line) override {
        out += line;
        out += '\n';
    }
};

class TsvWriter final : public RampWriter {
public:
    using RampWriter::RampWriter;

protected:
    void WriteHead(std::string& out) override { out += "plateau\tspeed\tsteps\tline\n"; }
    void WritePlateau(std::string& out, const ramp::TPlateau& plateau,
                      std::string_view line) override {
        AppendNumber(out, plateau.Index);
        out += '\t';
        AppendNumber(out, plateau.Speed);
        out += '\t';
        AppendNumber(out, plateau.Steps);
        out += '\t';
        out += line;
        out += '\n';
    }
};

class JsonWriter final : public RampWriter {
public:
    using RampWriter::RampWriter;

protected:
    void WriteHead(std::string& out) override { out += "{\"plateaus\":["; }
    void WritePlateau(std::string& out, const ramp::TPlateau& plateau,
                      std::string_view line) override {
        out += AnyPlateau() ? ",\n{\"plateau\":" : "\n{\"plateau\":";
        AppendNumber(out, plateau.Index);
        out += ",\"speed\":";
        AppendNumber(out, plateau.Speed);
        out += ",\"steps\":";
        AppendNumber(out, plateau.Steps);
        out += ",\"line\":\"";
        AppendJsonString(out, line);
        out += "\"}";
    }
    void WriteTail(std::string& out, std::optional<std::string_view> error) override {
        out += AnyPlateau() ? "\n]" : "]";
        if (!error && Summary()) {
            out += ",\"summary\":{";
            for (const TSummaryItem& item : SummaryItems(*Summary())) {
                if (out.back() != '{')
                    out += ',';
                out.append("\"").append(item.Key).append("\":");
                out += item.Value.value_or("null");
            }
            out += '}';
        }
        out += ",\"error\":";
        if (error) {
            out += '"';
            AppendJsonString(out, *error);
            out += '"';
        } else {
            out += "null";
        }
        out += "}\n";
    }
};

// A comment recording the parameters, then the lines, ready to #include in an initialiser.
class CWriter final : public RampWriter {
public:
    using RampWriter::RampWriter;

protected:
    void WriteHead(std::string& out) override {
        out += "/* Speed table made by tarvik-ramp " TARVIK_VERSION " from\n";
        for (const ramp::TRampParameter& parameter : ramp::kRampParameters) {
            std::string label(parameter.Label);
            if (!parameter.Unit.empty())
                label.append(" (").append(parameter.Unit).append(")");
            AppendCommentLabel(out, label);
            AppendCommentText(out, Params().*parameter.Field);
            out += '\n';
        }
        out += " */\n";
    }
    void WritePlateau(std::string& out, const ramp::TPlateau&, std::string_view line) override {
        out += line;
        out += '\n';
    }
    // The totals are known only once the last line is out, so they close the table rather than
    // head it: the output streams, whatever the plateau count.
    void WriteTail(std::string& out, std::optional<std::string_view> error) override {
        if (error || !Summary())
            return;
        out += "/* Summary of the ramp:\n";
        for (const TSummaryItem& item : SummaryItems(*Summary())) {
            AppendCommentLabel(out, item.Label);
            out += item.Value.value_or("unknown");
            out += '\n';
        }
        out += " */\n";
    }
};

// RFC 4180: a header, comma-separated fields, CR LF after every record, and the line (which
// holds a comma) quoted with its quotes doubled.
class CsvWriter final : public RampWriter {
public:
    using RampWriter::RampWriter;

protected:
    void WriteHead(std::string& out) override { out += "plateau,speed,steps,line\r\n"; }
    void WritePlateau(std::string& out, const ramp::TPlateau& plateau,
                      std::string_view line) override {
        AppendNumber(out, plateau.Index);
        out += ',';
        AppendNumber(out, plateau.Speed);
        out += ',';
        AppendNumber(out, plateau.Steps);
        out += ",\"";
        for (const char c : line) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += "\"\r\n";
    }
};

template <typename Writer>
std::unique_ptr<RampWriter> Create(const ramp::TRampParams& params, TextOutput output) {
    return std::make_unique<Writer>(params, std::move(output));
}

constexpr TOutputFormat kFormats[] = {
    {"lines", "speed-table lines, one per plateau", Create<LinesWriter>},
    {"tsv", "tab-separated plateau, speed, steps and line, with a header", Create<TsvWriter>},
    {"json", "one document {\"plateaus\":[...],\"summary\":{...},\"error\":...}",
     Create<JsonWriter>},
    {"c", "a comment recording the parameters, the lines, and a comment summing them up",
     Create<CWriter>},
    {"csv", "RFC 4180 plateau,speed,steps,line with a header", Create<CsvWriter>},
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

TDocumentResult WriteRampDocument(const TOutputFormat& format, const ramp::TRampParams& params,
                                  char32_t decimalSeparator, const TextOutput& output) {
    const std::unique_ptr<RampWriter> writer = format.Create(params, output);
    try {
        if (!ramp::CalculateRamp(params, *writer, decimalSeparator))
            return {TDocumentResult::TOutcome::Incomplete, std::string(ramp::kIncompleteMessage)};
    } catch (const ramp::ERampError& error) {
        std::string shown = ramp::WithClosingFullStop(error.what());
        writer->Finish(shown);
        return {TDocumentResult::TOutcome::Fault, std::move(shown)};
    }
    writer->Finish(std::nullopt);
    return {TDocumentResult::TOutcome::Delivered, {}};
}

} // namespace formats
