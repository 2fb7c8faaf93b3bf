#include "plot/RampChart.h"

#include "application/ModelCurve.h"
#include "plot/PlotRanges.h"

#include <QApplication>
#include <QAreaSeries>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int kCurveSamples = 400;
// The curve runs on a little after Ta, so that its approach to M·F shows.
constexpr double kPastRampTime = 1.08;
// The earlier ramps' staircases, the most recent first: light, quiet colours that none of the
// current ramp's orange, blue and red resembles.
const QColor kEarlierColours[] = {
    QColor(0xa5, 0x8b, 0xc9), // lavender
    QColor(0x8c, 0xc0, 0x84), // sage
    QColor(0xc4, 0x9c, 0x94), // rose brown
    QColor(0xa8, 0xa8, 0xa8), // grey
};

QLineSeries* CreateLine(QChart& chart, const char* name, const QList<QPointF>& points) {
    auto* line = new QLineSeries(&chart);
    line->setObjectName(name);
    line->replace(points);
    return line;
}

template <typename Series>
void AddSeries(QChart& chart, Series& series, const QString& legend, const QPen& pen) {
    series.setName(legend);
    series.setPen(pen);
    chart.addSeries(&series);
    for (QAbstractAxis* axis : chart.axes())
        series.attachAxis(axis);
}

// Every text of the chart in one family, the one that draws it.
void UseChartFont(QChart& chart) {
    const QString family = ChartFontFamily();
    const auto inFamily = [&](QFont font) {
        font.setFamilies({family});
        return font;
    };
    chart.legend()->setFont(inFamily(chart.legend()->font()));
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsFont(inFamily(axis->labelsFont()));
        axis->setTitleFont(inFamily(axis->titleFont()));
    }
    // The legend lays its entries edge to edge; a little room after each label keeps a label
    // off the next entry's marker in any renderer whose face runs a little wider.
    for (QLegendMarker* marker : chart.legend()->markers())
        marker->setLabel(marker->label() + QString(2, QChar(0x2002))); // en spaces
}

// Plateau i from (i − 1)·Δt to i·Δt at its speed.
QList<QPointF> Staircase(const TRampRecord& ramp) {
    const double slice = ramp.Shape.SliceTime;
    QList<QPointF> steps;
    steps.reserve(static_cast<qsizetype>(ramp.Plateaus.size() * 2));
    for (const ramp::TPlateau& plateau : ramp.Plateaus) {
        steps.append({(plateau.Index - 1) * slice, static_cast<double>(plateau.Speed)});
        steps.append({plateau.Index * slice, static_cast<double>(plateau.Speed)});
    }
    return steps;
}

// An earlier ramp of more plateaus than this is drawn as the outline of its staircase: more
// steps than the plot has pixels across show nothing more, and cost every redraw.
constexpr std::size_t kEarlierSteps = 1024;

// The staircase, or for a longer ramp its outline: the plateaus in kEarlierSteps runs, each run
// from its first plateau's start to its last one's end through its lowest and highest speed.
QList<QPointF> Outline(const TRampRecord& ramp) {
    const std::vector<ramp::TPlateau>& plateaus = ramp.Plateaus;
    const std::size_t count = plateaus.size();
    if (count <= kEarlierSteps)
        return Staircase(ramp);
    const double slice = ramp.Shape.SliceTime;
    const auto bySpeed = [](const ramp::TPlateau& a, const ramp::TPlateau& b) {
        return a.Speed < b.Speed;
    };
    QList<QPointF> outline;
    for (std::size_t run = 0; run < kEarlierSteps; ++run) {
        const auto first =
            plateaus.begin() + static_cast<std::ptrdiff_t>(run * count / kEarlierSteps);
        const auto end =
            plateaus.begin() + static_cast<std::ptrdiff_t>((run + 1) * count / kEarlierSteps);
        const auto [low, high] = std::minmax_element(first, end, bySpeed);
        outline.append({(first->Index - 1) * slice, static_cast<double>(first->Speed)});
        for (const auto corner : {std::min(low, high), std::max(low, high)})
            if (corner != first && corner != end - 1)
                outline.append({(corner->Index - 0.5) * slice, static_cast<double>(corner->Speed)});
        outline.append({(end - 1)->Index * slice, static_cast<double>((end - 1)->Speed)});
    }
    return outline;
}

} // namespace

QString ChartText(application::TText text, application::TLanguage language) {
    const std::string_view words = application::Text(text, language);
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

std::unique_ptr<QChart> CreateRampChart(const std::optional<TRampRecord>& ramp,
                                        const TEarlierRamps& earlier,
                                        application::TLanguage language) {
    using application::TText;
    auto chart = std::make_unique<QChart>();
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* time = new QValueAxis;
    time->setTitleText(ChartText(TText::AxisTime, language));
    time->setLabelFormat("%.4g");
    auto* speed = new QValueAxis;
    speed->setTitleText(ChartText(TText::AxisSpeed, language));
    speed->setLabelFormat("%.6g");
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(speed, Qt::AlignLeft);
    if (!ramp) {
        UseChartFont(*chart);
        return chart;
    }

    const ramp::TRampShape& shape = ramp->Shape;
    const QList<QPointF> steps = Staircase(*ramp);
    QList<QList<QPointF>> earlierSteps;
    for (const TEarlierRamp& before : earlier)
        earlierSteps.append(Outline(*before.Ramp));

    // The curve belongs to the current ramp and runs, whatever the sign of Ta, a little past
    // it, so that its approach to M·F shows; without a ramp time, as far as the steps go.
    double curveEnd = shape.RampTime * kPastRampTime;
    if (!std::isfinite(curveEnd) || curveEnd == 0)
        curveEnd = !steps.empty() && std::isfinite(steps.back().x()) && steps.back().x() != 0
                       ? steps.back().x()
                       : 1;
    QList<QPointF> curve;
    QList<QPointF> target;
    QList<const QList<QPointF>*> drawn = {&curve, &steps};
    for (const QList<QPointF>& staircase : earlierSteps)
        drawn.append(&staircase);
    if (shape.Microsteps) {
        const double microsteps = *shape.Microsteps;
        for (int k = 0; k <= kCurveSamples; ++k) {
            const double t = curveEnd * k / kCurveSamples;
            curve.append({t, microsteps * application::ModelSpeed(shape, t)});
        }
        // Across the time of everything else drawn.
        const TPlotRanges times = PlotRangesOf(drawn);
        const double targetSpeed = microsteps * shape.RunningFrequency;
        target = {{times.TimeLow, targetSpeed}, {times.TimeHigh, targetSpeed}};
        drawn.append(&target);
    }

    const TPlotRanges ranges = PlotRangesOf(drawn);
    time->setRange(ranges.TimeLow, ranges.TimeHigh);
    speed->setRange(ranges.SpeedLow, ranges.SpeedHigh);
    // What is drawn, before nice numbers widen it: a view that fits its ticks to its size
    // starts again from here.
    for (const auto& [axis, low, high] : {std::tuple{time, ranges.TimeLow, ranges.TimeHigh},
                                          std::tuple{speed, ranges.SpeedLow, ranges.SpeedHigh}}) {
        axis->setProperty(kRangeLowProperty, low);
        axis->setProperty(kRangeHighProperty, high);
    }
    for (QValueAxis* axis : {time, speed}) {
        axis->setTickCount(9);
        axis->applyNiceNumbers();
    }

    // Series are drawn in the order they are added and listed in the legend the other way
    // round: the oldest ramp at the bottom, the current ramp on top and first in the legend.
    chart->legend()->setReverseMarkers(true);
    // A legend below the plot has one row and cuts the labels short once earlier ramps join
    // it; beside the plot each label has a line of its own.
    if (!earlier.empty())
        chart->legend()->setAlignment(Qt::AlignRight);
    for (qsizetype i = earlierSteps.size() - 1; i >= 0; --i) {
        if (!AllFinite(earlierSteps[i]))
            continue;
        const QString name = kEarlierSeriesPrefix + QString::number(i + 1);
        const QColor colour = kEarlierColours[i % std::size(kEarlierColours)];
        AddSeries(*chart, *CreateLine(*chart, qPrintable(name), earlierSteps[i]),
                  QString::fromStdString(earlier[static_cast<std::size_t>(i)].Label),
                  QPen(colour, 1.5));
    }
    if (AllFinite(target))
        AddSeries(*chart, *CreateLine(*chart, kTargetSeriesName, target),
                  ChartText(TText::LegendTarget, language),
                  QPen(QColor(0xd6, 0x27, 0x28), 1.5, Qt::DashLine));
    if (AllFinite(curve))
        AddSeries(*chart, *CreateLine(*chart, kCurveSeriesName, curve),
                  ChartText(application::ModelLegend(shape), language),
                  QPen(QColor(0x1f, 0x77, 0xb4), 1.5));
    if (!steps.empty() && AllFinite(steps)) {
        const QColor orange(0xff, 0x7f, 0x0e);
        // Filled down to speed 0, not to the bottom of the plot, which may lie below it.
        const QList<QPointF> rest = {{steps.first().x(), 0}, {steps.last().x(), 0}};
        // The area does not own its lines; the chart does.
        auto* area = new QAreaSeries(CreateLine(*chart, kPlateauSeriesName, steps),
                                     CreateLine(*chart, kPlateauRestName, rest));
        area->setParent(chart.get());
        area->setObjectName(kPlateauAreaName);
        area->setBrush(QColor(orange.red(), orange.green(), orange.blue(), 0x30));
        AddSeries(*chart, *area, ChartText(TText::LegendPlateaus, language), QPen(orange, 2.5));
    }
    UseChartFont(*chart);
    return chart;
}

QString ChartFontFamily() {
    const QFont font = QApplication::font();
    for (const QString& family : font.families())
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese))
            return family;
    return QFontInfo(font).family();
}

std::optional<std::size_t> PlateauAt(const TRampRecord& ramp, double t) {
    const double slice = ramp.Shape.SliceTime;
    if (ramp.Plateaus.empty() || !(slice > 0) || !(t >= 0))
        return std::nullopt;
    const double place = std::floor(t / slice);
    if (place >= static_cast<double>(ramp.Plateaus.size()))
        return ramp.Plateaus.size() - 1;
    return static_cast<std::size_t>(place);
}
