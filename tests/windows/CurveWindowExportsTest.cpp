// What the curve window and the main window's menus save and copy: the command line's bytes,
// the plot as PNG and SVG, and a write that fails.
#include "CurveWindowFixture.h"
#include "formats/OutputFormats.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>

// Most tests calculate a ramp, pick a menu item on a named widget and compare the file or
// clipboard with what the command line gives for the same entries. The curve window has to be open
// before its own menu is used, while the menus of the main window work without it.
class CurveWindowExportsTest : public TCurveWindowFixture {
    Q_OBJECT

private slots:
    void exportsWaitForTheFirstRamp() {
        // An empty choice opens the menu just to see which items it offers and which are disabled.
        const SeenUi seen = FromMenu("grd1", {});
        QVERIFY(!seen.menuDisabled.contains(kShowCurve));
        for (const QString& item : {kSaveSpeedTable, kSaveJson, kSavePng, kSaveSvg})
            QVERIFY2(seen.menuDisabled.contains(item), qPrintable(item));
        QVERIFY(OpenCurve()->Ramp() == std::nullopt);
        QVERIFY(Series(kPlateauSeriesName) == nullptr);
        QVERIFY(Summary().contains("还没有加速曲线"));
    }

    // Plateau 1 runs at 3632 microsteps per second for 0.01539 s, which makes 55 steps, or 0x37.
    // Its ticks are rounded to nearest: 1e6 / 3632 = 275.3 gives 275, prescaler 4 gives 68.8 and
    // so 69, prescaler 3 gives 91.8 and so 92.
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
        // Without this check the comparison below would also pass if both sides ignored the timer.
        QVERIFY(expected.contains(timerMark));
        QCOMPARE(saved.readAll(), expected);

        // The main window's menus know no timer.
        const SeenUi table = FromMenu(
            "grd1", {item == kSaveTicks ? QString() : item, folder.filePath("table-" + file)});
        // For the ticks row the second menu was opened with no item chosen, since the main window
        // must not offer that item at all.
        QVERIFY(!table.menuItems.contains(kSaveTicks));
        if (item != kSaveTicks) {
            QFile plain(folder.filePath("table-" + file));
            QVERIFY(plain.open(QIODevice::ReadOnly));
            // Compared with a command line without timer options, although the timer is still set
            // in the open curve window: its settings must not leak into the main window's exports.
            QCOMPARE(plain.readAll(), CommandLineOutput({}, format));
        }
    }

    // The register's value and a prescaler chosen to fit a width, as the command line takes them.
    void timerAsProgrammedEqualsTheCommandLine() {
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        Child<QLineEdit>(curve, "edtClock")->setText("720e6");
        Child<QSpinBox>(curve, "edtPrescaler")->setValue(0); // automatic
        // An automatic prescaler is the one that makes the values fit a register, so the note
        // stays until a width is chosen below.
        QVERIFY(Child(curve, "lblClockNote")->isVisible());  // it needs a width
        // Entry 1 of this list has to mean --reload=top and entry 1 of the next --check-width=16,
        // or the bytes compared below would differ.
        Child<QComboBox>(curve, "edtReload")->setCurrentIndex(1);
        Child<QComboBox>(curve, "edtWidth")->setCurrentIndex(1);
        QVERIFY(!Child(curve, "lblClockNote")->isVisible());
        QTemporaryDir folder;
        const QString path = folder.filePath("speed_ticks.h");
        QVERIFY(FromMenu("CurveWindow", {kSaveTicks, path}).boxes.empty());
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray expected = CommandLineOutput(
            {}, "c-ticks",
            {"--timer-clock=720e6", "--prescaler=auto", "--check-width=16", "--reload=top"});
        // Prescaler 3 would need 240e6 / 3632, about 66079 ticks, too many for 16 bits. Prescaler
        // 4 needs 180e6 / 3632, about 49559, and the register takes one less: 49558.
        QVERIFY(expected.contains("{49558, 0x37},"));
        QCOMPARE(saved.readAll(), expected);
        const QStringList lines = Summary().split('\n');
        // Looked up as a whole line, so extra text on it would fail as well.
        QVERIFY2(lines.contains("定时器时钟 = 720000000 Hz，自动选择的预分频 4"),
                 qPrintable(Summary()));
        QVERIFY(lines.contains("首台阶重装值 = 49558"));
    }

    // As the command line, which writes nothing and exits 1: no file, no clipboard text, a box.
    void aPrescalerThatNoneFitsWritesNothing() {
        // Even divided by 65536, a clock of 1e15 Hz leaves about 1.5e10 Hz, or some 4.2 million
        // ticks for plateau 1, far beyond 16 bits.
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        Child<QLineEdit>(curve, "edtClock")->setText("1e15");
        Child<QSpinBox>(curve, "edtPrescaler")->setValue(0); // automatic
        Child<QComboBox>(curve, "edtWidth")->setCurrentIndex(1);
        QTemporaryDir folder;
        // Just the start of the message is compared; the number and what follows it are left open.
        const QString refusal = "没有合适的预分频：预分频取到 65536 时，台阶 1 的定时器数值";
        // JSON is refused too, because with a timer it carries the same tick values.
        for (const QString& item : {kSaveTicks, kSaveJson}) {
            const SeenUi saved = FromMenu("CurveWindow", {item, folder.filePath("table")});
            QCOMPARE(saved.boxes.size(), 1u);
            QCOMPARE(saved.boxes[0].title, QString("保存失败"));
            QVERIFY2(saved.boxes[0].text.startsWith(refusal), qPrintable(saved.boxes[0].text));
        }
        // Neither attempt may leave anything behind, not even an empty file.
        QVERIFY(QDir(folder.path()).isEmpty());
        // A known text shows that the refused copy leaves the clipboard as it was, instead of
        // clearing it.
        QGuiApplication::clipboard()->setText("kept");
        const SeenUi copied = FromMenu("CurveWindow", {"复制计数值速度表(C 格式)", {}});
        QCOMPARE(copied.boxes.size(), 1u);
        QVERIFY2(copied.boxes[0].text.startsWith(refusal), qPrintable(copied.boxes[0].text));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
    }

    void timerCopyEqualsTheCommandLine() {
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        Child<QLineEdit>(curve, "edtClock")->setText("1e6");
        // Cleared first, so that text left by an earlier copy cannot pass for this one.
        QGuiApplication::clipboard()->clear();
        FromMenu("CurveWindow", {"复制计数值速度表(C 格式)", {}});
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(),
                 CommandLineOutput({}, "c-ticks", {"--timer-clock=1e6"}));
    }

    // The rows vary the widget the menu belongs to, the format and the file's extension. The time
    // constant of 1e16 makes the calculation fail after its first plateau; the JSON of such a
    // partial ramp still has to be saved without a box.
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
        // Skips just this data row; the other formats are still tested.
        if (formats::FindOutputFormat(format.toStdString()) == nullptr)
            QSKIP("this build has no such output format yet");
        Entries e;
        e.timeConstant = timeConstant;
        // The result is not checked here, unlike in the other tests, because one row is meant to
        // end in a fault.
        Calculate(e);
        if (source == "CurveWindow")
            OpenCurve();
        QTemporaryDir folder;
        const QString path = folder.filePath(file);
        const SeenUi seen = FromMenu(source, {item, path});
        QVERIFY(seen.boxes.empty());
        // One save dialog and no more: no second question before the file is written.
        QCOMPARE(seen.dialogTitles.size(), 1);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray expected = CommandLineOutput(e, format);
        // Guards against two empty outputs that would compare equal.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(saved.readAll(), expected);
        // The folder holds the file under the very name chosen, so no extension was added and no
        // temporary file stayed behind.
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
        // An empty clipboard at the start makes a copy that does nothing fail the comparison.
        QGuiApplication::clipboard()->clear();
        FromMenu("redt1", {item, {}});
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), CommandLineOutput({}, format));
    }

    void plotSavesAsPngAndSvg() {
        QVERIFY(Calculate({}).empty());
        QTemporaryDir folder;
        FromMenu("grd1", {kSavePng, folder.filePath("ramp.png")});
        const QImage picture(folder.filePath("ramp.png"));
        // An image that could not be read has size 0 × 0, so this also shows that the PNG was
        // written and decodes.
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
        // Three steps: the document is an SVG, it holds the staircase's colour, and Qt's own
        // renderer can parse it.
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
    // Renders the saved SVG twice with an outside program, once as saved and once with the legend
    // labels taken out. Pixels that differ in darkness are the labels' ink, which must exist and
    // lie where Qt puts the legend. A last pass looks for blank space before two of the markers.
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
        // The family has to be named both as an attribute and in the style, because a renderer
        // that ignores style sheets sees just the attribute.
        QVERIFY(document.contains("font-family=\"" + family + "\""));
        QVERIFY(document.contains("font-family: '" + family + "', sans-serif;"));
        QVERIFY(!document.contains("MS Sans Serif"));

        // The same picture without the Chinese legend labels: what differs is their ink.
        QByteArray unlabelled = document;
        // The text after the bracket goes and the element stays, so nothing else in the picture
        // changes.
        for (const char* label : {">台阶", ">目标速度 "})
            unlabelled.replace(label, ">");
        // If the labels were not found, both renderings would be the same and the ink count below
        // would be 0 for the wrong reason.
        QVERIFY(unlabelled != document);
        QFile bare(folder.filePath("bare.svg"));
        QVERIFY(bare.open(QIODevice::WriteOnly));
        bare.write(unlabelled);
        // Closed before the renderer starts, so that the other process reads the complete file.
        bare.close();

        // Takes the program's name off the list, leaving its arguments, and looks for it in
        // /usr/bin alone.
        const QString program = QStandardPaths::findExecutable(renderer.takeFirst(), {"/usr/bin"});
        QVERIFY2(!program.isEmpty(), "tools/install-deps installs the renderers");
        const auto render = [&](const QString& svg) {
            const QString png = folder.filePath(QFileInfo(svg).baseName() + ".png");
            QProcess run;
            const bool outputFirst = renderer.last() == "-o";
            // rsvg-convert wants the output right after -o and then the input; ImageMagick wants
            // the input, here with its MSVG: prefix, and then the output.
            run.start(program, renderer + (outputFirst ? QStringList{png, svg}
                                                       : QStringList{input.arg(svg), png}));
            // Waits without a time limit. After a failure there is normally no PNG to load, so the
            // null image fails the size checks below.
            if (!run.waitForFinished(-1) || run.exitCode() != 0)
                qWarning() << run.readAllStandardError();
            return QImage(png).convertToFormat(QImage::Format_RGB32);
        };
        const QImage drawn = render(saved.fileName());
        const QImage withoutLabels = render(bare.fileName());
        QCOMPARE(drawn.size(), QSize(960, 540));
        QCOMPARE(withoutLabels.size(), QSize(960, 540));

        // Where Qt lays out the legend.
        QChartView view(
            CreateRampChart(form->LastRamp(), {}, application::TLanguage::Chinese).release());
        // The view owns the released chart. It gets the size of the export, so that the legend's
        // coordinates are also pixels of the rendered pictures.
        view.resize(960, 540);
        QImage laidOut(960, 540, QImage::Format_RGB32);
        view.QWidget::render(&laidOut); // lays the chart out, as saving it does
        const QRect legend = view.chart()->legend()->geometry().toAlignedRect();
        // The legend lies in the lower part of the 540-pixel picture; an unfinished layout would
        // give a rectangle elsewhere.
        QVERIFY(legend.top() > 400);
        const auto dark = [](QRgb pixel) { return qGray(pixel) < 160; };
        int labelInk = 0;
        // A pixel that is dark in one rendering and light in the other belongs to a label. One
        // such pixel outside the legend fails the test and is named by its coordinates.
        for (int y = 0; y < 540; ++y)
            for (int x = 0; x < 960; ++x)
                if (dark(drawn.pixel(x, y)) != dark(withoutLabels.pixel(x, y))) {
                    QVERIFY2(legend.contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
                    ++labelInk;
                }
        // A minimum count, so that a few stray pixels do not pass for drawn labels.
        QVERIFY2(labelInk > 60, qPrintable(QString::number(labelInk)));

        // Before the curve's and the target's markers (their border aside), a few columns of
        // the legend stay blank.
        for (const QColor marker : {QColor(0x1f, 0x77, 0xb4), QColor(0xd6, 0x27, 0x28)}) {
            // Starts beyond the right edge: if the marker's colour is not found, left stays 960
            // and the check after the search fails.
            int left = 960;
            for (int y = legend.top(); y <= legend.bottom(); ++y)
                for (int x = legend.left(); x <= legend.right(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    // The channel differences are added up and may reach 29, which allows for
                    // small changes of colour between renderers.
                    if (std::abs(c.red() - marker.red()) + std::abs(c.green() - marker.green()) +
                            std::abs(c.blue() - marker.blue()) <
                        30)
                        left = std::min(left, x);
                }
            QVERIFY(left < legend.right());
            // Checks the eight columns from left - 12 to left - 5; the four next to the marker are
            // left out for its border. With a marker at x = 300, columns 288 to 295 must hold no
            // dark pixel over the legend's height.
            for (int y = legend.top(); y <= legend.bottom(); ++y)
                for (int x = left - 12; x < left - 4; ++x)
                    QVERIFY2(
                        !dark(drawn.pixel(x, y)),
                        qPrintable(
                            QString("ink at %1,%2 before a marker at %3").arg(x).arg(y).arg(left)));
        }
    }

    // The second calculation makes the first an earlier ramp, labelled by its differing value, T =
    // 0.1 s. Plots show both ramps, while the JSON has to describe the latest alone.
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
        // The colour is read from the plotted series and not written here, so a changed palette
        // does not break the test.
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
                // The differences may add up to 11, as the colour in the PNG may be slightly off
                // the pen's.
                staircase = std::abs(c.red() - wanted.red()) +
                                std::abs(c.green() - wanted.green()) +
                                std::abs(c.blue() - wanted.blue()) <
                            12;
            }
        QVERIFY(staircase);
        // The documents stay one ramp.
        QCOMPARE(saved("grd1", kSaveJson, "ramp.json"), CommandLineOutput(quick, "json"));

        // Cleared in the curve window, checked from the main window: both have to draw on the same
        // list of earlier ramps.
        FromMenu("CurveWindow", {kClearEarlier, {}});
        QVERIFY(!saved("grd1", kSaveSvg, "cleared.svg").contains(">T = 0.1 s"));
    }

    // The paths cannot be created: in two rows a regular file stands where a folder is needed, in
    // the third the folder does not exist. Both a text format and the picture are tried, since
    // each must report the failure alike.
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
        // Serves as the obstacle in the path and as the witness that a failed save leaves existing
        // content alone.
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
        // The text must go on after the fixed head, so the box gives a reason and not just the
        // path.
        QVERIFY(seen.boxes[0].text.size() > head.size()); // the system's reason
        // Hidden entries are listed too, so a temporary file with a leading dot would be noticed.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
            QStringList{"file"});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("kept"));
    }
};

// Registers the plot module as a statically linked plugin, so these tests find it without loading
// a library at run time.
Q_IMPORT_PLUGIN(TCurvePlotModule)
QTEST_MAIN(CurveWindowExportsTest)
#include "CurveWindowExportsTest.moc"
