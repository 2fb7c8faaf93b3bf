// e^u per call on the ramp's own arguments, u = -(i Δt) / T of the worked example with 100,000
// plateaus: glibc's expl (the x87 f2xm1) against the correctly rounded exp, alone and through
// each arithmetic, side by side in one run. The counter fallbacks says how many of these
// arguments the fast evaluation leaves to MPFR.
#include "CheckedPortable.h"
#include "CorrectlyRounded.h"
#include "ExpEvaluation.h"
#include "TightLoop.h"

#if defined(TARVIK_HAVE_X87)
#include "CheckedX87.h"
#endif

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace ramp::checked;

constexpr int kArguments = 100'000;

// The arguments as the ramp forms them: i × Δt, negated, divided by T, each rounded to 64 bits.
std::vector<portable::Extended> RampArguments() {
    const double sliceTime = bench::kRampTime / kArguments;
    std::vector<portable::Extended> arguments;
    for (int i = 1; i <= kArguments; ++i)
        arguments.push_back(
            portable::Div(-portable::Mul(i, sliceTime), portable::Extended(bench::kTimeConstant)));
    return arguments;
}

// Each argument in the form `convert` gives, before the clock starts.
template <typename Convert> auto Arguments(Convert convert) {
    std::vector<decltype(convert(portable::Extended()))> converted;
    for (const portable::Extended& u : RampArguments())
        converted.push_back(convert(u));
    return converted;
}

long Fallbacks() {
    static const long fallbacks = [] {
        long count = 0;
        for (const portable::Extended& u : RampArguments())
            count += QuickExp(u.Bits()) ? 0 : 1;
        return count;
    }();
    return fallbacks;
}

template <typename Argument, typename Call>
void Run(benchmark::State& state, const std::vector<Argument>& arguments, Call call) {
    for (auto _ : state)
        for (const Argument& u : arguments)
            call(u);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(arguments.size()));
    state.counters["fallbacks"] = static_cast<double>(Fallbacks());
}

#if defined(TARVIK_HAVE_X87)
x87::Extended ToX87(const portable::Extended& u) {
    return x87::Extended::FromBits(u.Bits());
}

void Expl(benchmark::State& state) {
    Run(state, Arguments([](const portable::Extended& u) { return ToX87(u).LongDouble(); }),
        [](long double u) { benchmark::DoNotOptimize(std::exp(u)); });
}
BENCHMARK(Expl);

void X87Exp(benchmark::State& state) {
    Run(state, Arguments(ToX87), [](x87::Extended u) { benchmark::DoNotOptimize(x87::Exp(u)); });
}
BENCHMARK(X87Exp);
#endif

void CorrectlyRounded(benchmark::State& state) {
    const auto arguments = Arguments([](const portable::Extended& u) { return u.Bits(); });
    Run(state, arguments,
        [](TExtendedBits u) { benchmark::DoNotOptimize(CorrectlyRoundedExp(u)); });
    long fallbacks = 0;
    for (const TExtendedBits u : arguments)
        fallbacks += QuickExp(u) ? 0 : 1;
    state.counters["fallbacks"] = static_cast<double>(fallbacks);
}
BENCHMARK(CorrectlyRounded);

void PortableExp(benchmark::State& state) {
    Run(state, RampArguments(),
        [](const portable::Extended& u) { benchmark::DoNotOptimize(portable::Exp(u)); });
}
BENCHMARK(PortableExp);

} // namespace
