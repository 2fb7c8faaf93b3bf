// The plot module: the chart library's side of the curve window and of the plot exports.
#include "curve/CurvePlot.h"
#include "plot/RampChart.h"
#include "plot/RampChartView.h"

#include <QAreaSeries>
#include <QBuffer>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

// Draws the plot of `ramp` and the `earlier` ones at `size` in the chart family's font.
void Render(const TRampRecord& ramp, const TEarlierRamps& earlier, QSize size,
            application::TLanguage language, QPainter& painter) {
    QChartView view(CreateRampChart(ramp, earlier, language).release());
    QFont font = view.font();
    font.setFamilies({ChartFontFamily()});
    view.setFont(font);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(size);
    view.QWidget::render(&painter);
}

} // namespace

class TCurvePlotModule final : public QObject, public ICurvePlot {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ICurvePlot_iid)
    Q_INTERFACES(ICurvePlot)

public:
    QAbstractScrollArea* CreateView(QWidget* parent,
                                    application::TLanguage language) const override {
        auto* view = new TRampChartView(parent);
        view->setRenderHint(QPainter::Antialiasing);
        ShowRamp(*view, std::nullopt, {}, language);
        return view;
    }

    void ShowRamp(QAbstractScrollArea& area, const std::optional<TRampRecord>& ramp,
                  const TEarlierRamps& earlier, application::TLanguage language) const override {
        static_cast<TRampChartView&>(area).ShowChart(
            CreateRampChart(ramp, earlier, language),
            ChartText(application::TText::LegendTitle, language));
    }

    std::optional<std::size_t> PlateauAt(QAbstractScrollArea& area, const TRampRecord& ramp,
                                         QPoint at, int grace) const override {
        auto& view = static_cast<QChartView&>(area);
        QChart* chart = view.chart();
        auto* steps = chart->findChild<QAreaSeries*>(kPlateauAreaName);
        const QPointF position = chart->mapFromScene(view.mapToScene(at));
        if (steps == nullptr || !chart->plotArea().contains(position))
            return std::nullopt;
        const std::optional<std::size_t> place =
            ::PlateauAt(ramp, chart->mapToValue(position, steps).x());
        if (!place)
            return std::nullopt;
        const ramp::TPlateau& plateau = ramp.Plateaus[*place];
        const double slice = ramp.Shape.SliceTime;
        // The step and the area down to zero, with some grace about the step's line.
        const auto inView = [&](double t, double speed) {
            return view.mapFromScene(chart->mapToScene(chart->mapToPosition({t, speed}, steps)));
        };
        const QRect step = QRect(inView((plateau.Index - 1) * slice, 0),
                                 inView(plateau.Index * slice, plateau.Speed))
                               .normalized()
                               .adjusted(0, -grace, 0, grace);
        return step.contains(at) ? place : std::nullopt;
    }

    QImage Picture(const TRampRecord& ramp, const TEarlierRamps& earlier, QSize size,
                   application::TLanguage language) const override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        Render(ramp, earlier, size, language, painter);
        return image;
    }

    bool WriteSvg(QIODevice& device, const TRampRecord& ramp, const TEarlierRamps& earlier,
                  QSize size, application::TLanguage language) const override {
        QByteArray document;
        QBuffer buffer(&document);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect({}, size));
        svg.setTitle(ChartText(application::TText::CurveTitle, language));
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        QFont font = painter.font();
        font.setFamilies({ChartFontFamily()});
        painter.setFont(font);
        Render(ramp, earlier, size, language, painter);
        if (!painter.end())
            return false;
        // The texts name the family they were drawn with, which every renderer takes as it
        // is; a style sheet adds a generic fallback for renderers that read one (a family list
        // in the attribute itself would make some renderers use neither).
        const QByteArray fallback = "\n<style type=\"text/css\">text { font-family: '" +
                                    ChartFontFamily().toUtf8() + "', sans-serif; }</style>";
        document.insert(document.indexOf('>', document.indexOf("<svg")) + 1, fallback);
        return device.write(document) == document.size();
    }
};

#include "CurvePlotModule.moc"
