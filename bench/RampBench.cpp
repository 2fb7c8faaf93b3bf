// CalculateRamp per plateau against the least work a plateau can cost (TightLoop.h): the
// difference is what the checks, the conversions and the sink cost. The linear and S-curve
// ramps of the same motor beside it, each plateau held to the model.
#include "TightLoop.h"
#include "ramp/CalculateRamp.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr std::int32_t kPlateaus = 100'000;
constexpr const char* kMacro = "QZM7315_MOTOR_SPEED";

struct DroppingSink : ramp::TRampSink {
    void BeginTable(const ramp::TRampShape&) override {}
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        benchmark::DoNotOptimize(plateau);
        benchmark::DoNotOptimize(line.data());
    }
};

void ReportPerPlateau(benchmark::State& state) {
    // Shown in seconds with an SI prefix: "60n" is 60 ns per plateau.
    state.counters["per_plateau"] = benchmark::Counter(
        kPlateaus, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const ramp::TRampParams kParams{"50", "2",   "1.8", "2500", "0.1", std::to_string(kPlateaus),
                                "8",  kMacro};

void CalculateRamp(benchmark::State& state) {
    DroppingSink sink;
    for (auto _ : state)
        ramp::CalculateRamp(kParams, sink);
    ReportPerPlateau(state);
}
BENCHMARK(CalculateRamp)->Unit(benchmark::kMillisecond);

// At the model's acceleration at F, which no plateau exceeds: every one is checked.
void CalculateProfile(benchmark::State& state, ramp::TProfile profile) {
    DroppingSink sink;
    for (auto _ : state)
        ramp::CalculateRamp(kParams, sink, U'.', {profile});
    ReportPerPlateau(state);
}
BENCHMARK_CAPTURE(CalculateProfile, linear, ramp::TProfile::Linear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CalculateProfile, s_curve, ramp::TProfile::SCurve)->Unit(benchmark::kMillisecond);

void TightLoop(benchmark::State& state) {
    for (auto _ : state)
        bench::TightLoop(
            kPlateaus, 8, kMacro,
            [](std::int32_t i, std::int32_t speed, std::int32_t steps, const std::string& line) {
                benchmark::DoNotOptimize(i);
                benchmark::DoNotOptimize(speed);
                benchmark::DoNotOptimize(steps);
                benchmark::DoNotOptimize(line.data());
            });
    ReportPerPlateau(state);
}
BENCHMARK(TightLoop)->Unit(benchmark::kMillisecond);

} // namespace
