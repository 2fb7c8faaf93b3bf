#include "formats/RampWriter.h"

#include <utility>

namespace formats {

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}

RampWriter::RampWriter(const ramp::TRampParams& params, TextOutput output)
    : params_(params), output_(std::move(output)) {
    buffer_.reserve(kFlushSize + 256);
}

void RampWriter::WriteHead(std::string&) {}

void RampWriter::WriteTail(std::string&, std::optional<std::string_view>) {}

void RampWriter::Head() {
    if (headWritten_)
        return;
    headWritten_ = true;
    WriteHead(buffer_);
}

void RampWriter::BeginTable(const ramp::TRampShape& ramp) {
    summary_.emplace(ramp);
    Head();
}

void RampWriter::AddPlateau(const ramp::TPlateau& plateau, std::string_view line) {
    WritePlateau(buffer_, plateau, line);
    summary_->Add(plateau);
    anyPlateau_ = true;
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void RampWriter::Finish(std::optional<std::string_view> error) {
    Head();
    WriteTail(buffer_, error);
    Flush();
}

void RampWriter::Flush() {
    if (buffer_.empty())
        return;
    output_(buffer_);
    buffer_.clear();
}

} // namespace formats
