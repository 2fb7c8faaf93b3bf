// The worked example's N plateaus written as speed-table lines, timed in one process: the first
// round, which in WebAssembly compiles the hot functions as it runs, and the best of the rounds
// after it. Without a process's start-up and output, this is the engine and its writer alone,
// for compare-web to set the WebAssembly build beside the native one.
// Usage: document_loop [plateaus] [rounds]
#include "formats/OutputFormats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Milliseconds for one document; its bytes are counted, not kept.
double WriteOnce(const ramp::TRampParams& params) {
    std::size_t bytes = 0;
    const formats::TTableOptions options;
    const auto start = std::chrono::steady_clock::now();
    formats::WriteRampDocument(*formats::FindOutputFormat("lines"), params, U'.', options,
                               [&bytes](std::string_view text) { bytes += text.size(); });
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    if (bytes == 0)
        std::fputs("document_loop: the document is empty\n", stderr);
    return elapsed.count();
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string plateaus = argc > 1 ? argv[1] : "1000000";
    const int rounds = argc > 2 ? std::max(2, std::atoi(argv[2])) : 9;
    const ramp::TRampParams params{"50",  "2",      "1.8", "2500",
                                   "0.1", plateaus, "8",   "QZM7315_MOTOR_SPEED"};
    const double first = WriteOnce(params);
    double best = WriteOnce(params);
    for (int round = 2; round < rounds; ++round)
        best = std::min(best, WriteOnce(params));
    std::printf("first %.1f ms, best %.1f ms\n", first, best);
}
