#pragma once

// What the curve window's tests share: the windows as the program joins them, made afresh for
// each test, and the ways to drive them as a user does and to read what they show.
#include "UiDriver.h"
#include "WindowSetUp.h"
#include "app/Appearance.h"
#include "app/WindowOwner.h"
#include "common/Language.h"
#include "curve/CurveWindow.h"
#include "curve/SummaryText.h"
#include "main/StringGridModel.h"
#include "main/Unit1.h"
#include "plot/RampChart.h"
#include "ramp/CalculateRamp.h"

#include <QApplication>
#include <QAreaSeries>
#include <QChartView>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

inline const int kWorkedSpeeds[] = {3632,  6744,  9416,  11704, 13664,
                                    15344, 16792, 18024, 19088, 20000};

inline const QString kShowCurve = "显示加速曲线";
inline const QString kSaveSpeedTable = "保存速度表(.h/.inc)…";
inline const QString kSaveCsv = "保存 CSV…";
inline const QString kSaveJson = "保存 JSON…";
inline const QString kSavePng = "保存曲线图(PNG)…";
inline const QString kSaveSvg = "保存曲线图(SVG)…";

inline const QString kSaveTicks = "保存计数值速度表(.h/.inc)…";
inline const QString kClearEarlier = "清除之前的曲线";

struct CommandLineRun {
    QByteArray output;
    QStringList warnings; // of standard error, without "warning: "
};

// What tarvik-ramp prints for the entries, and `options` after them.
inline CommandLineRun RunCommandLine(const Entries& e, const QString& format,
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

inline QByteArray CommandLineOutput(const Entries& e, const QString& format,
                                    const QStringList& options = {}) {
    return RunCommandLine(e, format, options).output;
}

// A ramp as the ramp library computes it for the entries, "." the decimal separator.
struct ComputedRamp {
    ramp::TRampShape shape{};
    std::vector<ramp::TPlateau> plateaus;
    std::int64_t totalSteps = 0;
};

inline ComputedRamp Compute(const Entries& e) {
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
inline QList<QPointF> Staircase(const ComputedRamp& ramp) {
    QList<QPointF> points;
    const double slice = ramp.shape.SliceTime;
    for (const ramp::TPlateau& plateau : ramp.plateaus)
        points << QPointF((plateau.Index - 1) * slice, plateau.Speed)
               << QPointF(plateau.Index * slice, plateau.Speed);
    return points;
}

// A percentage as the summary writes it: a sign, "+" or "−", and the magnitude.
inline double SignedPercent(const QString& sign, const QString& magnitude) {
    return (sign == "−" ? -1 : 1) * magnitude.toDouble();
}

Q_DECLARE_METATYPE(Entries)
class TCurveWindowFixture : public QObject {
    Q_OBJECT

protected:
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
    // The summary's words and figures, as they read whatever the width of its lines.
    QString Summary() { return Child<TSummaryText>(Curve(), "mmo1")->PlainText(); }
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
        FillEntries(*form, e);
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
        // In Chinese, whatever a test that chose English and died before it chose back left.
        TLanguageChoice::Instance().Choose(application::TLanguage::Chinese);
        windows = std::make_unique<TWindowOwner>();
        form = &windows->Form1();
        windows->Show();
        QVERIFY(WaitUntilActive(*form));
    }
    void cleanup() { windows.reset(); }
};
