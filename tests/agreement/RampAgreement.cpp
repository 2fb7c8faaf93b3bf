// Runs generated parameter sets through the ramp and prints one line per set: its texts, the
// outcome, a digest of every plateau, and the final plateau apart (the one that lies within a
// hair of F). Built once per arithmetic, two runs with the same seed print the same lines where
// the arithmetics agree; the generator computes only with integers and IEEE operations, so a
// seed gives the same sets on every processor. Every eighth set is also written as every
// document, with generated timer, braking and check options and sometimes a comma for the
// decimal separator, and the digest of each document's bytes and outcome is printed. With a
// set's number as the third argument it also prints that set's plateaus. With --timer-options
// first it prints only the digests of the document sets written again with options of a
// generator of their own: a timer always, its register's value, a prescaler given or chosen,
// so that the sets and documents above stay as they are.
//
// With --profiles first, a stream of its own: sets of the same kind, each with a profile, a start
// speed and an acceleration drawn after it (given or not, in range or not), and beside the
// outcome the figures they make (every double as its bits), the excess over the model the sink
// is told, and whether the prepared ramp tells the same. Every eighth of them is also written as
// every document, with its profile and braking options of a generator of their own (a stop
// speed, a deceleration, a braking time constant and plateau count, a timer, a width to check,
// sometimes a comma), so that the sets' own lines stay as they are.
#include "cli/StandardStreams.h"
#include "formats/OutputFormats.h"
#include "ramp/CalculateRamp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr std::uint64_t kFnvBasis = 1469598103934665603u;

std::uint64_t Digest(std::uint64_t digest, std::string_view bytes) {
    for (const char byte : bytes)
        digest = (digest ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    return digest;
}

// Digests every plateau, and keeps the final one (index N) to print.
struct DigestSink : ramp::TRampSink {
    bool listPlateaus = false;
    std::int32_t begun = 0;
    std::int64_t count = 0;
    std::uint64_t digest = kFnvBasis;
    ramp::TPlateau final{};
    std::optional<ramp::TRampShape> shape;
    std::optional<ramp::TAccelerationExcess> excess;

    void BeginTable(const ramp::TRampShape& ramp) override {
        begun = ramp.PlateauCount;
        shape = ramp;
    }
    void AccelerationExceeded(const ramp::TAccelerationExcess& told) override { excess = told; }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
        ++count;
        if (plateau.Index == begun)
            final = plateau;
        for (const std::int32_t value : {plateau.Speed, plateau.Steps})
            digest = (digest ^ static_cast<std::uint32_t>(value)) * 1099511628211u;
        if (listPlateaus)
            std::printf("%d %d %d\n", plateau.Index, plateau.Speed, plateau.Steps);
    }
};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : random_(seed) {}

    // A decimal text with 1 to 21 significant digits around 10^decade, in one of the forms the
    // entries accept.
    std::string Real(double decade, double spread) {
        const int digits = 1 + Below(21);
        std::string mantissa;
        for (int i = 0; i < digits; ++i)
            mantissa.push_back(static_cast<char>('0' + (i == 0 ? 1 + Below(9) : Below(10))));
        const int exponent = static_cast<int>(decade + spread * (Uniform() * 2 - 1)) - digits + 1;
        switch (Below(3)) {
        case 0:
            return mantissa + "e" + std::to_string(exponent);
        case 1: {
            const int point = Below(digits + 1);
            return mantissa.substr(0, point) + "." + mantissa.substr(point) + "e" +
                   std::to_string(exponent + digits - point);
        }
        default:
            return exponent >= 0 && exponent < 6 ? mantissa + std::string(exponent, '0')
                                                 : mantissa + "E" + std::to_string(exponent);
        }
    }

    ramp::TRampParams Params() {
        ramp::TRampParams p;
        p.HoldingTorque = Real(1.5, 1.5);
        p.DetentTorque = Real(0.5, 1.5);
        p.StepAngle = Real(0.3, 1);
        p.TimeConstant = Real(-1, 2);
        // The limit frequency in double, to put F mostly below it and sometimes at or above.
        const double limit = std::strtod(p.DetentTorque.c_str(), nullptr) *
                             std::strtod(p.HoldingTorque.c_str(), nullptr) /
                             (std::strtod(p.StepAngle.c_str(), nullptr) / 180 * 3.141592653589793);
        const double share = Below(20) == 0 ? 0.999 + 0.002 * Uniform() : 1.02 * Uniform();
        p.RunningFrequency = std::to_string(static_cast<long long>(limit * share));
        if (Below(4) == 0)
            p.RunningFrequency = Real(Decade(limit * share), 0.3);
        p.PlateauCount = std::to_string(1 + Below(Below(10) == 0 ? 2000 : 60));
        p.MicrostepCount = std::to_string(1 << Below(9));
        if (Below(50) == 0)
            p.TimeConstant = Real(Below(2) ? 300 : -300, 20);
        if (Below(50) == 0)
            p.HoldingTorque = Real(Below(2) ? 4000 : -4000, 950);
        if (Below(30) == 0)
            p.RunningFrequency.insert(0, 1, '-');
        return p;
    }

    // Firmware options for a document: a timer now and then with a clock from kilohertz to far
    // beyond 2^64 Hz, a braking table, a width to check.
    formats::TTableOptions Options(char32_t separator) {
        formats::TTableOptions options;
        if (Below(2) == 0) {
            std::string clock = Below(4) == 0 ? Real(Below(2) ? 19 : 23, 4) : Real(6.5, 2);
            if (separator != U'.')
                std::replace(clock.begin(), clock.end(), '.', ',');
            if (const std::optional<double> hz = ramp::ReadRealText(clock, separator);
                hz && *hz > 0)
                options.Timer = formats::TTimer{*hz, clock, 1 + Below(Below(4) == 0 ? 65536 : 64)};
        }
        if (Below(3) == 0) {
            options.DecelTimeConstant = Real(-1.3, 1);
            if (separator != U'.')
                std::replace(options.DecelTimeConstant->begin(), options.DecelTimeConstant->end(),
                             '.', ',');
            if (Below(2) == 0)
                options.DecelPlateaus = std::to_string(1 + Below(40));
        }
        if (Below(4) == 0)
            options.CheckWidth = Below(2) ? 16 : 32;
        return options;
    }

    // A timer's options for a document: always a timer, now and then its top rather than its
    // period, a prescaler given, chosen among all or chosen from a list, with the width it must
    // fit.
    formats::TTableOptions TimerOptions(char32_t separator) {
        formats::TTableOptions options = Options(separator);
        if (!options.Timer) {
            std::string clock = Real(6.5, 2);
            if (separator != U'.')
                std::replace(clock.begin(), clock.end(), '.', ',');
            options.Timer = formats::TTimer{*ramp::ReadRealText(clock, separator), clock, 1};
        }
        if (Below(2) == 0)
            options.Reload = formats::TReload::Top;
        if (Below(3) != 0) {
            options.PrescalerChoice = formats::TPrescalerChoice{};
            if (Below(2) == 0) {
                for (int n = 1 + Below(5); n > 0; --n)
                    options.PrescalerChoice->Candidates.push_back(Below(2) ? 1 << Below(11)
                                                                           : 1 + Below(70000));
                std::vector<std::int32_t>& candidates = options.PrescalerChoice->Candidates;
                std::sort(candidates.begin(), candidates.end());
                candidates.erase(std::unique(candidates.begin(), candidates.end()),
                                 candidates.end());
            }
            if (!options.CheckWidth)
                options.CheckWidth = Below(2) ? 16 : 32;
        }
        return options;
    }

    bool Comma() { return Below(6) == 0; }

    // The profile of a set for its documents, with braking options: a stop speed and a
    // deceleration drawn as the start speed and the acceleration are, each given or not, beside
    // those of Options. The exponential takes no acceleration; its profile is given or not.
    formats::TTableOptions ProfileOptions(char32_t separator, const ramp::TRampParams& p,
                                          const ramp::TProfileTexts& profile) {
        formats::TTableOptions options = Options(separator);
        const bool exponential = profile.Profile == ramp::TProfile::Exponential;
        if (!exponential || Below(2) == 0)
            options.Profile = profile.Profile;
        options.StartSpeed = profile.StartSpeed;
        const ramp::TProfileTexts braking = Profile(p);
        if (Below(3) == 0)
            options.StopSpeed = braking.StartSpeed;
        if (Below(4) == 0)
            options.DecelPlateaus = std::to_string(1 + Below(40));
        if (!exponential) {
            options.Acceleration = profile.Acceleration;
            if (Below(2) == 0)
                options.DecelAcceleration = braking.Acceleration;
        }
        if (separator != U'.')
            for (std::optional<std::string>* text :
                 {&options.StartSpeed, &options.Acceleration, &options.StopSpeed,
                  &options.DecelAcceleration})
                if (*text)
                    std::replace((*text)->begin(), (*text)->end(), '.', ',');
        return options;
    }

    // A profile for `p`, with a start speed mostly below F and an acceleration mostly around
    // the model's at F, each given or not, now and then out of range or no number at all.
    ramp::TProfileTexts Profile(const ramp::TRampParams& p) {
        ramp::TProfileTexts profile{static_cast<ramp::TProfile>(Below(3))};
        const double f = std::strtod(p.RunningFrequency.c_str(), nullptr);
        if (Below(3) != 0)
            profile.StartSpeed = Below(12) == 0 ? "0" : Around(f * 1.1 * Uniform());
        if (Below(2) == 0) {
            const double limit =
                std::strtod(p.DetentTorque.c_str(), nullptr) *
                std::strtod(p.HoldingTorque.c_str(), nullptr) /
                (std::strtod(p.StepAngle.c_str(), nullptr) / 180 * 3.141592653589793);
            const double model = (limit - f) / std::strtod(p.TimeConstant.c_str(), nullptr);
            profile.Acceleration = Around(model * (0.2 + 3 * Uniform()));
        }
        for (std::optional<std::string>* text : {&profile.StartSpeed, &profile.Acceleration})
            if (*text && Below(40) == 0)
                **text = Below(2) == 0 ? " " : "-" + **text;
        return profile;
    }

private:
    // A decimal text near `value`: its whole part, or a real of its decade.
    std::string Around(double value) {
        const std::string sign = value < 0 ? "-" : "";
        const double magnitude = value < 0 ? -value : value;
        if (Below(2) == 0 && magnitude < 9e18)
            return sign + std::to_string(static_cast<long long>(magnitude));
        return sign + Real(Decade(magnitude), 0.3);
    }

    // The power of ten of a positive value's leading digit (0 for values below 10): counted,
    // since libm's log10 may differ in its last bit between processors.
    static int Decade(double value) {
        int decade = 0;
        for (double power = 10; power <= value && decade < 400; power *= 10)
            ++decade;
        return decade;
    }

    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    double Uniform() { return static_cast<double>(random_() >> 11) * 0x1p-53; }

    std::mt19937_64 random_;
};

// Each document of the set, written whole: the bytes, the outcome, its message, warnings and
// hint, digested together.
std::uint64_t DocumentsDigest(ramp::TRampParams params, char32_t separator,
                              const formats::TTableOptions& options) {
    if (separator != U'.')
        for (std::string* text : {&params.HoldingTorque, &params.DetentTorque, &params.StepAngle,
                                  &params.RunningFrequency, &params.TimeConstant})
            std::replace(text->begin(), text->end(), '.', ',');
    std::uint64_t digest = kFnvBasis;
    for (const formats::TOutputFormat& format : formats::OutputFormats()) {
        if (format.NeedsTimer && !options.Timer)
            continue;
        const formats::TDocumentResult result = formats::WriteRampDocument(
            format, params, separator, options,
            [&digest](std::string_view bytes) { digest = Digest(digest, bytes); });
        digest = Digest(digest, std::to_string(static_cast<int>(result.Outcome)));
        digest = Digest(digest, result.Message);
        for (const formats::TRampWarning& warning : result.Warnings)
            digest = Digest(digest, formats::EnglishText(warning));
        digest = Digest(digest, result.FrequencyLimit ? formats::EnglishHint(*result.FrequencyLimit)
                                                      : "no hint");
    }
    return digest;
}

// A double as its bits, or "none".
std::string Bits(std::optional<double> value) {
    if (!value)
        return "none";
    std::uint64_t bits = 0; // by memcpy: the libc++ of Debian's emscripten has no bit_cast
    std::memcpy(&bits, &*value, sizeof bits);
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// What the profile's figures, its excess and its refusal come to, and whether the prepared ramp
// tells the excess the sink was told: the first of its delivered plateaus that exceeds.
std::string ProfileOutcome(const ramp::TRampParams& p, const ramp::TProfileTexts& profile,
                           const DigestSink& sink, const std::optional<ramp::TRefusal>& refusal) {
    std::string outcome;
    if (sink.shape)
        outcome += " S=" + Bits(sink.shape->StartSpeed) + " a=" + Bits(sink.shape->Acceleration) +
                   (sink.shape->DefaultAcceleration ? "(default)" : "") +
                   " Ta=" + Bits(sink.shape->RampTime) + " dt=" + Bits(sink.shape->SliceTime);
    if (refusal)
        outcome += " refused=" + Bits(refusal->Value) + "," + Bits(refusal->LimitFrequency) + "," +
                   Bits(refusal->RunningFrequency);
    const auto excessText = [](const std::optional<ramp::TAccelerationExcess>& excess) {
        return excess ? std::to_string(excess->Plateau) + "," + Bits(excess->Speed) + "," +
                            Bits(excess->Asked) + "," + Bits(excess->Allowed)
                      : std::string("none");
    };
    outcome += " excess=" + excessText(sink.excess);
    if (sink.shape) {
        const std::optional<ramp::TPreparedRamp> prepared =
            ramp::TPreparedRamp::Prepare(p, U'.', profile);
        std::optional<ramp::TAccelerationExcess> first;
        for (std::int64_t i = 1; i <= sink.count && !first; ++i)
            first = prepared->AccelerationExcess(static_cast<std::int32_t>(i));
        outcome +=
            excessText(first) == excessText(sink.excess) ? " prepared=agrees" : " prepared=differs";
    }
    return outcome;
}

} // namespace

int main(int argc, char* argv[]) {
    cli::UseStandardStreamsAsBytes(); // the digested bytes, as on Linux
    std::string_view mode = argc > 1 && std::string_view(argv[1]).starts_with("--") ? argv[1] : "";
    const bool timerOptions = mode == "--timer-options";
    const bool profiles = mode == "--profiles";
    if (!mode.empty()) {
        --argc;
        ++argv;
    }
    if (argc < 3 || !(mode.empty() || timerOptions || profiles)) {
        std::fprintf(stderr, "usage: %s [--timer-options|--profiles] COUNT SEED [SET]\n", argv[0]);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    const long only = argc > 3 ? std::strtol(argv[3], nullptr, 10) : -1;
    Generator generator(std::strtoull(argv[2], nullptr, 10));
    Generator timers(~std::strtoull(argv[2], nullptr, 10));
    Generator braking(std::strtoull(argv[2], nullptr, 10) ^ 0x9E3779B97F4A7C15u);
    for (long set = 0; set < count; ++set) {
        const ramp::TRampParams p = generator.Params();
        const ramp::TProfileTexts profile = profiles ? generator.Profile(p) : ramp::TProfileTexts{};
        const bool documents = set % 8 == 0;
        char32_t separator = U'.';
        formats::TTableOptions options, timer;
        if (documents && profiles) {
            separator = braking.Comma() ? U',' : U'.';
            options = braking.ProfileOptions(separator, p, profile);
        } else if (documents) {
            separator = generator.Comma() ? U',' : U'.';
            options = generator.Options(separator);
            if (timerOptions)
                timer = timers.TimerOptions(separator);
        }
        if (only >= 0 && set != only)
            continue;
        if (timerOptions) {
            if (documents)
                std::printf("%ld timer-documents=%016llx\n", set,
                            static_cast<unsigned long long>(DocumentsDigest(p, separator, timer)));
            continue;
        }
        DigestSink sink;
        sink.listPlateaus = only >= 0;
        std::string result = "ok";
        std::optional<ramp::TRefusal> refusal;
        try {
            if (!ramp::CalculateRamp(p, sink, U'.', profile))
                result = "incomplete";
        } catch (const ramp::ERampError& e) {
            result = e.what();
            refusal = e.Refusal();
        }
        const std::string final =
            sink.begun > 0 && sink.count == sink.begun
                ? std::to_string(sink.final.Speed) + "," + std::to_string(sink.final.Steps)
                : "none";
        const std::string texts = profiles
                                      ? " P=" + std::string(ramp::ProfileName(profile.Profile)) +
                                            " S=" + profile.StartSpeed.value_or("-") +
                                            " a=" + profile.Acceleration.value_or("-")
                                      : "";
        std::printf("%ld H=%s D=%s A=%s F=%s T=%s N=%s M=%s%s | %s begun=%d plateaus=%lld "
                    "digest=%016llx final=%s%s\n",
                    set, p.HoldingTorque.c_str(), p.DetentTorque.c_str(), p.StepAngle.c_str(),
                    p.RunningFrequency.c_str(), p.TimeConstant.c_str(), p.PlateauCount.c_str(),
                    p.MicrostepCount.c_str(), texts.c_str(), result.c_str(), sink.begun,
                    static_cast<long long>(sink.count),
                    static_cast<unsigned long long>(sink.digest), final.c_str(),
                    profiles ? ProfileOutcome(p, profile, sink, refusal).c_str() : "");
        if (documents)
            std::printf("%ld documents=%016llx\n", set,
                        static_cast<unsigned long long>(DocumentsDigest(p, separator, options)));
    }
    return 0;
}
