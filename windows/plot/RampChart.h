#pragma once

#include "application/Texts.h"
#include "curve/CurvePlot.h"

#include <QChart>
#include <memory>
#include <optional>

// Object names of the chart's series, for the window's hover and for tests.
inline constexpr const char* kCurveSeriesName = "serCurve";
inline constexpr const char* kPlateauSeriesName = "serPlateaus";  // the staircase line
inline constexpr const char* kPlateauAreaName = "serPlateauArea"; // and the area under it
inline constexpr const char* kPlateauRestName = "serPlateauRest"; // down to speed 0
inline constexpr const char* kTargetSeriesName = "serTarget";
// The staircases of the earlier ramps, the most recent first: serEarlier1, serEarlier2, ...
inline constexpr const char* kEarlierSeriesPrefix = "serEarlier";

// Properties of each value axis: the range of what is drawn, before nice numbers widen it.
inline constexpr const char* kRangeLowProperty = "rangeLow";
inline constexpr const char* kRangeHighProperty = "rangeHigh";

// Speed in microsteps per second over time: the profile's model curve (M·X·(1 − e^(−t/T)) for
// the exponential from standstill) to a little past Ta, the delivered plateaus as a staircase
// (plateau i from (i − 1)·Δt to i·Δt) over a lightly filled area, which makes each step easy to
// point at, and the target M·F; behind them the staircases of the `earlier` ramps in quiet colours,
// each named by its label. Before any ramp, the empty axes.
std::unique_ptr<QChart> CreateRampChart(const std::optional<TRampRecord>& ramp,
                                        const TEarlierRamps& earlier,
                                        application::TLanguage language);

// `text` in `language`, as the chart shows it.
QString ChartText(application::TText text, application::TLanguage language);

// The font family the chart's texts are drawn with: the first of the application font's families
// that has Chinese glyphs (the labels are Chinese in the default language, and an English chart
// keeps the same face), else the one the application font resolves to. Pictures name it, so
// that other renderers draw with the same face.
QString ChartFontFamily();

// The delivered plateau whose step covers time `t`, by its place in the record.
std::optional<std::size_t> PlateauAt(const TRampRecord& ramp, double t);
