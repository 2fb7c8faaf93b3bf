#include "formats/OutputFormats.h"

#include "formats/Utf8Text.h"
#include "ramp/CalculateRamp.h"
#include "ramp/ErrorMessage.h"
#include "ramp/RampParameters.h"

#include <charconv>

namespace formats {

namespace {

void AppendNumber(std::string& out, std::int32_t value) {
    char digits[12];
    out.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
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
        out += AnyPlateau() ? "\n],\"error\":" : "],\"error\":";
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
            label += ':';
            label.resize(std::max<std::size_t>(label.size() + 1, 25), ' ');
            out += " *   ";
            out += label;
            AppendCommentText(out, Params().*parameter.Field);
            out += '\n';
        }
        out += " */\n";
    }
    void WritePlateau(std::string& out, const ramp::TPlateau&, std::string_view line) override {
        out += line;
        out += '\n';
    }
};

template <typename Writer>
std::unique_ptr<RampWriter> Create(const ramp::TRampParams& params, TextOutput output) {
    return std::make_unique<Writer>(params, std::move(output));
}

constexpr TOutputFormat kFormats[] = {
    {"lines", "speed-table lines, one per plateau", Create<LinesWriter>},
    {"tsv", "tab-separated plateau, speed, steps and line, with a header", Create<TsvWriter>},
    {"json", "one document {\"plateaus\":[...],\"error\":...}", Create<JsonWriter>},
    {"c", "a comment recording the parameters, then the lines, to #include", Create<CWriter>},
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
