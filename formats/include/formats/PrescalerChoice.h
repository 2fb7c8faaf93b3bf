#pragma once

#include "formats/RampChecks.h"
#include "formats/TableOptions.h"
#include "ramp/RampTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace formats {

// Why no prescaler to choose from fits, as facts that each program words in its own language:
// with the largest, Prescaler, the plateau's timer value (after the reload; nothing for ticks
// beyond 64 bits) does not fit an unsigned field of Width bits.
struct TPrescalerRefusal {
    std::int32_t Prescaler;
    TTable Table;
    std::int32_t Plateau;
    std::optional<std::int64_t> Value;
    int Width;
    TReload Reload;
};

// The refusal as the command line and documents print it.
std::string EnglishText(const TPrescalerRefusal& refusal);

// Makes the choice of a prescaler from the plateaus of every table a document lists. On each
// side of speed 0 a timer's ticks shrink as the speed grows and as the prescaler does: the
// slowest and the fastest speed of each side decide whether a prescaler fits, and from the
// prescaler on where none of them is too large any more, a larger one only makes ticks
// vanish. So nothing grows with the plateaus, and a choice among many prescalers is a binary
// search of a few divisions each.
class TPrescalerSearch {
public:
    void Add(TTable table, const ramp::TPlateau& plateau);

    // The smallest of the candidates of `options.PrescalerChoice` for which the value of every
    // plateau with a speed fits an unsigned field of `options.CheckWidth` bits, with the timer
    // and reload of `options`: the value exists (ticks within 64 bits) and is at least 0.
    // Without a width nothing has to fit: the smallest candidate.
    std::variant<std::int32_t, TPrescalerRefusal> Choose(const TTableOptions& options) const;

private:
    struct TExtreme {
        std::int32_t Speed;
        TTable Table;
        std::int32_t Plateau;
    };
    // The slowest and the fastest of the positive speeds, then of the negative ones.
    std::array<std::optional<TExtreme>, 4> extremes_;
};

} // namespace formats
