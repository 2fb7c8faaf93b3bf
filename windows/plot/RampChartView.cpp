#include "plot/RampChartView.h"

#include "plot/RampChart.h"

#include <QAreaSeries>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QResizeEvent>
#include <QValueAxis>
#include <algorithm>

namespace {

constexpr int kMarkerWidth = 18;
constexpr int kMarkerGap = 5;
constexpr int kEntryGap = 14;
constexpr int kPadding = 4;

struct TLegendEntry {
    QString Label;
    QPen Pen;
    QBrush Brush; // an area's; none for a line
};

// Ticks at nice numbers over the axis's range, as many as leave every label its room.
void FitTicks(QValueAxis& axis, double low, double high, double length, bool across) {
    const QFontMetricsF metrics(axis.labelsFont());
    for (int ticks = 9; ticks >= 2; --ticks) {
        axis.setRange(low, high);
        axis.setTickCount(ticks);
        axis.applyNiceNumbers();
        const int count = axis.tickCount();
        double widest = 0;
        for (int k = 0; k < count; ++k) {
            const double value = axis.min() + (axis.max() - axis.min()) * k / (count - 1);
            const QString label =
                QString::asprintf(axis.labelFormat().toLatin1().constData(), value);
            widest = std::max(widest, across ? metrics.horizontalAdvance(label) : metrics.height());
        }
        // Each label has its share of the axis, less a little room on either side.
        if (widest + 8 <= length / count)
            return;
    }
}

} // namespace

// The legend as rows of entries below the plot: a marker drawn as its series is, and the name.
class TLegendStrip final : public QWidget {
public:
    using QWidget::QWidget;

    void SetEntries(QList<TLegendEntry> entries, const QString& name) {
        entries_ = std::move(entries);
        QStringList labels;
        for (const TLegendEntry& entry : entries_)
            labels << entry.Label;
        setAccessibleName(name);
        setAccessibleDescription(labels.join(u'\n'));
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return entries_.isEmpty() ? 0 : Places(width).second;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QList<QRect> places = Places(width()).first;
        for (qsizetype i = 0; i < entries_.size(); ++i) {
            const TLegendEntry& entry = entries_[i];
            const QRect place = places[i];
            const int middle = place.top() + fontMetrics().height() / 2;
            const QRect marker(place.left(), middle - 5, kMarkerWidth, 10);
            if (entry.Brush.style() != Qt::NoBrush) {
                painter.fillRect(marker, entry.Brush);
                painter.setPen(entry.Pen);
                painter.drawLine(marker.topLeft(), marker.topRight());
            } else {
                painter.setPen(entry.Pen);
                painter.drawLine(QPoint(marker.left(), middle), QPoint(marker.right(), middle));
            }
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(place.adjusted(kMarkerWidth + kMarkerGap, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, entry.Label);
        }
    }

private:
    // Where each entry goes at `width`, and the height they take.
    std::pair<QList<QRect>, int> Places(int width) const {
        const QFontMetrics metrics = fontMetrics();
        const int room = std::max(1, width - 2 * kPadding);
        QList<QRect> places;
        int x = kPadding, y = kPadding, rowHeight = 0;
        for (const TLegendEntry& entry : entries_) {
            const int textRoom = std::max(1, room - kMarkerWidth - kMarkerGap);
            // An entry wider than a row wraps its words rather than lose them.
            const QRect text =
                metrics.boundingRect(QRect(0, 0, textRoom, 1 << 20), Qt::TextWordWrap, entry.Label);
            const QSize size(kMarkerWidth + kMarkerGap + text.width(),
                             std::max(text.height(), metrics.height()));
            if (x > kPadding && x + size.width() > kPadding + room) {
                x = kPadding;
                y += rowHeight + 2;
                rowHeight = 0;
            }
            places.append(QRect(QPoint(x, y), size));
            x += size.width() + kEntryGap;
            rowHeight = std::max(rowHeight, size.height());
        }
        return {places, y + rowHeight + kPadding};
    }

    QList<TLegendEntry> entries_;
};

TRampChartView::TRampChartView(QWidget* parent)
    : QChartView(parent), legend_(new TLegendStrip(this)) {
    legend_->setObjectName("legend");
    legend_->setAutoFillBackground(true);
    legend_->setBackgroundRole(QPalette::Base);
}

TRampChartView::~TRampChartView() = default;

void TRampChartView::ShowChart(std::unique_ptr<QChart> chart, const QString& legendName) {
    QChart* old = this->chart();
    // The view draws the legend below the chart itself, and the plot takes what the axes leave.
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 6, 10, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    legend_->setFont(chart->legend()->font());
    QList<TLegendEntry> entries;
    const QList<QAbstractSeries*> series = chart->series();
    // The current ramp first, as the chart's own legend lists them.
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        if (auto* area = qobject_cast<QAreaSeries*>(*it))
            entries.append({area->name(), area->pen(), area->brush()});
        else if (auto* line = qobject_cast<QLineSeries*>(*it))
            entries.append({line->name(), line->pen(), Qt::NoBrush});
    }
    legend_->SetEntries(entries, legendName);
    setChart(chart.release());
    delete old;
    LayOut();
}

void TRampChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    LayOut();
}

void TRampChartView::LayOut() {
    const QRect inside = contentsRect();
    const int legendHeight = legend_->heightForWidth(inside.width());
    setViewportMargins(0, 0, 0, legendHeight);
    legend_->setGeometry(inside.left(), inside.bottom() + 1 - legendHeight, inside.width(),
                         legendHeight);
    // The chart takes the viewport, not the whole view.
    QChart* shown = chart();
    shown->resize(viewport()->size());
    setSceneRect(shown->geometry());
    // Ticks for the plot's size, once the chart has laid out its axes for it.
    const auto axes = shown->axes();
    for (int turn = 0; turn < 2; ++turn) {
        shown->layout()->activate();
        const QRectF plot = shown->plotArea();
        for (QAbstractAxis* axis : axes) {
            auto* values = qobject_cast<QValueAxis*>(axis);
            if (values == nullptr)
                continue;
            const QVariant low = values->property(kRangeLowProperty);
            const QVariant high = values->property(kRangeHighProperty);
            if (!low.isValid() || !high.isValid())
                continue;
            const bool across = values->orientation() == Qt::Horizontal;
            FitTicks(*values, low.toDouble(), high.toDouble(),
                     across ? plot.width() : plot.height(), across);
        }
    }
}
