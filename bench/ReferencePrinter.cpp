// Prints the worked example's speed-table lines for N plateaus (the only argument) with the
// least work there is: the tight loop, one large buffer, one write per megabyte. tarvik-ramp
// --format=lines is timed against it.
#include "TightLoop.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 2)
        return 2;
    const auto n = static_cast<std::int32_t>(std::atol(argv[1]));
    std::string out;
    const auto flush = [&] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    bench::TightLoop(n, 8, "QZM7315_MOTOR_SPEED",
                     [&](std::int32_t, std::int32_t, std::int32_t, const std::string& line) {
                         out += line;
                         out += '\n';
                         if (out.size() >= 1 << 20)
                             flush();
                     });
    flush();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
