#pragma once

#include "formats/TableOptions.h"
#include "ramp/RampSummary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formats {

enum class TTable { Acceleration, Deceleration };

// One finding of the checks, as facts that each program words in its own language.
struct TRampWarning {
    enum class TKind {
        Wrapped,     // Count plateaus kept only the low 32 bits of a speed or step count
        Negative,    // Count plateaus have a negative speed, step count or ticks, not wrapped
        ZeroSteps,   // Count plateaus run 0 steps
        NoTicks,     // Count plateaus have no timer ticks
        ZeroTicks,   // Count plateaus have timer ticks of 0: the timer is too slow for them
        NoPlateaus,  // the plateau count Value gives a table without plateaus
        BelowTarget, // the last plateau runs at LastSpeed, short of Target = M·F
        TooWide,     // Value, the plateau's Field as printed, does not fit Width bits unsigned
        MoreTooWide, // Count values after the listed TooWide ones do not fit Width bits either
        // Plateau, the first of a linear or S-curve table to ask more acceleration than the
        // model gives: Asked to reach Speed, where the model gives Allowed.
        BeyondModel,
    };
    enum class TField { Speed, StepCount, Ticks };

    TKind Kind;
    TTable Table;
    std::int32_t Plateau = 0; // the first one counted, or the one too wide
    std::int64_t Count = 0;
    std::int32_t LastSpeed = 0;
    double Target = 0;
    TField Field = TField::Speed;
    std::int64_t Value = 0;
    int Width = 0;
    TReload Reload = TReload::Period; // what the timer values are, for their words
    double Speed = 0;                 // Hz
    // Hz/s; nothing beyond a double's range.
    std::optional<double> Asked = std::nullopt;
    std::optional<double> Allowed = std::nullopt;
};

// The warning as the command line and documents print it.
std::string EnglishText(const TRampWarning& warning);

// Watches the plateaus of a document as they are written and finds what a firmware author
// should not find out on the bench: values that kept only their low 32 bits, negative values,
// a table without plateaus, a ramp that stops short of M·F, plateaus of no steps, speeds
// without timer ticks or with ticks of 0, values wider than the fields they are meant for, and
// a ramp that asks more of the motor than the model gives.
// What it keeps does not grow with the plateaus: each table lists its first few values too wide
// and counts the rest.
class TRampChecks {
public:
    static constexpr int kTooWideListed = 10; // per table

    // Keeps `options`, which must outlive the checks.
    explicit TRampChecks(const TTableOptions& options) : options_(options) {}

    void Add(TTable table, const ramp::TPlateau& plateau, std::optional<std::int64_t> ticks) {
        // Most plateaus of most ramps have nothing to say: keep their cost to a few tests.
        if (plateau.Wrapped || plateau.Steps <= 0 || plateau.Speed < 0 || options_.Timer ||
            options_.CheckWidth)
            Check(table, plateau, ticks);
    }
    // The first plateau of the table that exceeds the model, as the calculation tells it
    // (ramp::TRampSink::AccelerationExceeded, ramp::TPreparedRamp::AccelerationExcess).
    void AddExcess(TTable table, const ramp::TAccelerationExcess& excess);
    // Closes a table: its counts become warnings, and a delivered ramp is held against M·F and
    // must have plateaus.
    void EndTable(TTable table, const ramp::TRampSummary& summary, bool delivered);

    const std::vector<TRampWarning>& Found() const { return found_; }
    std::vector<std::string> Warnings() const; // in English

private:
    struct TCount {
        std::int64_t Count = 0;
        std::int32_t First = 0;
        void Add(std::int32_t plateau);
    };
    void Check(TTable table, const ramp::TPlateau& plateau, std::optional<std::int64_t> ticks);
    void CheckWidth(TTable table, std::int32_t plateau, TRampWarning::TField field,
                    std::int64_t value);

    const TTableOptions& options_;
    TCount wrapped_, negative_, zeroSteps_, noTicks_, zeroTicks_, moreTooWide_;
    int tooWideListed_ = 0;
    std::vector<TRampWarning> found_;
};

} // namespace formats
