#pragma once

#include "formats/RampChecks.h"
#include "formats/TableOptions.h"
#include "ramp/RampSummary.h"
#include "ramp/RampTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// Receives a document's bytes in order, a buffer's worth at a time; may throw to stop.
using TextOutput = std::function<void(std::string_view)>;

// The plateau of a table whose timer speed lies furthest from its own, relatively (the first
// listed of them), and that difference.
struct TTimerDifference {
    double Difference;
    std::int32_t Plateau;
};

// Writes a ramp into a document as it is delivered, passing the bytes on in large pieces so
// that neither long ramps nor slow outputs cost a call per plateau. A document holds the
// acceleration table and, when asked for, a braking table after it; Finish closes it after
// the calculations, successful or not.
class RampWriter : public ramp::TRampSink {
public:
    RampWriter(const ramp::TRampParams& params, char32_t decimalSeparator,
               const TTableOptions& options, TextOutput output);

    void BeginTable(const ramp::TRampShape& ramp) final;
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) final;
    // For the braking table too, before its plateaus.
    void AccelerationExceeded(const ramp::TAccelerationExcess& excess) final;
    // Closes the delivered acceleration table and opens the braking one; its shape is missing
    // when its calculation failed before the table.
    void BeginDeceleration(const std::optional<ramp::TRampShape>& ramp);
    // `error` is the message shown for the fault that ended the last table; nothing when it was
    // delivered whole. `hint` says what would mend the fault.
    void Finish(std::optional<std::string_view> error, std::optional<std::string_view> hint);

    const std::vector<TRampWarning>& Warnings() const { return checks_.Found(); }

protected:
    struct TRow {
        const ramp::TPlateau& Plateau;
        std::string_view Line;
        // With a timer only: the value its register is given (ticks, after the reload), and
        // the speed those ticks really run at.
        std::optional<std::int64_t> Ticks;
        std::optional<double> TimerSpeed;
    };

    virtual void WriteHead(std::string& out);
    virtual void WriteTableStart(std::string& out);
    virtual void WritePlateau(std::string& out, const TRow& row) = 0;
    // The table's warnings are among Warnings() by then.
    virtual void WriteTableEnd(std::string& out, bool delivered);
    virtual void WriteTail(std::string& out, std::optional<std::string_view> error,
                           std::optional<std::string_view> hint);

    const ramp::TRampParams& Params() const { return params_; }
    char32_t DecimalSeparator() const { return decimalSeparator_; }
    const TTableOptions& Options() const { return options_; }
    TTable Table() const { return table_; }
    // From the table's BeginTable on: its quantities and the totals of its plateaus so far.
    const std::optional<ramp::TRampSummary>& Summary() const { return summary_; }
    bool AnyPlateau() const { return anyPlateau_; } // in the current table
    // Of the current table's plateaus so far; nothing while none has a timer speed.
    const std::optional<TTimerDifference>& LargestTimerDifference() const {
        return largestTimerDifference_;
    }

private:
    void Head();
    void EndTable(bool delivered);
    void Flush();

    const ramp::TRampParams& params_;
    char32_t decimalSeparator_;
    const TTableOptions& options_;
    TextOutput output_;
    TRampChecks checks_;
    TTable table_ = TTable::Acceleration;
    std::optional<ramp::TRampSummary> summary_;
    bool headWritten_ = false;
    bool anyPlateau_ = false;
    std::optional<TTimerDifference> largestTimerDifference_;
    std::string buffer_;
};

} // namespace formats
