// Every format writes a well-formed document whatever the texts: JSON parses, holds only
// finite numbers and reads back as a parameter file to the texts it was made from, the C output is
// a comment that closes once followed by lines and summaries whose figures are finite or "not
// defined", CSV and TSV records have their four fields (six with a timer). With a profile (the
// lines after the eight texts give its name, start speed, acceleration, stop speed and
// deceleration, as far as they go), a refusal writes nothing, and only a linear or S-curve table
// warns of the model, once at most.
#include "FuzzInput.h"
#include "formats/DocumentParameters.h"
#include "formats/OutputFormats.h"
#include "formats/ParameterFile.h"
#include "formats/Utf8Text.h"
#include "ramp/Trim.h"
#include "ramp/Utf8.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr std::size_t kMostBytes = 256 * 1024;

std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + 1))
        ++count;
    return count;
}

bool IsIdentifier(std::string_view text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9'))
        return false;
    for (const char c : text)
        if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
              (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

// Every number of a JSON value is finite: an overflowing literal parses as an infinity.
void CheckFinite(const nlohmann::json& value) {
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        std::abort();
    if (value.is_structured())
        for (const nlohmann::json& item : value)
            CheckFinite(item);
}

bool WellFormed(std::string_view text) {
    for (std::size_t length; !text.empty(); text.remove_prefix(length))
        if ((length = ramp::Utf8SequenceLength(text)) == 0)
            return false;
    return true;
}

// The document's parameters read back to what made it, except texts that JSON cannot carry
// (malformed UTF-8 becomes U+FFFD) and those a parameter file refuses (NUL).
void CheckParameters(std::string_view out, const fuzz::TFuzzInput& input,
                     const formats::TTableOptions& table) {
    const std::vector<formats::TRecordedParameter> recorded =
        formats::RecordedParameters(input.Params, input.Separator, table);
    const formats::TParameterFile file = formats::ParseParameterDocument(out);
    const bool nul = std::any_of(recorded.begin(), recorded.end(), [](const auto& parameter) {
        return parameter.Value.find('\0') != std::string::npos;
    });
    if (nul != file.Error.has_value())
        std::abort();
    if (nul)
        return;
    std::size_t at = 0;
    for (const formats::TRecordedParameter& parameter : recorded) {
        if (!parameter.Recorded)
            continue;
        if (at >= file.Texts.size() || file.Texts[at].first != parameter.Key ||
            (WellFormed(parameter.Value) && file.Texts[at].second != parameter.Value))
            std::abort();
        ++at;
    }
    if (at != file.Texts.size())
        std::abort();
}

// A summary line, " *   label: value", gives a finite number or says it has none; the profile
// and whether the acceleration is the model's are words.
void CheckSummaryFigure(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (!line.starts_with(" *   ") || colon == std::string_view::npos)
        std::abort();
    const std::string_view label = line.substr(5, colon - 5);
    std::string_view value = line.substr(colon + 1);
    value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
    if (label == "profile") {
        if (!ramp::ReadProfile(value) || ramp::ProfileName(*ramp::ReadProfile(value)) != value)
            std::abort();
        return;
    }
    if (label == "acceleration is the model's at F") {
        if (value != "true" && value != "false")
            std::abort();
        return;
    }
    if (value == "not defined")
        return;
    const std::string text(value);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number))
        std::abort();
}

// An #error line whose text is one string literal: nothing in it ends the string, and no "??"
// starts a trigraph.
bool IsErrorLine(std::string_view line) {
    if (!line.starts_with("#error \"") || line.size() < 9 || !line.ends_with('"'))
        return false;
    const std::string_view inside = line.substr(8, line.size() - 9);
    for (std::size_t at = 0; at < inside.size(); ++at) {
        if (inside[at] == '"' || inside.substr(at).starts_with("??"))
            return false;
        if (inside[at] == '\\' && ++at == inside.size())
            return false;
    }
    return true;
}

void CheckC(std::string_view out, std::string_view macro) {
    // The parameter comment: opened once, closed once, at its end.
    const std::size_t close = out.find("\n */\n");
    if (!out.starts_with("/* ") || close == std::string_view::npos)
        std::abort();
    const std::string_view comment = out.substr(0, close + 5);
    if (Count(comment, "/*") != 1 || Count(comment, "*/") != 1)
        std::abort();
    std::string_view rest = out.substr(close + 5);
    if (!IsIdentifier(macro))
        return;
    // Then lines of the macro, the tables' macro definitions and the empty lines that end
    // them, summary comments of our own and #error lines.
    bool inSummary = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            std::abort();
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (inSummary) {
            if (line.find("/*") != std::string_view::npos)
                std::abort();
            inSummary = line != " */";
            if (inSummary)
                CheckSummaryFigure(line);
            continue;
        }
        if (line.starts_with("/* Summary of the ")) {
            inSummary = true;
            continue;
        }
        if (line.empty() || line == "#define TARVIK_ACCELERATION \\" ||
            line == "#define TARVIK_DECELERATION \\" || IsErrorLine(line))
            continue;
        if (line.ends_with(" \\"))
            line.remove_suffix(2);
        if (!line.starts_with("{" + std::string(macro) + "(") || !line.ends_with("},") ||
            line.find("/*") != std::string_view::npos)
            std::abort();
    }
    if (inSummary)
        std::abort();
}

// Records of so many fields, a braking table after an empty record; in CSV a quoted field may
// hold anything, its quotes doubled.
void CheckRecords(std::string_view out, std::string_view recordEnd, char separator,
                  std::size_t fieldCount) {
    const bool csv = separator == ',';
    std::size_t fields = 1;
    bool quoted = false;
    for (std::size_t at = 0; at < out.size(); ++at) {
        if (csv && out[at] == '"') {
            quoted = !quoted; // a doubled quote toggles twice
        } else if (!quoted && out.substr(at).starts_with(recordEnd)) {
            const bool emptyRecord = at == 0 || out.substr(0, at).ends_with(recordEnd);
            if (fields != fieldCount && !(fields == 1 && emptyRecord))
                std::abort();
            fields = 1;
            at += recordEnd.size() - 1;
        } else if (!quoted && out[at] == separator) {
            ++fields;
        }
    }
    if (quoted || fields != 1 || (!out.empty() && !out.ends_with(recordEnd)))
        std::abort();
}

// The profile's inputs from the lines after the eight texts, each taken by the table of inputs
// as far as the lines go.
void ApplyProfile(formats::TDocumentInputs& inputs, const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    rest.remove_prefix(std::min<std::size_t>(1, rest.size()));
    for (int line = 0; line < 8 && !rest.empty(); ++line) {
        const std::size_t end = rest.find('\n');
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    for (const std::string_view key :
         {"profile", "start-speed", "acceleration", "stop-speed", "decel-acceleration"}) {
        if (rest.empty())
            return;
        const std::size_t end = rest.find('\n');
        formats::FindInput(key)->Apply(inputs, std::string(rest.substr(0, end)));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

// What the checks may say of a profile: of the model, once a table and only when held to it.
void CheckModelWarnings(const formats::TDocumentResult& result,
                        const formats::TTableOptions& table) {
    int told[2] = {0, 0};
    for (const formats::TRampWarning& warning : result.Warnings)
        if (warning.Kind == formats::TRampWarning::TKind::BeyondModel)
            ++told[warning.Table == formats::TTable::Acceleration ? 0 : 1];
    const bool exponential =
        table.Profile.value_or(ramp::TProfile::Exponential) == ramp::TProfile::Exponential;
    if (told[0] > 1 || told[1] > 1 || (exponential && told[0] + told[1] > 0))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TFuzzInput input = fuzz::ReadFuzzInput(data, size);
    const auto formats = formats::OutputFormats();
    const formats::TOutputFormat& format = formats[input.Choice % formats.size()];
    // The other choices switch on the firmware options, so that every format meets them.
    const unsigned options = input.Choice / formats.size();
    formats::TDocumentInputs inputs{input.Params, input.Separator, {}};
    formats::TTableOptions& table = inputs.Table;
    if (options & 1 || format.NeedsTimer)
        table.Timer = formats::TTimer{1e6, "1e6", 8};
    if (options & 2)
        table.CheckWidth = 16;
    if (options & 4)
        table.DecelTimeConstant = input.Params.TimeConstant + "0";
    if (options & 8)
        ApplyProfile(inputs, data, size);
    std::string out;
    std::optional<formats::TDocumentResult> result;
    try {
        result = formats::WriteRampDocument(format, input.Params, input.Separator, table,
                                            [&](std::string_view bytes) {
                                                if (out.size() > kMostBytes)
                                                    throw fuzz::TEnough{};
                                                out += bytes;
                                            });
    } catch (const fuzz::TEnough&) {
        return 0;
    }
    if (result->Fault && result->Fault->Refusal() && !out.empty())
        std::abort();
    CheckModelWarnings(*result, table);
    if (format.Name == "json") {
        if (!out.empty() && !nlohmann::json::accept(out))
            std::abort();
        if (!out.empty()) {
            CheckFinite(nlohmann::json::parse(out));
            CheckParameters(out, input, table);
        }
    } else if (format.Name == "c" || format.Name == "c-ticks") {
        if (!out.empty())
            CheckC(out, format.Name == "c" ? ramp::TrimBlanks(input.Params.MacroName) : "");
    } else if (format.Name == "csv") {
        CheckRecords(out, "\r\n", ',', table.Timer ? 6 : 4);
    } else if (format.Name == "tsv" && formats::IsPrintable(input.Params.MacroName)) {
        CheckRecords(out, "\n", '\t', table.Timer ? 6 : 4); // tarvik-ramp refuses other macros
    }
    return 0;
}
