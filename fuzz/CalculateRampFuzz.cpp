// A calculation delivers BeginTable once, then plateaus 1, 2, ... in order; a fault ends it;
// and the same texts give the same result twice.
#include "FuzzInput.h"
#include "ramp/CalculateRamp.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exactly 2048 plateaus still run to completion; it is the 2049th AddPlateau that ends the run.
constexpr std::int32_t kMostPlateaus = 2048;

// An empty plateauCount means BeginTable has not been called yet, so this one field catches both a
// second BeginTable and a plateau delivered too early.
struct TRecordingSink final : ramp::TRampSink {
    std::optional<std::int32_t> plateauCount;
    std::vector<std::pair<ramp::TPlateau, std::string>> plateaus;

    void BeginTable(const ramp::TRampShape& ramp) override {
        if (plateauCount)
            std::abort();
        plateauCount = ramp.PlateauCount;
    }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        // With three plateaus stored, the next must have index 4. A count of zero or less admits
        // none.
        if (!plateauCount || plateau.Index != static_cast<std::int32_t>(plateaus.size()) + 1 ||
            plateau.Index > *plateauCount)
            std::abort();
        if (plateaus.size() == kMostPlateaus)
            throw fuzz::TEnough{};
        // The line arrives as a view, so its bytes are copied to remain comparable after the call.
        plateaus.emplace_back(plateau, line);
    }
};

// The ending of a run can be told from two fields: returned is set on a normal return, fault is
// non-empty after an ERampError, and neither holds when the run was cut short.
struct TOutcome {
    std::optional<bool> returned;
    std::string fault;
    TRecordingSink sink;
};

TOutcome Run(const fuzz::TFuzzInput& input) {
    TOutcome outcome;
    try {
        // If the call throws, the assignment never happens, so returned stays empty while the sink
        // keeps what it had received.
        outcome.returned = ramp::CalculateRamp(input.Params, outcome.sink, input.Separator);
    } catch (const ramp::ERampError& error) {
        outcome.fault = error.what();
        if (outcome.fault.empty())
            std::abort();
    } catch (const fuzz::TEnough&) {
    }
    return outcome;
}

bool Same(const TOutcome& a, const TOutcome& b) {
    // Sizes are compared first, which keeps the indexing of b in the loop within bounds.
    if (a.returned != b.returned || a.fault != b.fault ||
        a.sink.plateauCount != b.sink.plateauCount ||
        a.sink.plateaus.size() != b.sink.plateaus.size())
        return false;
    for (std::size_t i = 0; i < a.sink.plateaus.size(); ++i) {
        const auto& [p, line] = a.sink.plateaus[i];
        const auto& [q, otherLine] = b.sink.plateaus[i];
        if (p.Index != q.Index || p.Speed != q.Speed || p.Steps != q.Steps ||
            p.Wrapped != q.Wrapped || line != otherLine)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TFuzzInput input = fuzz::ReadFuzzInput(data, size);
    const TOutcome first = Run(input);
    // false touches nothing; true delivered every plateau.
    if (first.returned == false && first.sink.plateauCount)
        std::abort();
    // A negative count is taken as zero: true with a count of -3 requires an empty list.
    if (first.returned == true && static_cast<std::int64_t>(first.sink.plateaus.size()) !=
                                      std::max<std::int64_t>(*first.sink.plateauCount, 0))
        std::abort();
    // Faulted and cut runs are compared too, so their partial deliveries must also repeat.
    if (!Same(first, Run(input)))
        std::abort();
    return 0;
}
