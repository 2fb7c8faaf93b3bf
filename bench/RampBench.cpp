// CalculateRamp per plateau against a bare loop of the same expl calls: the difference is what
// the checks, the conversions and the line format cost.
#include "ramp/CalculateRamp.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

constexpr std::int32_t kPlateaus = 100'000;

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

void CalculateRamp(benchmark::State& state) {
    const ramp::TRampParams params{
        "50", "2", "1.8", "2500", "0.1", std::to_string(kPlateaus), "8", "QZM7315_MOTOR_SPEED"};
    DroppingSink sink;
    for (auto _ : state)
        ramp::CalculateRamp(params, sink);
    ReportPerPlateau(state);
}
BENCHMARK(CalculateRamp)->Unit(benchmark::kMillisecond);

void BareExpLoop(benchmark::State& state) {
    const double t = 0.1;
    const double sliceTime = 0.15389708905623675 / kPlateaus;
    for (auto _ : state) {
        for (std::int64_t i = 1; i <= kPlateaus; ++i) {
            long double e = std::exp(-(static_cast<long double>(i) * sliceTime) / t);
            benchmark::DoNotOptimize(e);
        }
    }
    ReportPerPlateau(state);
}
BENCHMARK(BareExpLoop)->Unit(benchmark::kMillisecond);

} // namespace
