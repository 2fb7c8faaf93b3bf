/*
 * Checks the axis ranges PlotRangesOf() derives from a set of lines, without drawing anything. The
 * data function supplies rows of lines with their expected ranges, and the test function runs once
 * for each row. It passes pointers to the lines and compares the four bounds it gets back.
 */
#include "plot/PlotRanges.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

class PlotRangesTest : public QObject {
    Q_OBJECT

private slots:
    // The axes show what is drawn and rest, and nothing that is not drawn.
    void axesComeFromWhatIsDrawn_data() {
        QTest::addColumn<QList<QList<QPointF>>>("lines");
        // Top is the lowest speed and bottom the highest, the reverse of how a plot looks.
        QTest::addColumn<QRectF>("ranges"); // time left to right, speed top to bottom
        const QList<QPointF> steps = {{0, 100}, {0.5, 100}, {0.5, 200}, {1.0, 200}};
        QTest::newRow("nothing drawn") << QList<QList<QPointF>>{} << QRectF(0, 0, 1, 1);
        // The lowest speed drawn is 100, yet the axis starts at 0; the top is 200 plus 5 %, which
        // is 210.
        QTest::newRow("a staircase: from rest, room above its top")
            << QList<QList<QPointF>>{steps} << QRectF(QPointF(0, 0), QPointF(1.0, 210));
        QTest::newRow("a longer one behind it") << QList<QList<QPointF>>{steps, {{0, 50}, {3, 50}}}
                                                << QRectF(QPointF(0, 0), QPointF(3, 210));
        // One infinite point drops the whole line: its -20000 does not lower the axis either.
        QTest::newRow("a line beyond a double's range is not drawn")
            << QList<QList<QPointF>>{steps, {{0, -20000}, {kInfinity, 25000}}}
            << QRectF(QPointF(0, 0), QPointF(1.0, 210));
        QTest::newRow("negative times and speeds, as drawn")
            << QList<QList<QPointF>>{{{0, 0}, {-0.06, -2600}, {-0.12, -5600}}}
            << QRectF(QPointF(-0.12, -5600), QPointF(0, 0));
        QTest::newRow("all at one instant")
            << QList<QList<QPointF>>{{{0, 0}, {0, 0}}} << QRectF(0, 0, 1, 1);
        // 5 % more would be about 1.84e308, above the largest double of about 1.80e308, so the
        // axis ends at the data.
        QTest::newRow("no headroom beyond a double")
            << QList<QList<QPointF>>{{{0, 0}, {1, 1.75e308}}}
            << QRectF(QPointF(0, 0), QPointF(1, 1.75e308));
    }
    void axesComeFromWhatIsDrawn() {
        QFETCH(QList<QList<QPointF>>, lines);
        QFETCH(QRectF, ranges);
        // Holds pointers into `lines`, which must stay unchanged until the ranges are found.
        QList<const QList<QPointF>*> drawn;
        for (const QList<QPointF>& line : lines)
            drawn.append(&line);
        const TPlotRanges found = PlotRangesOf(drawn);
        QCOMPARE(found.TimeLow, ranges.left());
        QCOMPARE(found.TimeHigh, ranges.right());
        QCOMPARE(found.SpeedLow, ranges.top());
        QCOMPARE(found.SpeedHigh, ranges.bottom());
    }
};

QTEST_APPLESS_MAIN(PlotRangesTest)
#include "PlotRangesTest.moc"
