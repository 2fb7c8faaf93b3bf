#include "plot/PlotRanges.h"

#include <algorithm>
#include <cmath>

namespace {

// Room above the highest speed, so that the top step does not lie on the plot's edge.
constexpr double kHeadroom = 1.05;

} // namespace

bool AllFinite(const QList<QPointF>& line) {
    return std::all_of(line.begin(), line.end(),
                       [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

TPlotRanges PlotRangesOf(const QList<const QList<QPointF>*>& drawn) {
    double timeLow = 0, timeHigh = 0, speedLow = 0, speedHigh = 0;
    for (const QList<QPointF>* line : drawn) {
        if (!AllFinite(*line))
            continue;
        for (const QPointF p : *line) {
            timeLow = std::min(timeLow, p.x());
            timeHigh = std::max(timeHigh, p.x());
            speedLow = std::min(speedLow, p.y());
            speedHigh = std::max(speedHigh, p.y());
        }
    }
    TPlotRanges ranges{timeLow, timeHigh, speedLow, speedHigh};
    if (!(timeHigh > timeLow))
        ranges.TimeHigh = timeLow + 1;
    if (speedHigh > speedLow) {
        if (speedHigh > 0)
            ranges.SpeedHigh = speedHigh * kHeadroom;
    } else {
        ranges.SpeedHigh = speedLow + 1;
    }
    // Headroom that ends beyond a double's range is no room at all.
    if (!std::isfinite(ranges.SpeedHigh))
        ranges.SpeedHigh = speedHigh;
    return ranges;
}
