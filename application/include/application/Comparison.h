#pragma once

#include "application/RampHistory.h"
#include "application/RampRecord.h"
#include "application/Texts.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace application {

// What differs in `earlier` from `shown`, in the user's terms: each quantity whose value
// differs, with the earlier value and its unit ("T = 0.05 s, N = 20"), in the entries' order,
// then the earlier profile by its name in `language`, its start speed and acceleration. The
// macro name shapes no ramp and is left out.
std::string DifferenceLabel(const TRampRecord& earlier, const TRampRecord& shown,
                            TLanguage language);

// A ramp of an earlier calculation, drawn fainter behind the ramp shown and named by what
// differs from it.
struct TEarlierRamp {
    std::shared_ptr<const TRampRecord> Ramp;
    std::string Label;
};
using TEarlierRamps = std::vector<TEarlierRamp>;

// The ramps `history` keeps before `shown`, each named by what differs from it.
TEarlierRamps EarlierRamps(const TRampHistory& history, const std::optional<TRampRecord>& shown,
                           TLanguage language);

// Three lines, under a heading that names the previous ramp by `label`: the ramp time and the
// total microsteps of `previous` and of `shown`, with their differences; a figure without a
// meaning (a change relative to 0, the total of a ramp that a fault cut short) says so.
std::string ComparisonText(const TRampRecord& previous, const std::string& label,
                           const TRampRecord& shown, TLanguage language);

} // namespace application
