#include "curve/CurveWindow.h"

#include "UiDriver.h"
#include "app/Appearance.h"
#include "app/CurvePlacement.h"
#include "app/WindowOwner.h"
#include "formats/OutputFormats.h"
#include "main/StringGridModel.h"
#include "main/Unit1.h"
#include "plot/RampChart.h"
#include "ramp/CalculateRamp.h"
#include "ramp/RampParameters.h"

#include <QAccessible>
#include <QApplication>
#include <QAreaSeries>
#include <QChartView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QValueAxis>
#include <QWindow>
#include <QtPlugin>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Entries {
    QString holding = "50";
    QString detent = "2";
    QString stepAngle = "1.8";
    QString frequency = "2500";
    QString timeConstant = "0.1";
    QString plateaus = "10";
    QString microsteps = "8";
    QString macro = "M";
};

const int kWorkedSpeeds[] = {3632, 6744, 9416, 11704, 13664, 15344, 16792, 18024, 19088, 20000};

const QString kShowCurve = "显示加速曲线";
const QString kSaveSpeedTable = "保存速度表(.h/.inc)…";
const QString kSaveCsv = "保存 CSV…";
const QString kSaveJson = "保存 JSON…";
const QString kSavePng = "保存曲线图(PNG)…";
const QString kSaveSvg = "保存曲线图(SVG)…";

const QString kSaveTicks = "保存计数值速度表(.h/.inc)…";
const QString kClearEarlier = "清除之前的曲线";

struct CommandLineRun {
    QByteArray output;
    QStringList warnings; // of standard error, without "warning: "
};

// What tarvik-ramp prints for the entries, and `options` after them.
CommandLineRun RunCommandLine(const Entries& e, const QString& format,
                              const QStringList& options = {}) {
    QProcess program;
    program.start(TARVIK_RAMP,
                  QStringList{"--holding=" + e.holding, "--detent=" + e.detent,
                              "--step-angle=" + e.stepAngle, "--frequency=" + e.frequency,
                              "--time-constant=" + e.timeConstant, "--plateaus=" + e.plateaus,
                              "--microsteps=" + e.microsteps, "--macro=" + e.macro,
                              "--format=" + format, "--decimal-separator=."} +
                      options);
    if (!program.waitForFinished(-1))
        qFatal("tarvik-ramp did not run");
    CommandLineRun run{program.readAllStandardOutput(), {}};
    for (const QString& line : QString::fromUtf8(program.readAllStandardError()).split('\n'))
        if (line.startsWith("warning: "))
            run.warnings << line.mid(9);
    return run;
}

QByteArray CommandLineOutput(const Entries& e, const QString& format,
                             const QStringList& options = {}) {
    return RunCommandLine(e, format, options).output;
}

// A ramp as the ramp library computes it for the entries, "." the decimal separator.
struct ComputedRamp {
    ramp::TRampShape shape{};
    std::vector<ramp::TPlateau> plateaus;
    std::int64_t totalSteps = 0;
};

ComputedRamp Compute(const Entries& e) {
    struct Sink final : ramp::TRampSink {
        ComputedRamp computed;
        void BeginTable(const ramp::TRampShape& shape) override { computed.shape = shape; }
        void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
            computed.plateaus.push_back(plateau);
            computed.totalSteps += plateau.Steps;
        }
    } sink;
    const ramp::TRampParams params{e.holding.toStdString(),      e.detent.toStdString(),
                                   e.stepAngle.toStdString(),    e.frequency.toStdString(),
                                   e.timeConstant.toStdString(), e.plateaus.toStdString(),
                                   e.microsteps.toStdString(),   e.macro.toStdString()};
    if (!ramp::CalculateRamp(params, sink))
        qFatal("the entries are incomplete");
    return sink.computed;
}

// Plateau i from (i − 1)·Δt to i·Δt at its speed.
QList<QPointF> Staircase(const ComputedRamp& ramp) {
    QList<QPointF> points;
    const double slice = ramp.shape.SliceTime;
    for (const ramp::TPlateau& plateau : ramp.plateaus)
        points << QPointF((plateau.Index - 1) * slice, plateau.Speed)
               << QPointF(plateau.Index * slice, plateau.Speed);
    return points;
}

// A percentage as the summary writes it: a sign, "+" or "−", and the magnitude.
double SignedPercent(const QString& sign, const QString& magnitude) {
    return (sign == "−" ? -1 : 1) * magnitude.toDouble();
}

} // namespace

Q_DECLARE_METATYPE(Entries)

class CurveWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowOwner> windows;
    TForm1* form = nullptr;

    template <typename T = QWidget> T* Child(QObject* parent, const char* name) {
        auto* child = parent->findChild<T*>(name);
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    TCurveWindow* Curve() { return windows->CurveWindow(); }
    QLineSeries* Series(const char* name) {
        return Child<QChartView>(Curve(), "cht1")->chart()->findChild<QLineSeries*>(name);
    }
    QAreaSeries* Area() {
        return Child<QChartView>(Curve(), "cht1")
            ->chart()
            ->findChild<QAreaSeries*>(kPlateauAreaName);
    }
    // The summary's words and figures, without what holds them together on a line.
    QString Summary() {
        return Child<QPlainTextEdit>(Curve(), "mmo1")
            ->toPlainText()
            .remove(QChar(0x2060))
            .remove(QChar(0x200B))
            .replace(QChar(0x00A0), u' ');
    }
    // The staircases of the earlier ramps, the most recent first, and their legend labels.
    QList<QLineSeries*> Earlier() {
        QList<QLineSeries*> found;
        for (int i = 1;; ++i) {
            auto* series = Series(qPrintable(kEarlierSeriesPrefix + QString::number(i)));
            if (series == nullptr)
                return found;
            found << series;
        }
    }
    QStringList EarlierLabels() {
        QStringList labels;
        for (QLineSeries* series : Earlier())
            labels << series->name();
        return labels;
    }
    const TStringGridModel& Grid() { return form->GridModel(); }

    std::vector<SeenBox> Calculate(const Entries& e) {
        const std::pair<const char*, QString> texts[] = {
            {"edt1", e.holding},    {"edt5", e.detent},       {"edt6", e.stepAngle},
            {"edt4", e.frequency},  {"edt2", e.timeConstant}, {"edt3", e.plateaus},
            {"edt7", e.microsteps}, {"edt8", e.macro},
        };
        for (const auto& [name, text] : texts)
            Child<QLineEdit>(form, name)->setText(text);
        return RunDriving([this] { Child<QPushButton>(form, "btn1")->click(); }, {}).boxes;
    }
    // The context menu of `source` (a main-window control, the curve window's plot "CurveWindow" or
    // its summary "mmo1") by Shift+F10.
    SeenUi FromMenu(const QString& source, const UiScript& script) {
        QWidget* control = source == "CurveWindow" ? Child(Curve(), "cht1")
                           : source == "mmo1"      ? Child(Curve(), "mmo1")
                                                   : Child(form, qPrintable(source));
        control->setFocus();
        return RunDriving([control] { QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier); },
                          script);
    }
    TCurveWindow* OpenCurve() {
        FromMenu("grd1", {kShowCurve, {}});
        TCurveWindow* curve = Curve();
        if (curve == nullptr || !QTest::qWaitForWindowExposed(curve) ||
            !QTest::qWaitForWindowActive(curve))
            qFatal("the curve window did not open");
        return curve;
    }

private slots:
    void initTestCase() { SetUpAppearance(*qApp); }

    void init() {
        windows = std::make_unique<TWindowOwner>();
        form = &windows->Form1();
        windows->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void cleanup() { windows.reset(); }

    void menuItemOpensTheCurveWindow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key"); // 0: the right mouse button
        QTest::addColumn<int>("modifiers");
        QTest::newRow("table, Shift+F10") << "grd1" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("table, menu key") << "grd1" << int(Qt::Key_Menu) << 0;
        QTest::newRow("table, mouse") << "grd1" << 0 << 0;
        QTest::newRow("panel, Shift+F10") << "redt1" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("panel, menu key") << "redt1" << int(Qt::Key_Menu) << 0;
        QTest::newRow("panel, mouse") << "redt1" << 0 << 0;
    }
    void menuItemOpensTheCurveWindow() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QVERIFY(Calculate({}).empty());
        QVERIFY(Curve() == nullptr);
        auto* area = Child<QAbstractScrollArea>(form, qPrintable(control));
        area->setFocus();
        const SeenUi seen = RunDriving(
            [&] {
                if (key == 0) {
                    // As the window system delivers a right click.
                    QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5},
                                            area->viewport()->mapToGlobal(QPoint(5, 5)));
                    QApplication::sendEvent(area->viewport(), &click);
                } else
                    QTest::keyClick(area, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            },
            {kShowCurve, {}});
        const qsizetype item = seen.menuItems.indexOf(kShowCurve);
        QVERIFY2(item >= 0, qPrintable(seen.menuItems.join(", ")));
        // By keyboard the menu opens on its first item that can be chosen, which Enter then
        // chooses.
        const QStringList choosable = [&] {
            QStringList items = seen.menuItems;
            for (const QString& disabled : seen.menuDisabled)
                items.removeOne(disabled);
            return items;
        }();
        QCOMPARE(seen.menuActive, key == 0 ? QString() : choosable.first());
        QCOMPARE(seen.menuShortcuts[item], QString("Ctrl+G"));

        TCurveWindow* curve = Curve();
        QVERIFY(curve != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(curve));
        QVERIFY(curve->isWindow());
        QCOMPARE(curve->windowTitle(), QString("加速曲线"));
        QCOMPARE(curve->windowModality(), Qt::NonModal);
        QCOMPARE(Series(kPlateauSeriesName)->count(), 20);
    }

    void panelMenuKeepsItsStandardEntries() {
        QVERIFY(Calculate({}).empty());
        const SeenUi panel = FromMenu("redt1", {});
        for (const char* standard :
             {"edit-undo", "edit-cut", "edit-copy", "edit-paste", "select-all"})
            QVERIFY2(panel.menuObjectNames.contains(standard), standard);
        for (const QString& ours : {kShowCurve, kSaveSpeedTable, kSaveJson, kSavePng})
            QVERIFY2(panel.menuItems.contains(ours), qPrintable(ours));

        const SeenUi table = FromMenu("grd1", {});
        QVERIFY(!table.menuObjectNames.contains("edit-paste"));
        QCOMPARE(table.menuItems.first(), kShowCurve);
        for (const QString& ours : {kSaveSpeedTable, kSaveJson, kSavePng})
            QVERIFY2(table.menuItems.contains(ours), qPrintable(ours));
    }

    // The table's menu copies and selects, and shows the shortcuts that do the same.
    void tableMenuCopiesAndSelects() {
        QVERIFY(Calculate({}).empty());
        const SeenUi seen = FromMenu("grd1", {"全选", {}});
        for (const auto& [item, shortcut] : {std::pair{QString("复制"), QString("Ctrl+C")},
                                             {QString("全选"), QString("Ctrl+A")}}) {
            const qsizetype at = seen.menuItems.indexOf(item);
            QVERIFY2(at >= 0, qPrintable(seen.menuItems.join(", ")));
            QCOMPARE(seen.menuShortcuts[at], shortcut);
        }
        auto* grid = Child<QTableView>(form, "grd1");
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 30);
        QGuiApplication::clipboard()->clear();
        FromMenu("grd1", {"复制", {}});
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], QString("1\t3632\t55"));
    }

    void shortcutOpensTheCurveWindowFromAnyEntry() {
        QVERIFY(Calculate({}).empty());
        auto* entry = Child(form, "edt4");
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(Curve() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(Curve()));
        QCOMPARE(Child<QLineEdit>(form, "edt4")->text(), QString("2500"));
    }

    void escAndCtrlWCloseTheCurveWindow_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("keys");
        for (const char* control : {"cht1", "mmo1", "edtClock", "edtPrescaler"}) {
            QTest::newRow(qPrintable(QString("Esc in %1").arg(control)))
                << control << QKeySequence(Qt::Key_Escape);
            QTest::newRow(qPrintable(QString("Ctrl+W in %1").arg(control)))
                << control << QKeySequence(Qt::CTRL | Qt::Key_W);
        }
    }
    void escAndCtrlWCloseTheCurveWindow() {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, keys);
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        QWidget* control = Child(curve, qPrintable(focus));
        control->setFocus();
        QTest::keySequence(control, keys);
        QVERIFY(!curve->isVisible());
        // Opened again, it shows the same ramp where it was.
        const QRect place = curve->geometry();
        QCOMPARE(OpenCurve(), curve);
        QCOMPARE(curve->geometry(), place);
        QCOMPARE(Series(kPlateauSeriesName)->count(), 20);
    }

    void opensInsideTheScreenClearOfTheEntries() {
        OpenCurve();
        const QRect outer = Curve()->frameGeometry();
        QVERIFY(form->screen()->availableGeometry().contains(outer));
        for (const QRect& control : form->EntriesAndButtons()) {
            const QRect onScreen(form->mapToGlobal(control.topLeft()), control.size());
            if (form->geometry().contains(onScreen))
                QVERIFY2(!outer.intersects(onScreen),
                         qPrintable(QString("%1,%2").arg(control.x()).arg(control.y())));
        }
    }

    void clockNoteKeepsTheFieldsInPlace() {
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        const auto places = [&] {
            QList<QRect> rects;
            for (const char* name : {"mmo1", "edtClock", "edtPrescaler"})
                rects << QRect(Child(curve, name)->mapTo(curve, QPoint()),
                               Child(curve, name)->size());
            return rects;
        };
        const QList<QRect> without = places();
        auto* note = Child<QLabel>(curve, "lblClockNote");
        Child<QLineEdit>(curve, "edtClock")->setText("abc");
        QVERIFY(note->isVisible());
        QCoreApplication::processEvents(); // the layout settles
        QCOMPARE(places(), without);
        // The note lies between the clock and the prescaler and covers neither.
        const QRect noteRect(note->mapTo(curve, QPoint()), note->size());
        QVERIFY(noteRect.top() > without[1].bottom() && noteRect.bottom() < without[2].top());
        Child<QLineEdit>(curve, "edtClock")->setText("1e6");
        QCoreApplication::processEvents();
        QCOMPARE(places(), without);
    }

    void saysWhenTheEntriesChangedSinceItsRamp() {
        const QString changed = "主窗口的参数已改动";
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        QVERIFY(!Summary().contains(changed));
        auto* plateaus = Child<QLineEdit>(form, "edt3");
        plateaus->setText("20");
        QVERIFY(Summary().startsWith(changed));
        QCOMPARE(Series(kPlateauSeriesName)->count(), 20); // still the ramp of 10
        plateaus->setText("10");                           // back to the texts of the ramp shown
        QVERIFY(!Summary().contains(changed));
        Child<QLineEdit>(form, "edt8")->setText("MACRO");
        QVERIFY(Summary().startsWith(changed));
        // A Calculate that stops before the table leaves the old ramp, still from other texts.
        Entries blank;
        blank.detent = "";
        QCOMPARE(Calculate(blank).size(), 1u);
        QVERIFY(Summary().startsWith(changed));
        Entries twenty;
        twenty.plateaus = "20";
        QVERIFY(Calculate(twenty).empty());
        QVERIFY(!Summary().contains(changed));
        QCOMPARE(Series(kPlateauSeriesName)->count(), 40);
        // The main window itself shows nothing of it.
        QCOMPARE(form->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size(), 22);
    }

    void controlsHaveAccessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("plot") << "cht1"
                              << "加速曲线图";
        QTest::newRow("summary") << "mmo1"
                                 << "曲线摘要";
        QTest::newRow("timer clock") << "edtClock"
                                     << "定时器时钟 (Hz)";
        QTest::newRow("prescaler") << "edtPrescaler"
                                   << "预分频";
    }
    void controlsHaveAccessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Child(OpenCurve(), qPrintable(control)));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void isAWindowToScreenReaders() {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(OpenCurve());
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name), QString("加速曲线"));
    }

    void curveWindowGoesWithTheMainWindow() {
        QPointer<TCurveWindow> curve = OpenCurve();
        // A window of the main window's, which the window system keeps above it; not modal.
        QCOMPARE(curve->parentWidget(), form);
        QVERIFY(curve->isWindow());
        QCOMPARE(curve->windowType(), Qt::Tool);
        for (const Qt::WindowType button :
             {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
              Qt::WindowCloseButtonHint})
            QVERIFY(curve->windowFlags().testFlag(button));
        QCOMPARE(curve->windowHandle()->transientParent(), form->windowHandle());
        QCOMPARE(curve->windowModality(), Qt::NonModal);
        QVERIFY(form->isEnabled());
        // An open curve window does not keep the program running once the main window closes.
        QVERIFY(!curve->testAttribute(Qt::WA_QuitOnClose));
        windows.reset();
        QVERIFY(curve.isNull());
    }

    // Placed again for the main window widened, unless the user has put it somewhere on the
    // screen; shown again after the widening, placed for it too.
    void placedAgainWhenTheMainWindowWidens_data() {
        QTest::addColumn<QPoint>("userMove"); // by the user before widening; null: none
        QTest::addColumn<bool>("reopen");     // closed before widening, opened after it
        QTest::addColumn<bool>("kept");       // where the user put it
        QTest::newRow("placed by the program") << QPoint() << false << false;
        QTest::newRow("moved by the user") << QPoint(40, 30) << false << true;
        QTest::newRow("moved off the screens") << QPoint(-10000, -10000) << false << false;
        QTest::newRow("closed and opened again") << QPoint() << true << false;
        QTest::newRow("moved, closed and opened again") << QPoint(40, 30) << true << true;
    }
    void placedAgainWhenTheMainWindowWidens() {
        QFETCH(QPoint, userMove);
        QFETCH(bool, reopen);
        QFETCH(bool, kept);
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        QCOMPARE(curve->geometry(),
                 PlaceCurveWindow(CurvePlacementFor(*curve, *form, form->EntriesAndButtons())));
        const QRect compactPlace = curve->geometry();
        if (!userMove.isNull()) {
            const QPoint from = curve->pos();
            curve->move(from + userMove);
            QTRY_COMPARE(curve->pos(), from + userMove);
        }
        const QPoint userPlace = curve->pos();
        if (reopen)
            curve->close();
        const QRect compact = form->frameGeometry();
        QTest::mouseDClick(form, Qt::LeftButton, Qt::NoModifier, {380, 10});
        QTRY_COMPARE(form->frameGeometry().size(), QSize(757, 645));
        QVERIFY(form->frameGeometry() != compact);
        if (reopen)
            QCOMPARE(OpenCurve(), curve);
        const QRect widened =
            PlaceCurveWindow(CurvePlacementFor(*curve, *form, form->EntriesAndButtons()));
        QVERIFY(widened != compactPlace); // else the test would tell nothing
        if (kept)
            QTRY_COMPARE(curve->pos(), userPlace);
        else
            QTRY_COMPARE(curve->geometry(), widened);
        QVERIFY(curve->isVisible());
    }

    void exportsWaitForTheFirstRamp() {
        const SeenUi seen = FromMenu("grd1", {});
        QVERIFY(!seen.menuDisabled.contains(kShowCurve));
        for (const QString& item : {kSaveSpeedTable, kSaveJson, kSavePng, kSaveSvg})
            QVERIFY2(seen.menuDisabled.contains(item), qPrintable(item));
        QVERIFY(OpenCurve()->Ramp() == std::nullopt);
        QVERIFY(Series(kPlateauSeriesName) == nullptr);
        QVERIFY(Summary().contains("还没有加速曲线"));
    }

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

    void followsEveryCalculateWithoutTakingTheFocus() {
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form);
        Child(form, "btn1")->setFocus();

        Entries twenty;
        twenty.plateaus = "20";
        QVERIFY(Calculate(twenty).empty());
        QCOMPARE(Series(kPlateauSeriesName)->count(), 40);
        QCOMPARE(Series(kPlateauSeriesName)->at(39).y(), Grid().Cell(1, 20).toDouble());
        QVERIFY(Summary().contains("台阶数 N = 20"));
        QCOMPARE(QApplication::activeWindow(), form);
        QCOMPARE(QApplication::focusWidget(), Child(form, "btn1"));

        // Entries changed without Calculate, and a Calculate that stops at a blank entry,
        // leave the last ramp.
        Child<QLineEdit>(form, "edt3")->setText("5");
        QCOMPARE(Series(kPlateauSeriesName)->count(), 40);
        Entries blank;
        blank.detent = "";
        QCOMPARE(Calculate(blank).size(), 1u);
        QCOMPARE(Series(kPlateauSeriesName)->count(), 40);
    }

    void workedExampleSummary() {
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        QCOMPARE(form->LastRamp()->Shape.LimitFrequency, 3183.0988618379065);
        QCOMPARE(form->LastRamp()->Shape.RampTime, 0.15389708905623675);
        const QString summary = Summary();
        for (const char* line : {
                 "极限频率 X = 3183.1 Hz",
                 "加速时间 Ta = 0.15390 s",
                 "台阶时长 Δt = 0.015390 s",
                 "台阶数 N = 10",
                 "细分数 M = 8",
                 "总微步数 Σ = 2063",
                 "折合整步 = 257.875",
                 "折合转数 = 1.289375 转",
                 "末台阶速度 = 20000 微步/秒",
                 "目标速度 M·F = 20000 微步/秒",
             })
            QVERIFY2(summary.split('\n').contains(QString(line)), line);
        QVERIFY(!summary.contains("警告") && !summary.contains("错误"));
        const auto flags = Child<QPlainTextEdit>(Curve(), "mmo1")->textInteractionFlags();
        QVERIFY(flags.testFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
        QVERIFY(!flags.testFlag(Qt::TextEditable));
    }

    void figuresWithoutAMeaningSaySo_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("lines");
        Entries none;
        none.plateaus = "-4";
        QTest::newRow("no plateaus, no slices")
            << none << QStringList{"台阶时长 Δt = 无定义 s", "折合整步 = 0"};
        Entries huge;
        huge.holding = "1e157";
        huge.detent = "1.745e157";
        huge.stepAngle = "1e307";
        huge.frequency = "5e8";
        huge.timeConstant = "10";
        huge.plateaus = "3";
        huge.microsteps = "1";
        QTest::newRow("revolutions beyond a double")
            << huge << QStringList{"折合整步 = 2487595231", "折合转数 = 无定义 转"};
        Entries beyond = none;
        beyond.holding = "1e308";
        beyond.detent = "1";
        beyond.stepAngle = "57.29577951308232";
        beyond.frequency = "9e307";
        beyond.timeConstant = "1";
        QTest::newRow("M·F beyond a double")
            << beyond << QStringList{"目标速度 M·F = 无定义 微步/秒"};
    }
    void figuresWithoutAMeaningSaySo() {
        QFETCH(Entries, entries);
        QFETCH(QStringList, lines);
        QVERIFY(Calculate(entries).empty());
        OpenCurve();
        const QStringList summary = Summary().split('\n');
        for (const QString& line : lines)
            QVERIFY2(summary.contains(line), qPrintable(Summary()));
        QVERIFY2(!Summary().contains("inf") && !Summary().contains("nan"), qPrintable(Summary()));
    }

    void summaryWarnsInWords_data() {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("microsteps");
        QTest::addColumn<QString>("plateaus");
        QTest::addColumn<QString>("clock"); // of the curve window's timer
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("last plateau below M·F")
            << "2400"
            << "8"
            << "10" << QString()
            << QStringList{"警告：末台阶速度 19192 微步/秒 低于目标速度 M·F = 19200 微步/秒。"};
        QTest::newRow("below M·F at 32 microsteps")
            << "3000"
            << "32"
            << "10" << QString()
            << QStringList{"警告：末台阶速度 95968 微步/秒 低于目标速度 M·F = 96000 微步/秒。"};
        QTest::newRow("speed wrapped at 32 bits")
            << "2500"
            << "1000000"
            << "3" << QString()
            << QStringList{"警告：有 1 个台阶的速度或步数超出 32 位整数范围，只保留了低 32 "
                           "位，数值已回绕；第一个是台阶 3。",
                           "警告：末台阶速度 -1794967296 微步/秒 低于目标速度 M·F = 2500000000 "
                           "微步/秒。"};
        QTest::newRow("plateaus of 0 steps")
            << "2500"
            << "8"
            << "1000" << QString()
            << QStringList{"警告：有 191 个台阶的步数为 0；第一个是台阶 1。"};
        QTest::newRow("ticks beyond 64 bits")
            << "2500"
            << "8"
            << "10"
            << "1e30"
            << QStringList{"警告：有 10 个台阶没有定时器计数值（速度为 0，或计数值超出 64 "
                           "位）；第一个是台阶 1。"};
        QTest::newRow("no plateaus")
            << "2500"
            << "8"
            << "-4" << QString() << QStringList{"警告：台阶数 -4 得不到任何台阶。"};
        QTest::newRow("ticks of 0") << "2500"
                                    << "8"
                                    << "3"
                                    << "1000"
                                    << QStringList{"警告：有 3 个台阶的定时器计数值为 0（定时器对"
                                                   "这些速度太慢）；第一个是台阶 1。"};
        QTest::newRow("negative speeds and ticks")
            << "-2500"
            << "8"
            << "2"
            << "1e6"
            << QStringList{"警告：有 2 个台阶的速度、步数或定时器计数值为负；第一个是台阶 1。"};
    }
    void summaryWarnsInWords() {
        QFETCH(QString, frequency);
        QFETCH(QString, microsteps);
        QFETCH(QString, plateaus);
        QFETCH(QString, clock);
        QFETCH(QStringList, warnings);
        Entries e;
        e.frequency = frequency;
        e.microsteps = microsteps;
        e.plateaus = plateaus;
        QVERIFY(Calculate(e).empty());
        Child<QLineEdit>(OpenCurve(), "edtClock")->setText(clock);
        const QStringList lines = Summary().split('\n');
        for (const QString& warning : warnings)
            QVERIFY2(lines.contains(warning), qPrintable(Summary()));
        QCOMPARE(lines.filter("警告").size(), warnings.size());
        // The command line warns of the same ramp as often.
        const QStringList timer =
            clock.isEmpty() ? QStringList{} : QStringList{"--timer-clock=" + clock};
        QCOMPARE(RunCommandLine(e, "lines", timer).warnings.size(), warnings.size());
    }

    void faultMidRampShowsTheDeliveredPlateaus() {
        OpenCurve();
        Entries late; // the steps of plateau 2 exceed 64 bits
        late.timeConstant = "1e16";
        const auto boxes = Calculate(late);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString("Invalid floating point operation."));
        const QList<QPointF> steps = Series(kPlateauSeriesName)->points();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].y(), Grid().Cell(1, 1).toDouble());
        const QStringList lines = Summary().split('\n');
        QVERIFY2(lines.contains("错误：计算中途出错，只得到 1 个台阶（应有 10 个）。"),
                 qPrintable(Summary()));
        QVERIFY(lines.contains("Invalid floating point operation."));
        QVERIFY(lines.contains("总微步数 Σ = -2114874499"));
    }

    void panelStopShowsWhatTheTableShows() {
        OpenCurve();
        Entries many;
        many.plateaus = "5000";
        const auto boxes = Calculate(many);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString("RichEdit line insertion error."));
        int written = 0;
        while (!Grid().Cell(0, written + 1).isEmpty())
            ++written;
        QVERIFY(written > 1000 && written < 5000);
        QCOMPARE(Series(kPlateauSeriesName)->count(), 2 * written);
        QCOMPARE(Series(kPlateauSeriesName)->points().last().y(),
                 Grid().Cell(1, written).toDouble());
        QVERIFY(Summary().split('\n').contains(
            QString("错误：计算中途出错，只得到 %1 个台阶（应有 5000 个）。").arg(written)));
        QVERIFY(Summary().split('\n').contains("RichEdit line insertion error."));
    }

    void hintNamesTheLimitBesideTheLastRamp_data() {
        QTest::addColumn<bool>("openFirst"); // the curve window, before the fault
        QTest::addColumn<QString>("timeConstant");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("hint");
        QTest::newRow("F above X, window open") << true << "0.1"
                                                << "Invalid floating point operation." << true;
        QTest::newRow("F above X, window opened after")
            << false << "0.1"
            << "Invalid floating point operation." << true;
        QTest::newRow("an entry that is no number")
            << true << "x"
            << "'x' is not a valid floating point value." << false;
    }
    void hintNamesTheLimitBesideTheLastRamp() {
        QFETCH(bool, openFirst);
        QFETCH(QString, timeConstant);
        QFETCH(QString, box);
        QFETCH(bool, hint);
        const QString hintLine = "提示：运行频率必须低于极限频率 X = 3183.1 Hz（X = D·H/θ）";
        QVERIFY(Calculate({}).empty());
        if (openFirst)
            OpenCurve();
        Entries fast;
        fast.frequency = "4000";
        fast.timeConstant = timeConstant;
        const auto boxes = Calculate(fast);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, box);
        if (!openFirst)
            OpenCurve();
        const QStringList lines = Summary().split('\n');
        QCOMPARE(lines.contains(hintLine), hint);
        // The ramp before the fault is still shown, without a fault of its own.
        QCOMPARE(Series(kPlateauSeriesName)->count(), 20);
        QVERIFY(lines.contains("末台阶速度 = 20000 微步/秒"));
        QVERIFY(!Summary().contains("错误"));
        // The command line hints alike.
        QProcess program;
        program.start(TARVIK_RAMP,
                      {"--holding=50", "--detent=2", "--step-angle=1.8", "--frequency=4000",
                       "--time-constant=" + timeConstant, "--plateaus=10", "--microsteps=8",
                       "--macro=M", "--decimal-separator=."});
        QVERIFY(program.waitForFinished(-1));
        QCOMPARE(program.readAllStandardError().contains("\nhint: "), hint);

        // The next Calculate, stopped or not, replaces the hint.
        Entries blank;
        blank.detent = "";
        QCOMPARE(Calculate(blank).size(), 1u);
        QVERIFY(!Summary().contains("提示"));
        QVERIFY(Calculate(fast).size() == 1u);
        QCOMPARE(Summary().contains("提示"), hint);
        QVERIFY(Calculate({}).empty());
        QVERIFY(!Summary().contains("提示"));
    }

    void hintUsesTheRampsSeparator() {
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        TStoppedCalculate stopped{form->LastRamp()->Params, U',',
                                  ramp::ERampError(ramp::ERampError::TKind::InvalidOperation,
                                                   "Invalid floating point operation")};
        stopped.Params.StepAngle = "1,8";
        stopped.Params.RunningFrequency = "4000";
        curve->ShowStopped(stopped);
        QVERIFY2(Summary().contains("X = 3183,1 Hz"), qPrintable(Summary()));
    }

    void timerTicksInTheSummary_data() {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("prescaler");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("1 MHz") << "1e6" << 1 << "275"
                               << "50";
        QTest::newRow("16 MHz / 8") << " 16000000 " << 8 << "551"
                                    << "100";
    }
    void timerTicksInTheSummary() {
        QFETCH(QString, clock);
        QFETCH(int, prescaler);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        QVERIFY(Child<QLineEdit>(curve, "edtClock")->text().isEmpty());
        QCOMPARE(Child<QSpinBox>(curve, "edtPrescaler")->value(), 1);
        QVERIFY(!Summary().contains("计数值"));
        Child<QLineEdit>(curve, "edtClock")->setText(clock);
        Child<QSpinBox>(curve, "edtPrescaler")->setValue(prescaler);
        QVERIFY(!Child(curve, "lblClockNote")->isVisible());
        const QStringList lines = Summary().split('\n');
        QVERIFY2(lines.contains("首台阶计数值 = " + first), qPrintable(Summary()));
        QVERIFY(lines.contains("末台阶计数值 = " + last));
        // The ticks follow the next ramp.
        Entries twenty;
        twenty.plateaus = "20";
        QVERIFY(Calculate(twenty).empty());
        QVERIFY(Summary().split('\n').contains("末台阶计数值 = " + last));
        QVERIFY(!Summary().split('\n').contains("首台阶计数值 = " + first));
        Child<QLineEdit>(curve, "edtClock")->clear();
        QVERIFY(!Summary().contains("计数值"));
    }

    // At any width the summary's lines break between words and figures, never inside one:
    // not inside a word, a figure with its unit, or a bracket with its figure.
    void summaryWrapsBetweenWordsAndFigures() {
        Entries quick;
        quick.timeConstant = "0.05";
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        QVERIFY(Calculate(quick).empty());
        Child<QLineEdit>(curve, "edtClock")->setText("16e6");
        Child<QSpinBox>(curve, "edtPrescaler")->setValue(16);
        const QStringList whole = {"（−50.0 %）", "预分频 16", "16000000 Hz", "20000 微步/秒",
                                   "0.076949 s",  "加速时间",  "定时器时钟",  "首台阶计数值"};
        auto* summary = Child<QPlainTextEdit>(curve, "mmo1");
        // The raw lines, no-break spaces included.
        const QStringList shown = summary->document()->toRawText().split(QChar::ParagraphSeparator);
        QCOMPARE(summary->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QFontMetricsF metrics(summary->font());
        int checked = 0;
        for (const QString& line : shown) {
            // Where each character of the line is once the joiners are gone.
            QList<int> plain;
            QString text;
            for (const QChar c : line) {
                plain.append(static_cast<int>(text.size()));
                if (c != QChar(0x2060) && c != QChar(0x200B))
                    text += c == QChar(0x00A0) ? QChar(u' ') : c;
            }
            for (int width = 40; width <= 400; width += 3) {
                QTextLayout layout(line, summary->font());
                QTextOption option;
                option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                layout.setTextOption(option);
                layout.beginLayout();
                QList<int> starts;
                for (QTextLine row = layout.createLine(); row.isValid();
                     row = layout.createLine()) {
                    row.setLineWidth(width);
                    starts << plain.value(row.textStart());
                }
                layout.endLayout();
                for (const QString& part : whole) {
                    // Wider than a line with what holds to it (a comma after it, say): it
                    // must break somewhere.
                    if (metrics.horizontalAdvance(part) + 2 * metrics.height() >= width)
                        continue;
                    for (qsizetype at = text.indexOf(part); at >= 0;
                         at = text.indexOf(part, at + 1)) {
                        ++checked;
                        for (const int start : starts)
                            QVERIFY2(start <= at || start >= at + part.size(),
                                     qPrintable(QString("%1 broken at width %2: %3")
                                                    .arg(part)
                                                    .arg(width)
                                                    .arg(text.left(start))));
                    }
                }
            }
        }
        QVERIFY(checked > 0);
        for (const QString& part : whole)
            QVERIFY2(Summary().contains(part), qPrintable(part));
        // Copied, the summary holds its words as they read.
        summary->selectAll();
        summary->copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(!copied.contains(QChar(0x2060)) && !copied.contains(QChar(0x200B)));
        QVERIFY(copied.contains("预分频"));
    }

    void timerExportEqualsTheCommandLine_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("prescaler");
        QTest::addColumn<QByteArray>("timerMark"); // what the timer adds to the document
        QTest::newRow("c") << kSaveSpeedTable << "c"
                           << "speed.h" << 1 << QByteArray("timer clock (Hz):");
        QTest::newRow("c-ticks") << kSaveTicks << "c-ticks"
                                 << "speed_ticks.h" << 1 << QByteArray("{275, 0x37},");
        QTest::newRow("c-ticks as .inc, prescaler 4")
            << kSaveTicks << "c-ticks"
            << "speed.inc" << 4 << QByteArray("{69, 0x37},");
        QTest::newRow("csv") << kSaveCsv << "csv"
                             << "ramp.csv" << 1 << QByteArray(",ticks,");
        QTest::newRow("json, prescaler 3") << kSaveJson << "json"
                                           << "ramp.json" << 3 << QByteArray("\"ticks\":92,");
    }
    void timerExportEqualsTheCommandLine() {
        QFETCH(QString, item);
        QFETCH(QString, format);
        QFETCH(QString, file);
        QFETCH(int, prescaler);
        QFETCH(QByteArray, timerMark);
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        Child<QLineEdit>(curve, "edtClock")->setText("1e6");
        Child<QSpinBox>(curve, "edtPrescaler")->setValue(prescaler);
        QTemporaryDir folder;
        const QString path = folder.filePath(file);
        const SeenUi seen = FromMenu("CurveWindow", {item, path});
        QVERIFY(seen.boxes.empty());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray expected = CommandLineOutput(
            {}, format, {"--timer-clock=1e6", "--prescaler=" + QString::number(prescaler)});
        QVERIFY(expected.contains(timerMark));
        QCOMPARE(saved.readAll(), expected);

        // The main window's menus know no timer.
        const SeenUi table = FromMenu(
            "grd1", {item == kSaveTicks ? QString() : item, folder.filePath("table-" + file)});
        QVERIFY(!table.menuItems.contains(kSaveTicks));
        if (item != kSaveTicks) {
            QFile plain(folder.filePath("table-" + file));
            QVERIFY(plain.open(QIODevice::ReadOnly));
            QCOMPARE(plain.readAll(), CommandLineOutput({}, format));
        }
    }

    void timerCopyEqualsTheCommandLine() {
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        Child<QLineEdit>(curve, "edtClock")->setText("1e6");
        QGuiApplication::clipboard()->clear();
        FromMenu("CurveWindow", {"复制计数值速度表(C 格式)", {}});
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(),
                 CommandLineOutput({}, "c-ticks", {"--timer-clock=1e6"}));
    }

    void unreadableClockShowsANote_data() {
        QTest::addColumn<QString>("clock");
        QTest::newRow("no number") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-1e6";
        QTest::newRow("comma, separator full stop") << "1,5e6";
    }
    void unreadableClockShowsANote() {
        QFETCH(QString, clock);
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        Child<QLineEdit>(curve, "edtClock")->setText(clock);
        auto* note = Child<QLabel>(curve, "lblClockNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!Summary().contains("计数值"));

        QTemporaryDir folder;
        const QString path = folder.filePath("ramp.json");
        const SeenUi seen = FromMenu("CurveWindow", {kSaveJson, path});
        QVERIFY(seen.boxes.empty());
        QVERIFY(!seen.menuItems.contains(kSaveTicks));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray document = saved.readAll();
        QVERIFY(!document.contains("ticks"));
        QCOMPARE(document, CommandLineOutput({}, "json"));

        Child<QLineEdit>(curve, "edtClock")->setText("1e6");
        QVERIFY(!note->isVisible());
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

    void exportEqualsTheCommandLine_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("timeConstant");
        QTest::newRow("c from the table") << "grd1" << kSaveSpeedTable << "c"
                                          << "speed.h"
                                          << "0.1";
        QTest::newRow("c as .inc from the panel") << "redt1" << kSaveSpeedTable << "c"
                                                  << "speed.inc"
                                                  << "0.1";
        QTest::newRow("json from the curve window") << "CurveWindow" << kSaveJson << "json"
                                                    << "ramp.json"
                                                    << "0.1";
        QTest::newRow("json after a fault") << "grd1" << kSaveJson << "json"
                                            << "late.json"
                                            << "1e16";
        QTest::newRow("csv from the table") << "grd1" << kSaveCsv << "csv"
                                            << "ramp.csv"
                                            << "0.1";
    }
    void exportEqualsTheCommandLine() {
        QFETCH(QString, source);
        QFETCH(QString, item);
        QFETCH(QString, format);
        QFETCH(QString, file);
        QFETCH(QString, timeConstant);
        if (formats::FindOutputFormat(format.toStdString()) == nullptr)
            QSKIP("this build has no such output format yet");
        Entries e;
        e.timeConstant = timeConstant;
        Calculate(e);
        if (source == "CurveWindow")
            OpenCurve();
        QTemporaryDir folder;
        const QString path = folder.filePath(file);
        const SeenUi seen = FromMenu(source, {item, path});
        QVERIFY(seen.boxes.empty());
        QCOMPARE(seen.dialogTitles.size(), 1);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray expected = CommandLineOutput(e, format);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(saved.readAll(), expected);
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{file});
    }

    void copyEqualsTheCommandLine_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("format");
        QTest::newRow("speed table") << "复制速度表(C 格式)"
                                     << "c";
        QTest::newRow("json") << "复制 JSON"
                              << "json";
        QTest::newRow("csv") << "复制 CSV"
                             << "csv";
    }
    void copyEqualsTheCommandLine() {
        QFETCH(QString, item);
        QFETCH(QString, format);
        if (formats::FindOutputFormat(format.toStdString()) == nullptr)
            QSKIP("this build has no such output format yet");
        QVERIFY(Calculate({}).empty());
        QGuiApplication::clipboard()->clear();
        FromMenu("redt1", {item, {}});
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), CommandLineOutput({}, format));
    }

    void plotSavesAsPngAndSvg() {
        QVERIFY(Calculate({}).empty());
        QTemporaryDir folder;
        FromMenu("grd1", {kSavePng, folder.filePath("ramp.png")});
        const QImage picture(folder.filePath("ramp.png"));
        QCOMPARE(picture.size(), QSize(960, 540));
        // The staircase's colour is in the picture.
        bool staircase = false;
        for (int y = 0; y < picture.height() && !staircase; ++y)
            for (int x = 0; x < picture.width() && !staircase; ++x)
                staircase = picture.pixelColor(x, y) == QColor(0xff, 0x7f, 0x0e);
        QVERIFY(staircase);

        FromMenu("grd1", {kSaveSvg, folder.filePath("ramp.svg")});
        QFile svg(folder.filePath("ramp.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray document = svg.readAll();
        QVERIFY(document.contains("<svg"));
        QVERIFY(document.contains("#ff7f0e"));
        QVERIFY(QSvgRenderer(document).isValid());

        FromMenu("grd1", {"复制曲线图", {}});
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(960, 540));
    }

    // Other programs draw the saved SVG as Qt drew it: the Chinese legend labels are inked by
    // librsvg and by ImageMagick's own renderer, and no legend label runs into the next marker.
    void svgDrawsItsLabelsInOtherRenderers_data() {
        QTest::addColumn<QStringList>("renderer"); // program and arguments before IN and OUT
        QTest::addColumn<QString>("input");        // how the renderer is told of the file
        QTest::newRow("librsvg") << QStringList{"rsvg-convert", "-w", "960", "-h", "540", "-o"}
                                 << "%1";
        // ImageMagick takes the output last; its own renderer ignores style sheets.
        QTest::newRow("ImageMagick") << QStringList{"convert", "-resize", "960x540!"} << "MSVG:%1";
    }
    void svgDrawsItsLabelsInOtherRenderers() {
        QFETCH(QStringList, renderer);
        QFETCH(QString, input);
        QVERIFY(Calculate({}).empty());
        QTemporaryDir folder;
        FromMenu("grd1", {kSaveSvg, folder.filePath("ramp.svg")});
        QFile saved(folder.filePath("ramp.svg"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray document = saved.readAll();
        const QByteArray family = ChartFontFamily().toUtf8();
        QVERIFY(document.contains("font-family=\"" + family + "\""));
        QVERIFY(document.contains("font-family: '" + family + "', sans-serif;"));
        QVERIFY(!document.contains("MS Sans Serif"));

        // The same picture without the Chinese legend labels: what differs is their ink.
        QByteArray unlabelled = document;
        for (const char* label : {">台阶", ">目标速度 "})
            unlabelled.replace(label, ">");
        QVERIFY(unlabelled != document);
        QFile bare(folder.filePath("bare.svg"));
        QVERIFY(bare.open(QIODevice::WriteOnly));
        bare.write(unlabelled);
        bare.close();

        const QString program = QStandardPaths::findExecutable(renderer.takeFirst(), {"/usr/bin"});
        QVERIFY2(!program.isEmpty(), "tools/install-deps installs the renderers");
        const auto render = [&](const QString& svg) {
            const QString png = folder.filePath(QFileInfo(svg).baseName() + ".png");
            QProcess run;
            const bool outputFirst = renderer.last() == "-o";
            run.start(program, renderer + (outputFirst ? QStringList{png, svg}
                                                       : QStringList{input.arg(svg), png}));
            if (!run.waitForFinished(-1) || run.exitCode() != 0)
                qWarning() << run.readAllStandardError();
            return QImage(png).convertToFormat(QImage::Format_RGB32);
        };
        const QImage drawn = render(saved.fileName());
        const QImage withoutLabels = render(bare.fileName());
        QCOMPARE(drawn.size(), QSize(960, 540));
        QCOMPARE(withoutLabels.size(), QSize(960, 540));

        // Where Qt lays out the legend.
        QChartView view(CreateRampChart(form->LastRamp()).release());
        view.resize(960, 540);
        QImage laidOut(960, 540, QImage::Format_RGB32);
        view.QWidget::render(&laidOut); // lays the chart out, as saving it does
        const QRect legend = view.chart()->legend()->geometry().toAlignedRect();
        QVERIFY(legend.top() > 400);
        const auto dark = [](QRgb pixel) { return qGray(pixel) < 160; };
        int labelInk = 0;
        for (int y = 0; y < 540; ++y)
            for (int x = 0; x < 960; ++x)
                if (dark(drawn.pixel(x, y)) != dark(withoutLabels.pixel(x, y))) {
                    QVERIFY2(legend.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
                    ++labelInk;
                }
        QVERIFY2(labelInk > 60, qPrintable(QString::number(labelInk)));

        // Before the curve's and the target's markers (their border aside), a few columns of
        // the legend stay blank.
        for (const QColor marker : {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28)}) {
            int left = 960;
            for (int y = legend.top(); y <= legend.bottom(); ++y)
                for (int x = legend.left(); x <= legend.right(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    if (std::abs(c.red() - marker.red()) + std::abs(c.green() - marker.green()) +
                            std::abs(c.blue() - marker.blue()) <
                        30)
                        left = std::min(left, x);
                }
            QVERIFY(left < legend.right());
            for (int y = legend.top(); y <= legend.bottom(); ++y)
                for (int x = left - 12; x < left - 4; ++x)
                    QVERIFY2(
                        !dark(drawn.pixel(x, y)),
                        qPrintable(
                            QString("ink at %1,%2 before a marker at %3").arg(x).arg(y).arg(left)));
        }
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
        TRampRecord jumpy{ramp::InitialRampParams(), U'.', {}, {}, {}};
        jumpy.Shape.SliceTime = 0.001;
        jumpy.Shape.PlateauCount = 4096;
        jumpy.Shape.RampTime = 4.096;
        for (std::int32_t i = 1; i <= 4096; ++i)
            jumpy.Plateaus.push_back({i, i == 2050 ? 1000 : i == 3001 ? -50 : 10, 1});
        TRampRecord current = jumpy;
        current.Plateaus.resize(1);
        const std::unique_ptr<QChart> chart =
            CreateRampChart(current, {{std::make_shared<const TRampRecord>(jumpy), "jumpy"}});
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

    // The worked example with T = 0.1 and then 0.05: Ta halves, and so nearly does Σ.
    void summaryComparesWithThePreviousRamp() {
        Entries quick;
        quick.timeConstant = "0.05";
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        QVERIFY(!Summary().contains("相比"));
        QVERIFY(Calculate(quick).empty());
        const ComputedRamp before = Compute({});
        const ComputedRamp after = Compute(quick);
        const QStringList lines = Summary().split('\n');
        QCOMPARE(lines[0], QString("与上一条曲线（T = 0.1 s）相比："));

        const QRegularExpressionMatch time =
            QRegularExpression("^Ta (\\S+) s → (\\S+) s（([+−])(\\S+) %）$").match(lines[1]);
        QVERIFY2(time.hasMatch(), qPrintable(lines[1]));
        const double from = before.shape.RampTime;
        const double to = after.shape.RampTime;
        // Five significant digits.
        QVERIFY(std::abs(time.captured(1).toDouble() - from) <= 5e-5 * from);
        QVERIFY(std::abs(time.captured(2).toDouble() - to) <= 5e-5 * to);
        QVERIFY(std::abs(SignedPercent(time.captured(3), time.captured(4)) -
                         (to - from) / from * 100) <= 0.05);

        const QRegularExpressionMatch steps =
            QRegularExpression("^Σ (\\d+) → (\\d+)（([+−])(\\d+)，([+−])(\\S+) %）$")
                .match(lines[2]);
        QVERIFY2(steps.hasMatch(), qPrintable(lines[2]));
        QCOMPARE(steps.captured(1).toLongLong(), before.totalSteps);
        QCOMPARE(steps.captured(2).toLongLong(), after.totalSteps);
        QCOMPARE((steps.captured(3) == "−" ? -1 : 1) * steps.captured(4).toLongLong(),
                 after.totalSteps - before.totalSteps);
        QVERIFY(std::abs(SignedPercent(steps.captured(5), steps.captured(6)) -
                         double(after.totalSteps - before.totalSteps) / double(before.totalSteps) *
                             100) <= 0.05);
    }

    void comparisonSaysWhatIsUndefined_data() {
        QTest::addColumn<Entries>("previous");
        QTest::addColumn<Entries>("current");
        QTest::addColumn<QStringList>("lines");
        Entries standstill; // M = 0: plateaus of speed 0 and 0 steps
        standstill.microsteps = "0";
        QTest::newRow("from a total of 0")
            << standstill << Entries{}
            << QStringList{"Ta 0.15390 s → 0.15390 s（0.0 %）",
                           QString("Σ 0 → %1（+%1，百分比无定义）").arg(Compute({}).totalSteps)};
        Entries late;
        late.timeConstant = "1e16";
        QTest::newRow("to a ramp a fault cut short")
            << Entries{} << late
            << QStringList{QString("Σ %1 → 无定义（曲线不完整）").arg(Compute({}).totalSteps)};
    }
    void comparisonSaysWhatIsUndefined() {
        QFETCH(Entries, previous);
        QFETCH(Entries, current);
        QFETCH(QStringList, lines);
        QVERIFY(Calculate(previous).empty());
        Calculate(current);
        OpenCurve();
        const QStringList summary = Summary().split('\n');
        for (const QString& line : lines)
            QVERIFY2(summary.contains(line), qPrintable(Summary()));
        QVERIFY2(!Summary().contains("inf") && !Summary().contains("nan"), qPrintable(Summary()));
    }

    void plotExportsShowTheEarlierRamps() {
        Entries quick;
        quick.timeConstant = "0.05";
        QVERIFY(Calculate({}).empty());
        QVERIFY(Calculate(quick).empty());
        QTemporaryDir folder;
        const auto saved = [&](const QString& source, const QString& item, const QString& file) {
            FromMenu(source, {item, folder.filePath(file)});
            QFile document(folder.filePath(file));
            return document.open(QIODevice::ReadOnly) ? document.readAll() : QByteArray();
        };
        // From the main window before the curve window was ever opened, and from the curve
        // window: the earlier ramp's staircase in its colour, and its label.
        const QByteArray fromTable = saved("grd1", kSaveSvg, "table.svg");
        OpenCurve();
        const QByteArray fromCurve = saved("CurveWindow", kSaveSvg, "curve.svg");
        const QByteArray colour = Earlier()[0]->pen().color().name().toUtf8();
        for (const QByteArray& svg : {fromTable, fromCurve}) {
            QVERIFY(svg.contains(">T = 0.1 s"));
            QVERIFY(svg.contains(colour));
        }
        const QImage picture(QImage::fromData(saved("CurveWindow", kSavePng, "curve.png")));
        const QColor wanted = Earlier()[0]->pen().color();
        bool staircase = false;
        for (int y = 0; y < picture.height() && !staircase; ++y)
            for (int x = 0; x < picture.width() && !staircase; ++x) {
                const QColor c = picture.pixelColor(x, y);
                staircase = std::abs(c.red() - wanted.red()) +
                                std::abs(c.green() - wanted.green()) +
                                std::abs(c.blue() - wanted.blue()) <
                            12;
            }
        QVERIFY(staircase);
        // The documents stay one ramp.
        QCOMPARE(saved("grd1", kSaveJson, "ramp.json"), CommandLineOutput(quick, "json"));

        FromMenu("CurveWindow", {kClearEarlier, {}});
        QVERIFY(!saved("grd1", kSaveSvg, "cleared.svg").contains(">T = 0.1 s"));
    }

    void failedWriteShowsABoxAndLeavesNothing_data() {
        QTest::addColumn<QString>("target"); // inside the test's folder
        QTest::addColumn<QString>("item");
        QTest::newRow("under a regular file") << "file/ramp.json" << kSaveJson;
        QTest::newRow("in a missing folder") << "missing/speed.h" << kSaveSpeedTable;
        QTest::newRow("picture under a regular file") << "file/ramp.png" << kSavePng;
    }
    void failedWriteShowsABoxAndLeavesNothing() {
        QFETCH(QString, target);
        QFETCH(QString, item);
        QVERIFY(Calculate({}).empty());
        QTemporaryDir folder;
        QFile file(folder.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();

        const QString path = folder.filePath(target);
        const SeenUi seen = FromMenu("grd1", {item, path});
        QCOMPARE(seen.boxes.size(), 1u);
        QCOMPARE(seen.boxes[0].title, QString("保存失败"));
        QCOMPARE(seen.boxes[0].icon, QMessageBox::Critical);
        QVERIFY(seen.boxes[0].applicationModal);
        const QString head = QString("无法保存文件“%1”：\n").arg(QDir::toNativeSeparators(path));
        QVERIFY2(seen.boxes[0].text.startsWith(head), qPrintable(seen.boxes[0].text));
        QVERIFY(seen.boxes[0].text.size() > head.size()); // the system's reason
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList{"file"});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
};

Q_IMPORT_PLUGIN(TCurvePlotModule)
QTEST_MAIN(CurveWindowTest)
#include "CurveWindowTest.moc"
