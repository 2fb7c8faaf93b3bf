/*
 * Checks that the chart library is loaded on demand, as a plugin, and not at start-up. The tests
 * share one process and its memory map, and Qt Test runs them in the order declared, so the
 * start-up test has to come before the one that loads the plot.
 */
#include "app/Appearance.h"
#include "app/WindowOwner.h"
#include "curve/CurvePlot.h"
#include "curve/CurveWindow.h"
#include "main/Unit1.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QTest>

namespace {

// Looks for the name among the files Linux lists as mapped into this process. A part of the name
// is enough, so a version suffix does not matter.
bool Loaded(const char* library) {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

bool ChartLibraryLoaded() {
    return Loaded("libQt6Charts");
}

} // namespace

class CurvePlotModuleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpAppearance(*qApp); }

    // Start-up loads what the main window shows: no chart library, and no image-format
    // plugins for the icon.
    void startingLeavesTheChartLibraryAndImagePluginsUnloaded() {
        TWindowOwner windows;
        windows.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows.Form1()));
        // A plugin linked in statically would leave nothing to load and make the checks below
        // meaningless.
        QVERIFY(QPluginLoader::staticInstances().isEmpty());
        QVERIFY(!ChartLibraryLoaded());
        QVERIFY(!Loaded("plugins/imageformats/"));
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void curveWindowLoadsThePlot() {
        TWindowOwner windows;
        windows.Show();
        const std::pair<const char*, const char*> entries[] = {
            {"edt1", "50"},   {"edt5", "2"},   {"edt6", "1.8"},
            {"edt4", "2500"}, {"edt2", "0.1"}, {"edt3", "10"},
        };
        for (const auto& [name, text] : entries)
            windows.Form1().findChild<QLineEdit*>(name)->setText(text);
        windows.Form1().findChild<QPushButton*>("btn1")->click();
        QString whyNot;
        // The reason is passed to QVERIFY2, so a plugin that fails to load says why.
        const ICurvePlot* plot = CurvePlot(&whyNot);
        QVERIFY2(plot != nullptr, qPrintable(whyNot));
        QVERIFY(ChartLibraryLoaded());
        TCurveWindow* curve = windows.ShowCurveWindow();
        QVERIFY(curve != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(curve));
        // Compared by class name, so this test needs no charts header itself.
        QCOMPARE(curve->findChild<QAbstractScrollArea*>("cht1")->metaObject()->className(),
                 QByteArray("QChartView"));
        // The staircase's orange is in the module's picture of the ramp.
        const QImage picture = plot->Picture(*windows.Form1().LastRamp(), {}, {960, 540},
                                             application::TLanguage::Chinese);
        // One pixel of the exact colour is enough; both loops stop there.
        bool staircase = false;
        for (int y = 0; y < picture.height() && !staircase; ++y)
            for (int x = 0; x < picture.width() && !staircase; ++x)
                staircase = picture.pixelColor(x, y) == QColor(0xff, 0x7f, 0x0e);
        QVERIFY(staircase);
    }
};

QTEST_MAIN(CurvePlotModuleTest)
#include "CurvePlotModuleTest.moc"
