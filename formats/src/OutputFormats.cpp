#include "formats/OutputFormats.h"

#include "formats/Utf8Text.h"

#include <cerrno>
#include <charconv>
#include <cstring>

namespace formats {

namespace {

void AppendNumber(std::string& out, std::int32_t value) {
    char digits[12];
    out.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

// A parameter text inside the C comment: printable, and unable to close the comment early.
void AppendCommentText(std::string& out, std::string_view text) {
    std::string printable = Printable(text);
    for (std::size_t at = printable.find("*/"); at != std::string::npos;
         at = printable.find("*/", at))
        printable.replace(at, 2, "* /");
    out += '"';
    out += printable;
    out += '"';
}

} // namespace

FormattedOutput::FormattedOutput(OutputFormat format, const ramp::TRampParams& params,
                                 std::FILE* out)
    : format_(format), params_(params), out_(out) {}

void FormattedOutput::Start() {
    if (started_)
        return;
    started_ = true;
    switch (format_) {
    case OutputFormat::Lines:
        break;
    case OutputFormat::Tsv:
        buffer_ += "plateau\tspeed\tsteps\tline\n";
        break;
    case OutputFormat::Json:
        buffer_ += "{\"plateaus\":[";
        break;
    case OutputFormat::C: {
        const std::pair<const char*, const std::string*> texts[] = {
            {"holding torque (mNm):    ", &params_.HoldingTorque},
            {"detent torque (mNm):     ", &params_.DetentTorque},
            {"step angle (degrees):    ", &params_.StepAngle},
            {"running frequency (Hz):  ", &params_.RunningFrequency},
            {"time constant (s):       ", &params_.TimeConstant},
            {"plateaus:                ", &params_.PlateauCount},
            {"microsteps:              ", &params_.MicrostepCount},
            {"macro name:              ", &params_.MacroName},
        };
        buffer_ += "/* Speed table made by tarvik-ramp " TARVIK_VERSION " from\n";
        for (const auto& [label, text] : texts) {
            buffer_ += " *   ";
            buffer_ += label;
            AppendCommentText(buffer_, *text);
            buffer_ += '\n';
        }
        buffer_ += " */\n";
        break;
    }
    }
}

void FormattedOutput::BeginTable(std::int32_t) {
    Start();
    Flush();
}

void FormattedOutput::AddPlateau(const ramp::TPlateau& plateau, std::string_view line) {
    switch (format_) {
    case OutputFormat::Lines:
    case OutputFormat::C:
        buffer_ += line;
        break;
    case OutputFormat::Tsv:
        AppendNumber(buffer_, plateau.Index);
        buffer_ += '\t';
        AppendNumber(buffer_, plateau.Speed);
        buffer_ += '\t';
        AppendNumber(buffer_, plateau.Steps);
        buffer_ += '\t';
        buffer_ += line;
        break;
    case OutputFormat::Json:
        buffer_ += anyPlateau_ ? ",\n{\"plateau\":" : "\n{\"plateau\":";
        AppendNumber(buffer_, plateau.Index);
        buffer_ += ",\"speed\":";
        AppendNumber(buffer_, plateau.Speed);
        buffer_ += ",\"steps\":";
        AppendNumber(buffer_, plateau.Steps);
        buffer_ += ",\"line\":\"";
        AppendJsonString(buffer_, line);
        buffer_ += "\"}";
        break;
    }
    if (format_ != OutputFormat::Json)
        buffer_ += '\n';
    anyPlateau_ = true;
    Flush();
}

void FormattedOutput::Finish(std::optional<std::string_view> errorMessage) {
    Start();
    if (format_ == OutputFormat::Json) {
        buffer_ += anyPlateau_ ? "\n],\"error\":" : "],\"error\":";
        if (errorMessage) {
            buffer_ += '"';
            AppendJsonString(buffer_, *errorMessage);
            buffer_ += '"';
        } else {
            buffer_ += "null";
        }
        buffer_ += "}\n";
    }
    Flush();
    if (std::fflush(out_) != 0)
        throw OutputError(std::strerror(errno));
}

void FormattedOutput::Flush() {
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size())
        throw OutputError(std::strerror(errno));
    buffer_.clear();
}

} // namespace formats
