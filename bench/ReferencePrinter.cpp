// Prints the worked example's plateaus for N plateaus in one of tarvik-ramp's formats with the
// least work there is: the tight loop, rows appended to one large buffer by a loop made for
// that format alone, one write per megabyte, and no check, quoting or escaping (the default
// macro name needs none). tarvik-ramp --format=FORMAT is timed against it; c-ticks takes its
// ticks from a 1 MHz timer, as tarvik-ramp --timer-clock=1e6 does.
//
// Usage: reference_printer N [lines|tsv|csv|json|c|c-ticks]
#include "TightLoop.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::string_view kMacro = "QZM7315_MOTOR_SPEED";
constexpr double kTimerClock = 1e6;

void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, std::end(digits), value).ptr);
}

// Runs the loop with `row(out, index, speed, steps, line)` appending each plateau.
template <typename Row>
int Print(std::int32_t n, std::string_view head, std::string_view tail, Row row) {
    std::string out(head);
    const auto flush = [&] {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
    };
    bench::TightLoop(
        n, 8, kMacro,
        [&](std::int32_t i, std::int32_t speed, std::int32_t steps, const std::string& line) {
            row(out, i, speed, steps, line);
            if (out.size() >= 1 << 20)
                flush();
        });
    out += tail;
    flush();
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// plateau, speed, steps and the line, each followed by `Separator` but the line, which is
// quoted when `Quoted` and followed by `End`.
template <char Separator, bool Quoted, const char* End>
void AppendRecord(std::string& out, std::int32_t i, std::int32_t speed, std::int32_t steps,
                  const std::string& line) {
    AppendNumber(out, i);
    out += Separator;
    AppendNumber(out, speed);
    out += Separator;
    AppendNumber(out, steps);
    out += Separator;
    if constexpr (Quoted)
        out += '"';
    out += line;
    if constexpr (Quoted)
        out += '"';
    out += End;
}

constexpr char kLineFeed[] = "\n";
constexpr char kCrLf[] = "\r\n";

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3)
        return 2;
    const auto n = static_cast<std::int32_t>(std::atol(argv[1]));
    const std::string_view format = argc == 3 ? argv[2] : "lines";
    const auto lineRow = [](std::string& out, std::int32_t, std::int32_t, std::int32_t,
                            const std::string& line) {
        out += line;
        out += '\n';
    };
    if (format == "lines" || format == "c")
        return Print(n, "", "", lineRow);
    if (format == "tsv")
        return Print(n, "plateau\tspeed\tsteps\tline\n", "", AppendRecord<'\t', false, kLineFeed>);
    if (format == "csv")
        return Print(n, "plateau,speed,steps,line\r\n", "", AppendRecord<',', true, kCrLf>);
    if (format == "json")
        return Print(n, "{\"plateaus\":[", "\n]}\n",
                     [](std::string& out, std::int32_t i, std::int32_t speed, std::int32_t steps,
                        const std::string& line) {
                         out += i == 1 ? "\n{\"plateau\":" : ",\n{\"plateau\":";
                         AppendNumber(out, i);
                         out += ",\"speed\":";
                         AppendNumber(out, speed);
                         out += ",\"steps\":";
                         AppendNumber(out, steps);
                         out += ",\"line\":\"";
                         out += line;
                         out += "\"}";
                     });
    if (format == "c-ticks")
        return Print(n, "", "",
                     [](std::string& out, std::int32_t, std::int32_t speed, std::int32_t steps,
                        const std::string&) {
                         out += '{';
                         AppendNumber(out, speed == 0 ? 0 : std::llrint(kTimerClock / speed));
                         out += ", ";
                         ramp::AppendStepCount(out, steps);
                         out += "},\n";
                     });
    return 2;
}
