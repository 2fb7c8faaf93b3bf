#pragma once

#include "formats/TableOptions.h"
#include "ramp/RampSummary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formats {

enum class TTable { Acceleration, Deceleration };

// Watches the plateaus of a document as they are written and words what a firmware author
// should not find out on the bench: values that kept only their low 32 bits, a ramp that
// stops short of M·F, plateaus of no steps, speeds without timer ticks, and values wider than
// the fields they are meant for.
class TRampChecks {
public:
    explicit TRampChecks(const TTableOptions& options) : options_(options) {}

    void Add(TTable table, const ramp::TPlateau& plateau, std::optional<std::int64_t> ticks) {
        // Most plateaus of most ramps have nothing to say: keep their cost to one test.
        if (plateau.Wrapped || plateau.Steps == 0 || options_.Timer || options_.CheckWidth)
            Check(table, plateau, ticks);
    }
    // Closes a table: its counts become warnings, and a delivered ramp is held against M·F.
    void EndTable(TTable table, const ramp::TRampSummary& summary, bool delivered);

    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    struct TCount {
        std::int64_t Count = 0;
        std::int32_t First = 0;
        void Add(std::int32_t plateau);
    };
    void Check(TTable table, const ramp::TPlateau& plateau, std::optional<std::int64_t> ticks);
    void CheckWidth(TTable table, std::int32_t plateau, std::string_view what, std::int64_t value);

    const TTableOptions& options_;
    TCount wrapped_, zeroSteps_, noTicks_;
    std::vector<std::string> warnings_;
};

} // namespace formats
