// A calculation delivers BeginTable once, then plateaus 1, 2, ... in order, telling at most one
// excess over the model right before the plateau it names and none for the exponential; a fault
// ends it, and a refusal carries its figures; the prepared ramp tells the same excess; and the
// same texts give the same result twice. The first byte's choice picks the profile and whether
// a start speed and an acceleration are given: the two lines after the eight texts.
#include "FuzzInput.h"
#include "ramp/CalculateRamp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Exactly 2048 plateaus still run to completion; it is the 2049th AddPlateau that ends the run.
constexpr std::int32_t kMostPlateaus = 2048;

struct TRecordingSink final : ramp::TRampSink {
    std::optional<ramp::TRampShape> shape;
    std::vector<std::pair<ramp::TPlateau, std::string>> plateaus;
    std::optional<ramp::TAccelerationExcess> excess;

    void BeginTable(const ramp::TRampShape& ramp) override {
        if (shape)
            std::abort();
        shape = ramp;
    }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        if (!shape || plateau.Index != static_cast<std::int32_t>(plateaus.size()) + 1 ||
            plateau.Index > shape->PlateauCount)
            std::abort();
        if (plateaus.size() == kMostPlateaus)
            throw fuzz::TEnough{};
        plateaus.emplace_back(plateau, line);
    }
    void AccelerationExceeded(const ramp::TAccelerationExcess& told) override {
        if (!shape || excess || shape->Profile == ramp::TProfile::Exponential ||
            told.Plateau != static_cast<std::int32_t>(plateaus.size()) + 1)
            std::abort();
        excess = told;
    }
};

// The profile texts: the lines after the eight texts of the input.
ramp::TProfileTexts ReadProfile(const fuzz::TFuzzInput& input, const std::uint8_t* data,
                                std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    rest.remove_prefix(std::min<std::size_t>(1, rest.size()));
    for (int line = 0; line < 8 && !rest.empty(); ++line) {
        const std::size_t end = rest.find('\n');
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const auto next = [&rest] {
        const std::size_t end = rest.find('\n');
        const std::string text(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return text;
    };
    ramp::TProfileTexts profile{static_cast<ramp::TProfile>(input.Choice % 3)};
    if ((input.Choice / 3) % 2 != 0)
        profile.StartSpeed = next();
    if ((input.Choice / 6) % 2 != 0)
        profile.Acceleration = next();
    return profile;
}

struct TOutcome {
    std::optional<bool> returned;
    std::string fault;
    std::optional<ramp::TRefusal> refusal;
    TRecordingSink sink;
};

TOutcome Run(const fuzz::TFuzzInput& input, const ramp::TProfileTexts& profile) {
    TOutcome outcome;
    try {
        outcome.returned =
            ramp::CalculateRamp(input.Params, outcome.sink, input.Separator, profile);
    } catch (const ramp::ERampError& error) {
        outcome.fault = error.what();
        outcome.refusal = error.Refusal();
        const bool refused = error.Kind() == ramp::ERampError::TKind::StartSpeedOutOfRange ||
                             error.Kind() == ramp::ERampError::TKind::AccelerationNotPositive;
        if (outcome.fault.empty() || refused != outcome.refusal.has_value() ||
            (refused && (outcome.sink.shape || !std::isfinite(outcome.refusal->Value))))
            std::abort();
    } catch (const fuzz::TEnough&) {
    }
    return outcome;
}

bool SameExcess(const std::optional<ramp::TAccelerationExcess>& a,
                const std::optional<ramp::TAccelerationExcess>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->Plateau == b->Plateau && a->Speed == b->Speed && a->Asked == b->Asked &&
                  a->Allowed == b->Allowed);
}

bool Same(const TOutcome& a, const TOutcome& b) {
    if (a.returned != b.returned || a.fault != b.fault || a.refusal != b.refusal ||
        a.sink.shape.has_value() != b.sink.shape.has_value() ||
        a.sink.plateaus.size() != b.sink.plateaus.size() ||
        !SameExcess(a.sink.excess, b.sink.excess))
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

// The prepared ramp tells no excess for the plateaus before the one the sink was told of, and
// that one as the sink was told it.
bool PreparedTellsTheSame(const fuzz::TFuzzInput& input, const ramp::TProfileTexts& profile,
                          const TRecordingSink& sink) {
    const std::optional<ramp::TPreparedRamp> prepared =
        ramp::TPreparedRamp::Prepare(input.Params, input.Separator, profile);
    const auto delivered = static_cast<std::int32_t>(sink.plateaus.size());
    const std::int32_t within = sink.excess ? sink.excess->Plateau - 1 : delivered;
    for (std::int32_t i = 1; i <= within; ++i)
        if (prepared->AccelerationExcess(i))
            return false;
    return !sink.excess ||
           SameExcess(prepared->AccelerationExcess(sink.excess->Plateau), sink.excess);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TFuzzInput input = fuzz::ReadFuzzInput(data, size);
    const ramp::TProfileTexts profile = ReadProfile(input, data, size);
    const TOutcome first = Run(input, profile);
    // false touches nothing; true delivered every plateau.
    if (first.returned == false && first.sink.shape)
        std::abort();
    if (first.returned == true && static_cast<std::int64_t>(first.sink.plateaus.size()) !=
                                      std::max<std::int64_t>(first.sink.shape->PlateauCount, 0))
        std::abort();
    if (!Same(first, Run(input, profile)))
        std::abort();
    if (first.sink.shape && !PreparedTellsTheSame(input, profile, first.sink))
        std::abort();
    return 0;
}
