#pragma once

#include "curve/CurvePlot.h"
#include "curve/RampRecord.h"

#include <QString>
#include <optional>

class TRampHistory;

// What differs in `earlier` from `shown`, in the user's terms: each parameter whose value
// differs, with the earlier value and its unit ("T = 0.05 s, N = 20"). The macro name shapes
// no ramp and is left out.
QString DifferenceLabel(const TRampRecord& earlier, const TRampRecord& shown);

// The ramps `history` keeps before `shown`, each named by what differs from it.
TEarlierRamps EarlierRamps(const TRampHistory& history, const std::optional<TRampRecord>& shown);

// Two lines, under a heading that names the previous ramp by `label`: the ramp time and the
// total microsteps of `previous` and of `shown`, with their differences; a figure without a
// meaning (a change relative to 0, the total of a ramp that a fault cut short) reads 无定义.
QString ComparisonText(const TRampRecord& previous, const QString& label, const TRampRecord& shown);
