/*
 * Checks two rules of the ramp plots with data-driven Qt tests: which ramp records a history
 * accepts, and which axis ranges follow from a set of lines. Each _data method fills a table, and
 * Qt runs the test of the same name once per row. The Ramp helper builds a consistent record, so a
 * row need spell out only what sets it apart.
 */
#include "curve/RampHistory.h"
#include "plot/PlotRanges.h"
#include "formats/Inputs.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A ramp of `speeds`, one plateau each, over `rampTime`.
TRampRecord Ramp(double rampTime, const QList<int>& speeds, bool faulted = false) {
    TRampRecord ramp{formats::InitialRampParams(), U'.', {}, {}, {}};
    ramp.Shape.RampTime = rampTime;
    ramp.Shape.PlateauCount = static_cast<std::int32_t>(speeds.size());
    // Three speeds over 0.08 give slices of about 0.0267. An empty list has no count to divide by,
    // so its slice time is NaN.
    ramp.Shape.SliceTime = speeds.isEmpty() ? NAN : rampTime / speeds.size();
    ramp.Shape.Microsteps = 8;
    for (qsizetype i = 0; i < speeds.size(); ++i)
        ramp.Plateaus.push_back({static_cast<std::int32_t>(i + 1), speeds[i], 10});
    if (faulted)
        ramp.Fault = ramp::ERampError(ramp::ERampError::TKind::InvalidOperation);
    return ramp;
}

} // namespace

// Lets the test table store and fetch whole records. The macro has to stand outside the namespace
// and ahead of the first addColumn that uses the type.
Q_DECLARE_METATYPE(TRampRecord)

class HistoryAxesTest : public QObject {
    Q_OBJECT

private slots:
    void keepsOnlyRampsThatDrawAsRamps_data() {
        QTest::addColumn<TRampRecord>("ramp");
        QTest::addColumn<bool>("kept");
        QTest::newRow("complete") << Ramp(0.08, {3632, 6744, 9416}) << true;
        // Still fits a 32-bit int, so size alone must not reject a speed; only the sign counts.
        QTest::newRow("speeds that wrapped to large ones") << Ramp(0.08, {2000000000, 5}) << true;
        QTest::newRow("cut short by a fault") << Ramp(0.08, {3632}, true) << false;
        QTest::newRow("no plateaus") << Ramp(0.08, {}) << false;
        QTest::newRow("a negative speed") << Ramp(0.08, {3632, -6744}) << false;
        QTest::newRow("negative ramp time (F < 0)") << Ramp(-0.06, {-2600, -5600}) << false;
        QTest::newRow("ramp time 0 (F = 0)") << Ramp(0, {0, 0}) << false;
        QTest::newRow("ramp time beyond a double") << Ramp(kInfinity, {1, 2}) << false;
        // Ramp derives the slice time, so it is overwritten here to make it the one bad value in a
        // record that would otherwise be kept.
        TRampRecord noSlice = Ramp(0.08, {3632});
        noSlice.Shape.SliceTime = 0;
        QTest::newRow("slice time 0") << noSlice << false;
    }
    void keepsOnlyRampsThatDrawAsRamps() {
        QFETCH(TRampRecord, ramp);
        QFETCH(bool, kept);
        QCOMPARE(DrawsAsARamp(ramp), kept);
        TRampHistory history;
        const TRampRecord before = Ramp(0.2, {1000, 2000});
        history.Add(before);
        history.Add(ramp);
        // The list is expected newest first: the record added first is at the back whether or not
        // the second one was kept.
        const auto earlier = history.Before(std::nullopt);
        QCOMPARE(earlier.size(), kept ? 2u : 1u);
        // What is not kept leaves what was.
        QCOMPARE(earlier.back()->Shape.RampTime, 0.2);
    }

    // The axes show what is drawn and rest, and nothing that is not drawn.
    void axesComeFromWhatIsDrawn_data() {
        QTest::addColumn<QList<QList<QPointF>>>("lines");
        QTest::addColumn<QRectF>("ranges"); // time left to right, speed top to bottom
        const QList<QPointF> steps = {{0, 100}, {0.5, 100}, {0.5, 200}, {1.0, 200}};
        QTest::newRow("nothing drawn") << QList<QList<QPointF>>{} << QRectF(0, 0, 1, 1);
        // The lowest speed is 100, yet the axis starts at 0; the top is 200 plus 5% of the span,
        // 210.
        QTest::newRow("a staircase: from rest, room above its top")
            << QList<QList<QPointF>>{steps} << QRectF(QPointF(0, 0), QPointF(1.0, 210));
        QTest::newRow("a longer one behind it") << QList<QList<QPointF>>{steps, {{0, 50}, {3, 50}}}
                                                << QRectF(QPointF(0, 0), QPointF(3, 210));
        // One infinite point drops the whole line: its finite point at -20000 must not lower the
        // axis either.
        QTest::newRow("a line beyond a double's range is not drawn")
            << QList<QList<QPointF>>{steps, {{0, -20000}, {kInfinity, 25000}}}
            << QRectF(QPointF(0, 0), QPointF(1.0, 210));
        QTest::newRow("negative times and speeds, as drawn")
            << QList<QList<QPointF>>{{{0, 0}, {-0.06, -2600}, {-0.12, -5600}}}
            << QRectF(QPointF(-0.12, -5600), QPointF(0, 0));
        QTest::newRow("all at one instant")
            << QList<QList<QPointF>>{{{0, 0}, {0, 0}}} << QRectF(0, 0, 1, 1);
        // 5% above 1.75e308 would be about 1.84e308, past the largest double, so the top stays at
        // the data.
        QTest::newRow("no headroom beyond a double")
            << QList<QList<QPointF>>{{{0, 0}, {1, 1.75e308}}}
            << QRectF(QPointF(0, 0), QPointF(1, 1.75e308));
    }
    void axesComeFromWhatIsDrawn() {
        QFETCH(QList<QList<QPointF>>, lines);
        QFETCH(QRectF, ranges);
        QList<const QList<QPointF>*> drawn;
        // Iterates by reference because the pointers must refer to elements of lines, which
        // outlive the loop.
        for (const QList<QPointF>& line : lines)
            drawn.append(&line);
        const TPlotRanges found = PlotRangesOf(drawn);
        QCOMPARE(found.TimeLow, ranges.left());
        QCOMPARE(found.TimeHigh, ranges.right());
        QCOMPARE(found.SpeedLow, ranges.top());
        QCOMPARE(found.SpeedHigh, ranges.bottom());
    }
};

QTEST_APPLESS_MAIN(HistoryAxesTest)
#include "HistoryAxesTest.moc"
