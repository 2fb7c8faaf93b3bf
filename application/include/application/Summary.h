#pragma once

#include "application/Comparison.h"
#include "application/RampRecord.h"
#include "application/Texts.h"
#include "formats/TableOptions.h"

#include <optional>
#include <string>

namespace application {

// What a face says of a ramp beside its plot: the warnings of the command line and the fault
// that ended the ramp, and the ramp's figures, compared with the first earlier ramp when there
// is one; with a timer in `options`, its prescaler (chosen to fit when asked), the first and
// the last plateau's values as the register is given them, and how far its ticks move the
// speed.
struct TRampSummaryText {
    std::string Warnings; // shown apart, above the rest; empty when there are none
    std::string Body;
};

TRampSummaryText SummaryText(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier,
                             const formats::TTableOptions& options, TLanguage language);

// The plateau pointed at on a plot: its number, speed and steps.
std::string ReadoutText(const ramp::TPlateau& plateau, TLanguage language);

} // namespace application
