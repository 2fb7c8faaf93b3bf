#pragma once

#include "curve/CurvePlot.h"
#include "curve/RampRecord.h"
#include "formats/TableOptions.h"

#include <QString>
#include <optional>

// What the curve window says of a ramp beside its plot: the warnings of the command line and
// the fault that ended the ramp, in the window's words, and the ramp's figures, compared with the
// first earlier ramp when there is one, with the timer ticks when a timer is given.
struct TCurveSummary {
    QString Warnings; // in red, above the rest
    QString Body;
};

TCurveSummary CurveSummary(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier,
                           const std::optional<formats::TTimer>& timer);
