// The curve window's plot: the plateaus, the earlier ramps behind the current one, their labels
// and outlines, and the axes.
#include "CurveWindowFixture.h"
#include "formats/Inputs.h"

#include <QGraphicsTextItem>
#include <QLabel>
#include <QLegendMarker>
#include <QSet>
#include <QValueAxis>
#include <cmath>

class CurveWindowPlotTest : public TCurveWindowFixture {
    Q_OBJECT

private slots:
    void seriesHoldThePlateausOfTheTable() {
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        const double slice = form->LastRamp()->Shape.SliceTime;
        const double rampTime = form->LastRamp()->Shape.RampTime;
        const QList<QPointF> steps = Series(kPlateauSeriesName)->points();
        QCOMPARE(steps.size(), 20);
        for (int i = 1; i <= 10; ++i) {
            const double speed = Grid().Cell(1, i).toDouble();
            QCOMPARE(speed, double(kWorkedSpeeds[i - 1]));
            QCOMPARE(steps[2 * (i - 1)], QPointF((i - 1) * slice, speed));
            QCOMPARE(steps[2 * i - 1], QPointF(i * slice, speed));
        }
        for (const QPointF p : Series(kTargetSeriesName)->points())
            QCOMPARE(p.y(), 20000.0);
        const QList<QPointF> curve = Series(kCurveSeriesName)->points();
        QCOMPARE(curve.first(), QPointF(0, 0));
        QVERIFY(curve.last().x() > rampTime);
        for (qsizetype k = 1; k < curve.size(); ++k)
            QVERIFY(curve[k].y() > curve[k - 1].y());
        // The model reaches M·F at Ta.
        const auto atRampTime =
            std::find_if(curve.begin(), curve.end(), [&](QPointF p) { return p.x() >= rampTime; });
        QVERIFY(std::abs(atRampTime->y() - 20000) < 200);
    }

    void pointingAtAStepShowsThePlateau() {
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        auto* view = Child<QChartView>(curve, "cht1");
        const double slice = form->LastRamp()->Shape.SliceTime;
        const auto place = [&](double speed) {
            const QPointF value(4.5 * slice, speed); // amid plateau 5
            return view->mapFromScene(view->chart()->mapToPosition(value, Area()));
        };
        // From above the staircase to under its fifth step, delivered as the window system
        // would: QTest moves only the cursor.
        for (const QPoint p : {place(23000), place(kWorkedSpeeds[4] / 2)}) {
            QMouseEvent move(QEvent::MouseMove, p, view->viewport()->mapToGlobal(p), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
        }
        auto* shown = Child<QLabel>(curve, "lblPlateau");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), QString("台阶 5\n速度 13664 微步/秒\n步数 210"));
        QVERIFY(view->viewport()->rect().contains(shown->geometry()));

        // Above the staircase nothing is pointed at.
        QMouseEvent away(QEvent::MouseMove, place(23000),
                         view->viewport()->mapToGlobal(place(23000)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &away);
        QVERIFY(!shown->isVisible());
    }

    void earlierRampsAreDrawnBehindTheCurrentOne() {
        Entries quick;
        quick.timeConstant = "0.05";
        quick.plateaus = "20";
        Entries slow;
        slow.timeConstant = "0.2";
        // Kept from the first Calculate on, while the curve window was never open.
        for (const Entries& e : {Entries{}, quick, slow})
            QVERIFY(Calculate(e).empty());
        OpenCurve();
        QCOMPARE(EarlierLabels(), (QStringList{"T = 0.05 s, N = 20", "T = 0.1 s"}));
        const QList<QLineSeries*> earlier = Earlier();
        QCOMPARE(earlier[0]->points(), Staircase(Compute(quick)));
        QCOMPARE(earlier[1]->points(), Staircase(Compute({})));
        QCOMPARE(Series(kPlateauSeriesName)->points(), Staircase(Compute(slow)));
        // The axis shows the quick ramp and the slow one whole.
        auto* time = qobject_cast<QValueAxis*>(
            Child<QChartView>(Curve(), "cht1")->chart()->axes(Qt::Horizontal).first());
        QVERIFY(time->max() >= Compute(slow).shape.RampTime);

        // Thinner and lighter than the current staircase, each in a colour of its own, behind
        // every series of the current ramp and named in the legend.
        QChart* chart = Child<QChartView>(Curve(), "cht1")->chart();
        const QList<QAbstractSeries*> order = chart->series();
        const qsizetype firstCurrent =
            std::min({order.indexOf(Area()), order.indexOf(Series(kCurveSeriesName)),
                      order.indexOf(Series(kTargetSeriesName))});
        const QPen current = Area()->pen();
        QSet<QRgb> colours;
        for (QLineSeries* series : earlier) {
            QVERIFY(series->pen().widthF() < current.widthF());
            QVERIFY(series->pen().color().lightnessF() > current.color().lightnessF());
            colours.insert(series->pen().color().rgb());
            QVERIFY(order.indexOf(series) < firstCurrent);
            const QList<QLegendMarker*> markers = chart->legend()->markers(series);
            QCOMPARE(markers.size(), 1);
            QVERIFY(markers[0]->label().startsWith(series->name()));
            // The window lists it in its legend below the plot.
            QVERIFY(Child(Child(Curve(), "cht1"), "legend")
                        ->accessibleDescription()
                        .split('\n')
                        .contains(series->name()));
        }
        QCOMPARE(colours.size(), earlier.size());
        QVERIFY(!colours.contains(current.color().rgb()));
    }

    // With four earlier ramps, from the smallest size up: the plot keeps most of the view, the
    // legend lies below it with every entry whole, and no axis label is cut short.
    void readableFromItsSmallestSizeUp_data() {
        QTest::addColumn<QSize>("size"); // the curve window's; empty: its smallest
        QTest::newRow("smallest") << QSize();
        QTest::newRow("beside the main window on 1920×1080") << QSize(762, 540);
        QTest::newRow("default") << QSize(960, 540);
        QTest::newRow("tall and narrow") << QSize(520, 900);
        QTest::newRow("large") << QSize(1600, 1000);
    }
    void readableFromItsSmallestSizeUp() {
        QFETCH(QSize, size);
        for (const auto& [t, n] : {std::pair{"0.1", "10"},
                                   {"0.05", "20"},
                                   {"0.2", "10"},
                                   {"0.1", "20"},
                                   {"0.07", "15"}}) {
            Entries e;
            e.timeConstant = t;
            e.plateaus = n;
            QVERIFY(Calculate(e).empty());
        }
        TCurveWindow* curve = OpenCurve();
        QCOMPARE(Earlier().size(), 4);
        curve->resize(size.isEmpty() ? curve->minimumSizeHint() : size);
        QTRY_COMPARE(curve->size(), size.isEmpty() ? curve->minimumSizeHint() : size);
        QCoreApplication::processEvents();
        auto* view = Child<QChartView>(curve, "cht1");
        QChart* chart = view->chart();
        // The plot keeps most of the view's width, and the legend lies below it.
        const QRect plot = view->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
        QVERIFY2(plot.width() >= view->width() * 6 / 10,
                 qPrintable(QString("%1 of %2").arg(plot.width()).arg(view->width())));
        QVERIFY2(plot.height() >= 60, qPrintable(QString::number(plot.height())));
        auto* legend = Child(view, "legend");
        QVERIFY(legend->isVisible());
        QVERIFY(!chart->legend()->isVisible());
        QVERIFY(legend->geometry().top() >= view->viewport()->geometry().bottom());
        QVERIFY(view->rect().contains(legend->geometry()));
        QCOMPARE(legend->height(), legend->heightForWidth(legend->width()));
        // Every entry: the five staircases, the curve and the target, in the legend's room.
        QCOMPARE(legend->accessibleDescription().split('\n').size(), 7);
        // No label of either axis is cut short.
        int labels = 0;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
                text != nullptr && text->isVisible()) {
                const QString shown = text->toPlainText();
                QVERIFY2(!shown.contains(u'…') && !shown.contains("..."), qPrintable(shown));
                ++labels;
            }
        }
        QVERIFY2(labels >= 6, qPrintable(QString::number(labels))); // two titles, two per axis
    }

    // More steps than the plot has pixels across show nothing more and slow every redraw.
    void longEarlierRampIsDrawnAsItsOutline() {
        Entries many; // the longest a kept ramp gets is about 5000 plateaus: the panel's limit
        many.plateaus = "3000";
        many.macro = "";
        QVERIFY(Calculate(many).empty());
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        const QList<QPointF> outline = Earlier()[0]->points();
        const ComputedRamp computed = Compute(many);
        const QList<QPointF> staircase = Staircase(computed);
        QVERIFY2(outline.size() <= staircase.size() / 2,
                 qPrintable(QString::number(outline.size())));
        QCOMPARE(outline.first(), staircase.first());
        QCOMPARE(outline.last(), staircase.last());
        // Forward in time, each point at the speed of the plateau it lies on.
        const double slice = computed.shape.SliceTime;
        for (qsizetype k = 0; k < outline.size(); ++k) {
            if (k > 0)
                QVERIFY(outline[k].x() >= outline[k - 1].x());
            const auto speedOf = [&](double place) {
                return computed.plateaus[static_cast<std::size_t>(std::clamp(place, 0.0, 2999.0))]
                    .Speed;
            };
            // At a step's edge, either plateau.
            const double place = outline[k].x() / slice;
            const double edge = std::round(place);
            const double speed = outline[k].y();
            QVERIFY2(std::abs(place - edge) < 1e-6
                         ? speedOf(edge - 1) == speed || speedOf(edge) == speed
                         : speedOf(std::floor(place)) == speed,
                     qPrintable(QString::number(k)));
        }
    }

    // A ramp whose values wrapped jumps about: its outline keeps each run's extremes.
    void outlineKeepsTheHighestAndLowestSpeeds() {
        TRampRecord jumpy{};
        jumpy.Shape.SliceTime = 0.001;
        jumpy.Shape.PlateauCount = 4096;
        jumpy.Shape.RampTime = 4.096;
        for (std::int32_t i = 1; i <= 4096; ++i)
            jumpy.Plateaus.push_back({i, i == 2050 ? 1000 : i == 3001 ? -50 : 10, 1});
        TRampRecord current = jumpy;
        current.Plateaus.resize(1);
        const std::unique_ptr<QChart> chart =
            CreateRampChart(current, {{std::make_shared<const TRampRecord>(jumpy), "jumpy"}},
                            application::TLanguage::Chinese);
        auto* outline = chart->findChild<QLineSeries*>(kEarlierSeriesPrefix + QString("1"));
        QVERIFY(outline != nullptr);
        QVERIFY(outline->count() < 2 * 4096);
        const QList<QPointF> points = outline->points();
        const auto at = [&](double speed) {
            return std::find_if(points.begin(), points.end(),
                                [&](QPointF p) { return p.y() == speed; });
        };
        QVERIFY(at(1000) != points.end() && at(-50) != points.end());
        // Within the plateau that has it, edges included.
        const auto within = [](double t, double from) {
            return t > from - 1e-9 && t < from + 0.001 + 1e-9;
        };
        QVERIFY(within(at(1000)->x(), 2.049));
        QVERIFY(within(at(-50)->x(), 3.000));
        for (const QPointF p : points)
            QVERIFY(p.y() == 10 || p.y() == 1000 || p.y() == -50);
    }

    void labelNamesWhatDiffers_data() {
        QTest::addColumn<Entries>("earlier");
        QTest::addColumn<QString>("label");
        const auto with = [](QString Entries::*field, const QString& text) {
            Entries e;
            e.*field = text;
            return e;
        };
        QTest::newRow("holding torque") << with(&Entries::holding, "60") << "H = 60 mNm";
        QTest::newRow("detent torque") << with(&Entries::detent, "2.5") << "D = 2.5 mNm";
        QTest::newRow("step angle") << with(&Entries::stepAngle, "0.9") << "θ = 0.9°";
        QTest::newRow("frequency, as a value") << with(&Entries::frequency, "2e3") << "F = 2000 Hz";
        QTest::newRow("time constant, blanks around it")
            << with(&Entries::timeConstant, " 5e-2 ") << "T = 0.05 s";
        QTest::newRow("plateaus in hexadecimal") << with(&Entries::plateaus, "$14") << "N = 20";
        QTest::newRow("microsteps") << with(&Entries::microsteps, "16") << "M = 16";
        Entries two = with(&Entries::timeConstant, "0.05");
        two.plateaus = "20";
        two.macro = "OTHER"; // shapes no ramp
        QTest::newRow("two of them, in the entries' order") << two << "T = 0.05 s, N = 20";
    }
    void labelNamesWhatDiffers() {
        QFETCH(Entries, earlier);
        QFETCH(QString, label);
        QVERIFY(Calculate(earlier).empty());
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        QCOMPARE(EarlierLabels(), QStringList{label});
    }

    void keepsTheLastFourDifferentRamps() {
        for (int plateaus = 10; plateaus <= 15; ++plateaus) {
            Entries e;
            e.plateaus = QString::number(plateaus);
            QVERIFY(Calculate(e).empty());
        }
        OpenCurve();
        const QStringList lastFour = {"N = 14", "N = 13", "N = 12", "N = 11"};
        QCOMPARE(EarlierLabels(), lastFour);
        // The current ramp typed otherwise, or under another macro name, is the same ramp.
        Entries same;
        same.plateaus = "$F";
        same.timeConstant = "0.10";
        same.macro = "OTHER";
        QVERIFY(Calculate(same).empty());
        QCOMPARE(EarlierLabels(), lastFour);
        // An earlier ramp calculated again is the current one, and no longer an earlier one.
        Entries twelve;
        twelve.plateaus = "12";
        QVERIFY(Calculate(twelve).empty());
        QCOMPARE(EarlierLabels(), (QStringList{"N = 15", "N = 14", "N = 13", "N = 11"}));
    }

    void clearingForgetsTheEarlierRamps() {
        Entries quick;
        quick.timeConstant = "0.05";
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        QVERIFY(FromMenu("CurveWindow", {}).menuDisabled.contains(kClearEarlier));
        QVERIFY(Calculate(quick).empty());
        QCOMPARE(EarlierLabels(), QStringList{"T = 0.1 s"});
        QVERIFY(FromMenu("mmo1", {}).menuItems.contains(kClearEarlier));

        const SeenUi seen = FromMenu("CurveWindow", {kClearEarlier, {}});
        QVERIFY(!seen.menuDisabled.contains(kClearEarlier));
        QVERIFY(Earlier().isEmpty());
        QVERIFY(!Summary().contains("相比"));
        QCOMPARE(Series(kPlateauSeriesName)->points(), Staircase(Compute(quick)));
        QVERIFY(FromMenu("CurveWindow", {}).menuDisabled.contains(kClearEarlier));
        // The ramp shown when they were cleared is the next Calculate's earlier ramp.
        QVERIFY(Calculate({}).empty());
        QCOMPARE(EarlierLabels(), QStringList{"T = 0.05 s"});
    }

    void faultedCalculateAddsNothing_data() {
        QTest::addColumn<Entries>("faulty");
        // The earlier ramps while the faulted Calculate's ramp, if any, is shown.
        QTest::addColumn<QStringList>("labels");
        Entries blank;
        blank.detent = "";
        QTest::newRow("blank entry") << blank << QStringList{"T = 0.1 s"};
        Entries beyondLimit;
        beyondLimit.frequency = "4000";
        QTest::newRow("F above X, stopped before the table")
            << beyondLimit << QStringList{"T = 0.1 s"};
        Entries late;
        late.timeConstant = "1e16";
        QTest::newRow("fault at plateau 2") << late << QStringList{"T = 0.05 s", "T = 0.1 s"};
        Entries many;
        many.plateaus = "5000";
        QTest::newRow("text panel full") << many << QStringList{"T = 0.05 s, N = 10", "N = 10"};
        Entries none;
        none.plateaus = "-4";
        QTest::newRow("no plateaus, no fault")
            << none << QStringList{"T = 0.05 s, N = 10", "N = 10"};
        Entries backwards;
        backwards.frequency = "-2500";
        QTest::newRow("negative speeds and ramp time, no fault")
            << backwards << QStringList{"F = 2500 Hz, T = 0.05 s", "F = 2500 Hz"};
        Entries atRest;
        atRest.frequency = "0";
        QTest::newRow("ramp time 0, no fault")
            << atRest << QStringList{"F = 2500 Hz, T = 0.05 s", "F = 2500 Hz"};
    }
    void faultedCalculateAddsNothing() {
        QFETCH(Entries, faulty);
        QFETCH(QStringList, labels);
        Entries quick;
        quick.timeConstant = "0.05";
        QVERIFY(Calculate({}).empty());
        QVERIFY(Calculate(quick).empty());
        OpenCurve();
        Calculate(faulty);
        QCOMPARE(EarlierLabels(), labels);
        Entries slow;
        slow.timeConstant = "0.2";
        QVERIFY(Calculate(slow).empty());
        QCOMPARE(EarlierLabels(), (QStringList{"T = 0.05 s", "T = 0.1 s"}));
    }

    // A ramp that is no acceleration leaves the axes of the next ones alone, and the steps are
    // filled down to speed 0, not to the bottom of the plot.
    void axesFollowWhatIsDrawn() {
        Entries backwards;
        backwards.frequency = "-2500";
        QVERIFY(Calculate(backwards).empty());
        OpenCurve();
        QChart* chart = Child<QChartView>(Curve(), "cht1")->chart();
        auto* time = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).first());
        auto* speed = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
        // Shown as it is: before time 0, below speed 0.
        const ComputedRamp shown = Compute(backwards);
        QVERIFY(time->min() <= shown.shape.RampTime && time->max() >= 0);
        QVERIFY(speed->min() <= shown.plateaus.back().Speed && speed->max() >= 0);

        Entries next;
        next.plateaus = "1700";
        QVERIFY(Calculate(next).empty());
        chart = Child<QChartView>(Curve(), "cht1")->chart();
        time = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).first());
        speed = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).first());
        const ComputedRamp computed = Compute(next);
        QVERIFY(Earlier().isEmpty());
        QCOMPARE(time->min(), 0.0);
        QVERIFY(time->max() >= computed.shape.RampTime * 1.08);
        QVERIFY2(time->max() <= computed.shape.RampTime * 1.5,
                 qPrintable(QString::number(time->max())));
        QCOMPARE(speed->min(), 0.0);
        QVERIFY(speed->max() >= 20000 && speed->max() <= 25000);
        QVERIFY(Area()->lowerSeries() != nullptr);
        for (const QPointF p : Area()->lowerSeries()->points())
            QCOMPARE(p.y(), 0.0);
        QCOMPARE(Area()->lowerSeries()->points().first().x(), 0.0);
        QCOMPARE(Area()->lowerSeries()->points().last().x(), Staircase(computed).last().x());
    }
};

Q_IMPORT_PLUGIN(TCurvePlotModule)
QTEST_MAIN(CurveWindowPlotTest)
#include "CurveWindowPlotTest.moc"
