#pragma once

#include <QList>
#include <QPointF>

// The ranges of a ramp plot's axes: time in seconds, speed in microsteps per second.
struct TPlotRanges {
    double TimeLow = 0;
    double TimeHigh = 1;
    double SpeedLow = 0;
    double SpeedHigh = 1;
};

// The axes that show every point of the lines drawn, and rest (time 0, speed 0), with a little
// room above the highest speed. Lines holding a point beyond a double's range are not drawn and
// count for nothing; without any other extent an axis spans 0 to 1.
TPlotRanges PlotRangesOf(const QList<const QList<QPointF>*>& drawn);

// Whether every point of `line` is a finite number, so that it can be drawn.
bool AllFinite(const QList<QPointF>& line);
