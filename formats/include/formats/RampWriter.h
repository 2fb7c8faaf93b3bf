#pragma once

#include "ramp/RampSummary.h"
#include "ramp/RampTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

// Receives a document's bytes in order, a buffer's worth at a time; may throw to stop.
using TextOutput = std::function<void(std::string_view)>;

// Writes a ramp into a document as it is delivered, passing the bytes on in large pieces so
// that neither long ramps nor slow outputs cost a call per plateau. Finish closes the document
// after the calculation, successful or not.
class RampWriter : public ramp::TRampSink {
public:
    RampWriter(const ramp::TRampParams& params, TextOutput output);

    void BeginTable(const ramp::TRampShape& ramp) final;
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) final;
    // `error` is the message shown for the fault that ended the ramp; nothing when it was
    // delivered whole.
    void Finish(std::optional<std::string_view> error);

protected:
    virtual void WriteHead(std::string& out);
    virtual void WritePlateau(std::string& out, const ramp::TPlateau& plateau,
                              std::string_view line) = 0;
    virtual void WriteTail(std::string& out, std::optional<std::string_view> error);

    const ramp::TRampParams& Params() const { return params_; }
    // From BeginTable on: the ramp's quantities and the totals of the plateaus written so far.
    const std::optional<ramp::TRampSummary>& Summary() const { return summary_; }
    bool AnyPlateau() const { return anyPlateau_; }

private:
    void Head();
    void Flush();

    const ramp::TRampParams& params_;
    TextOutput output_;
    std::optional<ramp::TRampSummary> summary_;
    bool headWritten_ = false;
    bool anyPlateau_ = false;
    std::string buffer_;
};

} // namespace formats
