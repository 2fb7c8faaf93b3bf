/*
 * Turns a ramp's plateaus into document text through the virtual Write hooks, which append to one
 * shared buffer that Flush hands to the output. Along the way each plateau feeds the checks, the
 * table's summary and the largest timer difference. BeginTable comes first, BeginDeceleration
 * optionally switches tables, and Finish closes the last one and sends what remains.
 */
#include "formats/RampWriter.h"

#include <utility>

namespace formats {

namespace {
constexpr std::size_t kFlushSize = 64 * 1024;
}

RampWriter::RampWriter(const ramp::TRampParams& params, char32_t decimalSeparator,
                       const TTableOptions& options, TextOutput output)
    : params_(params), decimalSeparator_(decimalSeparator), options_(options),
      output_(std::move(output)), checks_(options) {
    // The size is tested only after a plateau is written, so the buffer can pass the threshold;
    // the slack spares a reallocation.
    buffer_.reserve(kFlushSize + 256);
}

void RampWriter::WriteHead(std::string&) {}
void RampWriter::WriteTableStart(std::string&) {}
void RampWriter::WriteTableEnd(std::string&, bool) {}
void RampWriter::WriteTail(std::string&, std::optional<std::string_view>,
                           std::optional<std::string_view>) {}

void RampWriter::Head() {
    if (headWritten_)
        return;
    headWritten_ = true;
    WriteHead(buffer_);
    WriteTableStart(buffer_);
}

void RampWriter::BeginTable(const ramp::TRampShape& ramp) {
    summary_.emplace(ramp);
    Head();
}

void RampWriter::AddPlateau(const ramp::TPlateau& plateau, std::string_view line) {
    // A step of 0 ticks has no real speed. At 1 MHz, prescaler 8, speed 3000 gives 41.67, so 42
    // ticks and a real speed of about 2976.2.
    const std::optional<TTimerStep> step =
        options_.Timer ? TimerStep(*options_.Timer, plateau.Speed) : std::nullopt;
    const std::optional<std::int64_t> ticks = step ? std::optional(step->Ticks) : std::nullopt;
    const std::optional<TTimerSpeed> real = step ? step->Real : std::nullopt;
    WritePlateau(buffer_,
                 {plateau, line,
                  ticks ? std::optional(ReloadValue(options_.Reload, *ticks)) : std::nullopt,
                  real ? std::optional(real->Speed) : std::nullopt});
    checks_.Add(table_, plateau, ticks);
    // Strictly greater, so the first of equal differences keeps its plateau.
    if (real &&
        (!largestTimerDifference_ || real->Difference > largestTimerDifference_->Difference))
        largestTimerDifference_ = TTimerDifference{real->Difference, plateau.Index};
    // Needs a summary, so a table must have begun with a shape.
    summary_->Add(plateau);
    anyPlateau_ = true;
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void RampWriter::AccelerationExceeded(const ramp::TAccelerationExcess& excess) {
    checks_.AddExcess(table_, excess);
}

void RampWriter::EndTable(bool delivered) {
    if (summary_)
        checks_.EndTable(table_, *summary_, delivered);
    WriteTableEnd(buffer_, delivered);
}

void RampWriter::BeginDeceleration(const std::optional<ramp::TRampShape>& ramp) {
    Head();
    // Must precede the switch: the checks file the finished table under table_ with its own
    // summary.
    EndTable(true);
    table_ = TTable::Deceleration;
    summary_.reset();
    if (ramp)
        summary_.emplace(*ramp);
    anyPlateau_ = false;
    largestTimerDifference_.reset();
    WriteTableStart(buffer_);
}

void RampWriter::Finish(std::optional<std::string_view> error,
                        std::optional<std::string_view> hint) {
    // A calculation that failed before any table still gets its head.
    Head();
    EndTable(!error);
    WriteTail(buffer_, error, hint);
    Flush();
}

void RampWriter::Flush() {
    if (buffer_.empty())
        return;
    output_(buffer_);
    buffer_.clear();
}

} // namespace formats
