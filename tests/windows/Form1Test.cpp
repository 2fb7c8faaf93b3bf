/*
 * Drives the main window as a user would and checks what it shows: its layout, the table and panel
 * a calculation fills, the boxes that report faults, and the clipboard, undo, keyboard and screen
 * reader behaviour. Each test gets its own window from init(), fills the entries and presses the
 * Calculate button while a helper closes and records the boxes that open. Most tests then compare
 * the table's cells and the panel's text with the worked example, or with what an earlier ramp
 * left there. The window must be active before keys are sent or the focus is checked, so tests
 * wait for that again after a box.
 */
#include "BoxWatcher.h"
#include "WindowSetUp.h"
#include "app/Appearance.h"
#include "common/ErrorBoxes.h"
#include "common/Language.h"
#include "main/StringGridModel.h"
#include "main/Unit1.h"
#include "ramp/SpeedTableLine.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {

// The panel's lines for the worked example. The speed is rounded to tens and the step count
// written in hexadecimal: 3632 and 55 of the first plateau become 3630 and 0x37, and 19088 becomes
// 19090.
const QStringList kWorkedLines = {
    "{M(3630), 0x37},",   "{M(6740), 0x67},",   "{M(9420), 0x90},",   "{M(11700), 0xB4},",
    "{M(13660), 0xD2},",  "{M(15340), 0xEC},",  "{M(16790), 0x102},", "{M(18020), 0x115},",
    "{M(19090), 0x125},", "{M(20000), 0x133},",
};
// The table shows the speeds unrounded, so they differ from the panel's. These and the step counts
// below are indexed from 0, so plateau i is at i - 1.
const int kWorkedSpeeds[] = {3632, 6744, 9416, 11704, 13664, 15344, 16792, 18024, 19088, 20000};
const int kWorkedSteps[] = {55, 103, 144, 180, 210, 236, 258, 277, 293, 307};

} // namespace

// Tests share only `form`, which init() builds and cleanup() destroys, so no ramp, selection or
// window size passes from one test to the next.
class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Ends the run when the control is missing or of another type, so callers need no null check.
    template <typename T = QWidget> T* Child(const char* name) {
        auto* child = form->findChild<T*>(name);
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    QString PanelText() { return Child<QPlainTextEdit>("redt1")->toPlainText(); }
    const TStringGridModel& Grid() { return form->GridModel(); }

    void Fill(const Entries& e) { FillEntries(*form, e); }
    // Fills all entries from `e`, presses Calculate and returns the boxes seen, in order. Default
    // Entries are the worked example, so Calculate({}) is the way to get a good ramp and an empty
    // result.
    std::vector<SeenBox> Calculate(const Entries& e) {
        Fill(e);
        return RunClosingBoxes([this] { Child<QPushButton>("btn1")->click(); });
    }
    void DoubleClick(QWidget* target, QPoint at) {
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Boxes for faults carry the program's own title, which here comes from the test program's
    // path and is not "Tarvik".
    QString ErrorCaption() { return ApplicationTitle(QCoreApplication::applicationFilePath()); }

private slots:
    void initTestCase() {
        SetUpAppearance(*qApp);
        TLanguageChoice::Instance(); // Qt's own texts in Chinese too
    }

    void init() {
        form = std::make_unique<TForm1>();
        // Shown through the window's own method, so its position on the screen can be tested as
        // well as its content.
        form->ShowCentred();
        QVERIFY(WaitUntilActive(*form));
    }
    void cleanup() { form.reset(); }

    void startsCompactWithTheInitialTexts() {
        QCOMPARE(form->windowTitle(), QString("Tarvik"));
        QCOMPARE(form->size(), QSize(391, 670));
        QCOMPARE(Child<QLineEdit>("edt7")->text(), QString("8"));
        QCOMPARE(Child<QLineEdit>("edt8")->text(), QString("QZM7315_MOTOR_SPEED"));
        // Only the micro-step count and the macro start with a text. The other six entries are
        // blank until the user fills them.
        for (const char* name : {"edt1", "edt2", "edt3", "edt4", "edt5", "edt6"})
            QVERIFY2(Child<QLineEdit>(name)->text().isEmpty(), name);
        QCOMPARE(Child<QPushButton>("btn1")->text(), QString("计算"));
        QCOMPARE(Child<QPushButton>("btn2")->text(), QString("帮助"));
        QCOMPARE(QApplication::focusWidget(), Child("edt1"));
        QVERIFY(PanelText().isEmpty());

        // The heading and one blank row: the table never starts without a row below its heading.
        QCOMPARE(Grid().RowCountWithHeading(), 2);
        const QStringList headings = {"台阶号", "台阶速度(Hz)", "台阶步数"};
        auto* grid = Child<QTableView>("grd1");
        for (int column = 0; column < 3; ++column) {
            QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(),
                     headings[column]);
            // The list stands in parentheses because the commas in its braces would otherwise
            // split the macro's arguments.
            QCOMPARE(grid->columnWidth(column), (QList<int>{51, 131, 131}[column]));
            QVERIFY(Grid().Cell(column, 1).isEmpty());
        }
        QVERIFY(!grid->verticalHeader()->isVisible());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!grid->horizontalHeader()->sectionsMovable());
        QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    }

    void controlsHaveTheirPlacesAndCaptions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        // The caption is null for controls that have no label text and for labels whose text isn't
        // checked here. Positions are relative to the form, and some lie beyond its compact width
        // of 391.
        const struct {
            const char* name;
            QRect geometry;
            const char* caption;
        } rows[] = {
            {"lbl1", {16, 24, 233, 13}, "步进电机的静止转矩(HOLDING TORQUE)"},
            {"lbl2", {328, 32, 25, 13}, "mNm"},
            {"lbl7", {16, 56, 233, 13}, "步进电机的阻尼转矩(DETENT TORQUE)"},
            {"lbl8", {328, 64, 25, 13}, "mNm"},
            {"lbl9", {168, 88, 73, 13}, "固有步距角"},
            {"lbl10", {320, 96, 25, 13}, "度"},
            {"lbl5", {104, 120, 145, 13}, "步进电机匀速运行频率"},
            {"lbl6", {320, 128, 25, 13}, "Hz"},
            {"lbl3", {80, 152, 161, 13}, "时间常数(决定加减速快慢)"},
            {"lbl4", {200, 184, 41, 13}, "台阶数"},
            {"lbl11", {144, 216, 97, 13}, "步进电机细分数"},
            {"lbl12", {400, 248, 89, 13}, "速度表宏名称"},
            {"lbl13", {602, 24, 113, 13}, nullptr},
            {"lbl22", {160, 648, 85, 15}, nullptr},
            {"edt1", {248, 24, 65, 21}, nullptr},
            {"edt5", {248, 56, 65, 21}, nullptr},
            {"edt6", {248, 88, 65, 21}, nullptr},
            {"edt4", {248, 120, 65, 21}, nullptr},
            {"edt2", {248, 152, 65, 21}, nullptr},
            {"edt3", {248, 184, 65, 21}, nullptr},
            {"edt7", {248, 216, 65, 21}, nullptr},
            {"grd1", {24, 280, 345, 321}, nullptr},
            {"btn1", {152, 248, 105, 25}, nullptr},
            {"redt1", {392, 280, 337, 321}, nullptr},
            {"edt8", {488, 248, 241, 21}, nullptr},
            {"btn2", {272, 640, 91, 25}, nullptr},
        };
        // A null caption becomes a null QString and not an empty one, which is how the test tells
        // "don't compare" from "must be empty".
        for (const auto& row : rows)
            QTest::newRow(row.name) << row.name << row.geometry
                                    << (row.caption ? QString::fromUtf8(row.caption) : QString());
    }
    void controlsHaveTheirPlacesAndCaptions() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        // Looked up directly and not through Child(), so a missing control fails its own row and
        // the others still run.
        QWidget* control = form->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), geometry);
        if (!caption.isNull())
            QCOMPARE(qobject_cast<QLabel*>(control)->text(), caption);
    }

    // Checks that the labels of the two blocks agree pair by pair, lbl13 with lbl18 up to lbl17
    // with lbl22, so a change to one block has to be made in the other.
    void creditBlocksRepeatTheSameTexts() {
        const char* top[] = {"lbl13", "lbl14", "lbl15", "lbl16", "lbl17"};
        const char* bottom[] = {"lbl18", "lbl19", "lbl20", "lbl21", "lbl22"};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!Child<QLabel>(top[i])->text().isEmpty());
            QCOMPARE(Child<QLabel>(top[i])->text(), Child<QLabel>(bottom[i])->text());
            QCOMPARE(Child<QLabel>(top[i])->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
    }

    void tabVisitsTheControlsInOrder() {
        const char* order[] = {"edt1", "edt5", "edt6", "edt4",  "edt2", "edt3",
                               "edt7", "grd1", "btn1", "redt1", "edt8", "btn2"};
        // Starts at 1 because a new window already has the focus on edt1. One more Tab after the
        // loop must lead from the last control back to it.
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(order[i]));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("edt1"));
    }

    void entriesSelectAllWhenTabbedInto() {
        Child<QLineEdit>("edt5")->setText("12.5");
        // Tab moves from edt1 to edt5, the next in the tab order. The selected text is then
        // replaced by the first key typed.
        QTest::keyClick(Child("edt1"), Qt::Key_Tab);
        QCOMPARE(Child<QLineEdit>("edt5")->selectedText(), QString("12.5"));
    }

    void entriesTakeTextsOfAnyLength() {
        Entries longText;
        // A QLineEdit takes 32767 characters by default, so 100000 digits show that the limit was
        // raised. They are far beyond any integer, and the box has to quote them all.
        const QByteArray digits(100000, '9');
        longText.plateaus = digits.constData();
        const auto boxes = Calculate(longText);
        QCOMPARE(Child<QLineEdit>("edt3")->text().size(), 100000);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, "'" + QString(digits) + "' is not a valid integer value.");
    }

    void workedExampleFillsTableAndPanel() {
        QVERIFY(Calculate({}).empty());
        QCOMPARE(Grid().RowCountWithHeading(), 11);
        // Cell() takes the column first, and row 0 is the heading, so plateau i stands in row i.
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(Grid().Cell(0, i), QString::number(i));
            QCOMPARE(Grid().Cell(1, i), QString::number(kWorkedSpeeds[i - 1]));
            QCOMPARE(Grid().Cell(2, i), QString::number(kWorkedSteps[i - 1]));
        }
        // Each line ends with a line break, the last one too, so the expected text needs one after
        // the join.
        QCOMPARE(PanelText(), kWorkedLines.join('\n') + '\n');
    }

    void enterPressesOnlyAFocusedButton() {
        Fill({});
        // Enter in an entry must not press Calculate, nor Escape close the window, as both would
        // in a dialog with a default button.
        QTest::keyClick(Child("edt1"), Qt::Key_Return);
        QVERIFY(PanelText().isEmpty());
        QTest::keyClick(Child("edt1"), Qt::Key_Escape);
        QVERIFY(form->isVisible());
        Child("btn1")->setFocus();
        QTest::keyClick(Child("btn1"), Qt::Key_Return);
        QCOMPARE(Grid().RowCountWithHeading(), 11);
    }

    void blankEntryShowsTheIncompleteBoxAndChangesNothing() {
        QVERIFY(Calculate({}).empty());
        const QString panel = PanelText();
        // Two things are wrong at once: a plateau count of blanks and a step angle that is no
        // number. Only the box for the blank entry may show, so blanks are looked for before any
        // text is read as a number.
        Entries blank;
        blank.plateaus = " ";
        blank.stepAngle = "bad";
        const auto boxes = Calculate(blank);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QString("错误"));
        QCOMPARE(boxes[0].text, QString("请填写完整的计算参数！"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QVERIFY(boxes[0].applicationModal);
        QCOMPARE(boxes[0].buttons, 1);
        // The worked example calculated first is still in table and panel, since the check for
        // blanks comes before either is touched.
        QCOMPARE(Grid().RowCountWithHeading(), 11);
        QCOMPARE(PanelText(), panel);
        // Beside its own text, the box names the blank entry, which then has the focus.
        QCOMPARE(boxes[0].detail, QString("未填写：台阶数。"));
        QCOMPARE(form->focusWidget(), Child("edt3"));
    }

    void faultBeforeTheTableLeavesTheWindowUntouched_data() {
        // Each row lists pairs of entry and text that are laid over the worked example, so it
        // holds just one cause, or two where their order matters.
        QTest::addColumn<QStringList>("entries"); // entry name, text, entry name, text...
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail"); // what mends it
        QTest::newRow("step angle 0")
            << QStringList{"edt6", "0"} << "Floating point division by zero."
            << "固有步距角为 0 时没有极限频率：请填写电机的步距角，例如 1.8。";
        // With 50 and 2 as the torques and 1.8 degrees taken as 0.0314159 rad, the limit is 50 · 2
        // / 0.0314159 = 3183.1 Hz. The worked 2500 lies below it, 4000 above.
        QTest::newRow("frequency 4000")
            << QStringList{"edt4", "4000"} << "Invalid floating point operation."
            << "运行频率必须低于极限频率 X = 3183.1 Hz（X = D·H/θ）";
        QTest::newRow("no plateaus")
            << QStringList{"edt3", "0"} << "Floating point division by zero."
            << "台阶数为 0 时无法划分台阶：请填写 1 或更大的台阶数。";
        // The largest double is about 1.8e308, so this text is a well-formed number whose value
        // overflows. No hint is expected beside the message.
        QTest::newRow("time constant 1e400")
            << QStringList{"edt2", "1e400"} << "Floating point overflow."
            << "";
        // The entry's text must appear in the message as typed. Used as part of a format string,
        // it would be taken for directives.
        QTest::newRow("format directives")
            << QStringList{"edt6", "%s%n"} << "'%s%n' is not a valid floating point value."
            << "";
        // Both texts are faulty and the box names 'a', so the holding torque is read before the
        // detent torque.
        QTest::newRow("holding before detent")
            << QStringList{"edt1", "a", "edt5", "b"} << "'a' is not a valid floating point value."
            << "";
        // The first count above the limit of 1000000. The largest one allowed has a test of its
        // own further down.
        QTest::newRow("plateaus above the table")
            << QStringList{"edt3", "1000001"} << "台阶数不能大于 1000000."
            << "";
        // The largest 32-bit integer still reads as a number, so it must be refused by the limit
        // and not overflow when the heading row is added.
        QTest::newRow("largest plateau count")
            << QStringList{"edt3", "2147483647"} << "台阶数不能大于 1000000."
            << "";
    }
    void faultBeforeTheTableLeavesTheWindowUntouched() {
        QFETCH(QStringList, entries);
        QFETCH(QString, message);
        // A good ramp goes in first, since only a window that holds something can show that the
        // fault left it alone.
        QVERIFY(Calculate({}).empty());
        const QString panel = PanelText();
        Fill({});
        // Takes the list two at a time. The condition i + 1 < size keeps an empty or odd list from
        // being read past its end.
        for (qsizetype i = 0; i + 1 < entries.size(); i += 2)
            Child<QLineEdit>(qPrintable(entries[i]))->setText(entries[i + 1]);
        const auto boxes = RunClosingBoxes([this] { Child<QPushButton>("btn1")->click(); });
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, ErrorCaption());
        QCOMPARE(boxes[0].text, message);
        QTEST(boxes[0].detail, "detail");
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QVERIFY(boxes[0].applicationModal);
        QCOMPARE(Grid().RowCountWithHeading(), 11);
        QCOMPARE(PanelText(), panel);
    }

    void faultAfterTheTableKeepsTheRowsWrittenSoFar() {
        Entries twenty;
        // Twenty plateaus first, so that the ten of the next ramp have old rows below them to drop
        // and old values to blank.
        twenty.plateaus = "20";
        QVERIFY(Calculate(twenty).empty());
        const QString oldRow5Speed = Grid().Cell(1, 5);

        Entries late; // steps of plateau 2 exceed 64 bits
        late.timeConstant = "1e16";
        const auto boxes = Calculate(late);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString("Invalid floating point operation."));
        // The table has already shrunk to ten plateaus and the heading when the fault comes at the
        // second one.
        QCOMPARE(Grid().RowCountWithHeading(), 11);
        QCOMPARE(Grid().Cell(1, 1), QString("3632"));
        // The step count keeps its low 32 bits. As a signed number the table shows -2114874499,
        // and the panel writes the same bits as 0x81F1937D, since 4294967296 - 2114874499 =
        // 2180092797.
        QCOMPARE(Grid().Cell(2, 1), QString("-2114874499"));
        QVERIFY(!oldRow5Speed.isEmpty());
        // Row 5 held a speed of the twenty-plateau ramp, as the line above confirms. Left in
        // place, it would pass for part of the new one.
        QVERIFY(Grid().Cell(1, 5).isEmpty());
        QCOMPARE(PanelText(), QString("{M(3630), 0x81F1937D},\n"));
    }

    // The table shows one ramp: the rows a calculation does not write are blank, whatever an
    // earlier ramp left there, and the view is told of every row that changed.
    void tableShowsOneRamp_data() {
        QTest::addColumn<QStringList>("before");  // entry name, text, ... for each earlier ramp
        QTest::addColumn<QStringList>("entries"); // of the last Calculate
        QTest::addColumn<int>("rows");            // with the heading
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("box");
        // The micro-step count "8.0" is no integer and stops the ramp before its first row is
        // written. Ten blank rows and the heading make 11, though the earlier ramp had only three
        // plateaus.
        QTest::newRow("fault at plateau 1 after a shorter ramp")
            << QStringList{"edt1", "60", "edt3", "3"} << QStringList{"edt7", "8.0"} << 11 << 0
            << "'8.0' is not a valid integer value.";
        // The item "|" separates two earlier ramps. After 10 plateaus and then -3, the table grows
        // to 4, and none of the ten old rows may come back into view.
        QTest::newRow("grown again after a negative count")
            << QStringList{"edt3", "10", "|", "edt3", "-3"}
            << QStringList{"edt3", "4", "edt7", "8.0"} << 5 << 0
            << "'8.0' is not a valid integer value.";
        // The table goes from 20 rows to 10. Plateau 1 is written, plateau 2 faults, so rows 2 to
        // 10 must be blank.
        QTest::newRow("fault at plateau 2 after a longer ramp")
            << QStringList{"edt3", "20"} << QStringList{"edt2", "1e16"} << 11 << 1
            << "Invalid floating point operation.";
        QTest::newRow("complete ramp after a longer one")
            << QStringList{"edt3", "20"} << QStringList{"edt3", "5"} << 6 << 5 << QString();
    }
    void tableShowsOneRamp() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, entries);
        QFETCH(int, rows);
        QFETCH(int, written);
        QFETCH(QString, box);
        // Begins from the worked example each time, so texts set for one ramp don't leak into the
        // next.
        const auto calculate = [this](const QStringList& texts) {
            Fill({});
            for (qsizetype i = 0; i + 1 < texts.size(); i += 2)
                Child<QLineEdit>(qPrintable(texts[i]))->setText(texts[i + 1]);
            return RunClosingBoxes([this] { Child<QPushButton>("btn1")->click(); });
        };
        // Joining and splitting again turns the flat list into ramps: "edt3 10 | edt3 -3" gives
        // "edt3 10" and "edt3 -3". This works only while no text in the list contains a blank.
        for (const QString& earlier : before.join(' ').split(" | "))
            calculate(earlier.split(' '));
        const int shownBefore = Grid().RowCountWithHeading() - 1;

        // Set up after the earlier ramps, so that it counts the signals of the last calculation
        // alone.
        QSignalSpy changed(&Grid(), &QAbstractItemModel::dataChanged);
        const auto boxes = calculate(entries);
        QCOMPARE(boxes.size(), box.isEmpty() ? 0u : 1u);
        if (!box.isEmpty())
            QCOMPARE(boxes[0].text, box);
        QCOMPARE(Grid().RowCountWithHeading(), rows);
        // One comparison covers both halves: rows up to `written` must be filled in every column
        // and the rows after them blank in every column.
        for (int row = 1; row < rows; ++row)
            for (int column = 0; column < 3; ++column)
                QCOMPARE(Grid().Cell(column, row).isEmpty(), row > written);
        // The rows the last ramp showed are repainted.
        const int stillShown = std::min(shownBefore, rows - 1);
        // Rows shown before and after must be announced in one signal. With 20 before and 10 now,
        // stillShown is 10, and as model rows count from 0 the signal has to reach row 9.
        if (stillShown > 0) {
            QCOMPARE(changed.size(), 1);
            QVERIFY(changed[0][1].value<QModelIndex>().row() >= stillShown - 1);
        }
        // What the view shows and copies holds nothing of an earlier ramp.
        form->activateWindow(); // again, once the box is gone
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* grid = Child<QTableView>("grd1");
        grid->setFocus();
        QTest::keySequence(grid, QKeySequence::SelectAll);
        // Cleared first, so the text compared below can't be one that an earlier copy left.
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(grid, QKeySequence::Copy);
        // Only the rows that hold a plateau: no blank lines for the rows past a fault.
        QString expected;
        // With nothing written the expected text stays empty, although the table still shows blank
        // rows and all of them are selected.
        for (int row = 1; row <= written; ++row)
            expected += QString("%1\t%2\t%3\n")
                            .arg(Grid().Cell(0, row), Grid().Cell(1, row), Grid().Cell(2, row));
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    // A selection made on one ramp is gone once the next one is in the table, and a copy of the
    // whole table holds the plateaus it shows and nothing else.
    void calculateClearsTheSelection_data() {
        QTest::addColumn<QString>("plateaus");
        QTest::addColumn<QString>("timeConstant");
        QTest::addColumn<QString>("macro");
        QTest::addColumn<int>("written"); // -1: as far as the panel took the lines, and one more
        QTest::newRow("more plateaus") << "15"
                                       << "0.1"
                                       << "M" << 15;
        QTest::newRow("fewer plateaus") << "4"
                                        << "0.1"
                                        << "M" << 4;
        QTest::newRow("fault at plateau 2") << "10"
                                            << "1e16"
                                            << "M" << 1;
        // With 2000 plateaus the panel fills up before the ramp ends. Where that happens is worked
        // out from the panel and not fixed here, hence the -1.
        QTest::newRow("stopped by the panel") << "2000"
                                              << "0.1"
                                              << "QZM7315_MOTOR_SPEED" << -1;
    }
    void calculateClearsTheSelection() {
        QFETCH(QString, plateaus);
        QFETCH(QString, timeConstant);
        QFETCH(QString, macro);
        QFETCH(int, written);
        QVERIFY(Calculate({}).empty());
        auto* grid = Child<QTableView>("grd1");
        grid->setFocus();
        QTest::keySequence(grid, QKeySequence::SelectAll);
        // Ten plateaus in three columns. The check makes sure there was a selection to lose before
        // the next ramp is calculated.
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 30);

        const QByteArray texts[] = {plateaus.toUtf8(), timeConstant.toUtf8(), macro.toUtf8()};
        Entries next;
        next.plateaus = texts[0].constData();
        next.timeConstant = texts[1].constData();
        next.macro = texts[2].constData();
        Calculate(next);
        // The row of a plateau is written before its line is put into the panel, so the table is
        // one plateau ahead when a line is refused.
        if (written < 0)
            written = static_cast<int>(PanelText().count('\n')) + 1;
        QVERIFY(grid->selectionModel()->selection().isEmpty());
        form->activateWindow(); // again, once a box is gone
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        grid->setFocus();
        // A known text goes in first: copying without a selection has to replace it with an empty
        // text and not leave it standing.
        QGuiApplication::clipboard()->setText("before");
        QTest::keySequence(grid, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        QTest::keySequence(grid, QKeySequence::SelectAll);
        QTest::keySequence(grid, QKeySequence::Copy);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        // Each row ends with a line break, so splitting gives one empty piece more than there are
        // rows: 4 plateaus give 5 pieces.
        QCOMPARE(lines.size(), written + 1); // the last line ends the text
        QVERIFY(lines.last().isEmpty());
        for (int row = 1; row <= written; ++row)
            QCOMPARE(lines[row - 1],
                     QString("%1\t%2\t%3")
                         .arg(Grid().Cell(0, row), Grid().Cell(1, row), Grid().Cell(2, row)));
    }

    void scrollBarFromTwelvePlateaus() {
        auto* grid = Child<QTableView>("grd1");
        // The view holds eleven rows without scrolling and the twelfth brings the bar. Neither may
        // make the columns too wide for the view.
        for (const auto& [plateaus, visible] : {std::pair{"11", false}, std::pair{"12", true}}) {
            Entries e;
            e.plateaus = plateaus;
            QVERIFY(Calculate(e).empty());
            // The view lays itself out when events run, so the bar may appear a little after the
            // calculation returns. QTRY_COMPARE waits for it.
            QTRY_COMPARE(grid->verticalScrollBar()->isVisible(), visible);
            QVERIFY(!grid->horizontalScrollBar()->isVisible());
        }
    }

    void fullPanelStopsTheCalculation() {
        Entries many;
        // More lines than the panel can hold, while the table takes them all: 5000 rows and the
        // heading, set before the first line is refused.
        many.plateaus = "5000";
        many.macro = "QZM7315_MOTOR_SPEED";
        const auto boxes = Calculate(many);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, ErrorCaption());
        QCOMPARE(boxes[0].text, QString("RichEdit line insertion error."));
        QCOMPARE(Grid().RowCountWithHeading(), 5001);

        const QString panel = PanelText();
        const auto linesInPanel = static_cast<int>(panel.count('\n'));
        // Only a range is checked here. The exact place is proved below from the panel's capacity,
        // which stays right if the line's length changes.
        QVERIFY2(linesInPanel > 1700 && linesInPanel < 1900,
                 qPrintable(QString::number(linesInPanel)));
        // The faulty plateau's row is written, its line is not.
        const int faulty = linesInPanel + 1;
        // The first row without a line is the one that was refused, and the row after it is blank
        // because the calculation went no further.
        QCOMPARE(Grid().Cell(0, faulty), QString::number(faulty));
        QVERIFY(Grid().Cell(0, faulty + 1).isEmpty());
        // Rebuilds the refused line from the values in the table, with the program's own
        // formatter, to learn its length.
        const std::string refused =
            ramp::FormatSpeedTableLine(many.macro.toStdString(), Grid().Cell(1, faulty).toInt(),
                                       Grid().Cell(2, faulty).toInt());
        QVERIFY(panel.size() <= TForm1::kPanelCapacity);
        // Together with the check above this pins the stopping point: what is in the panel fits,
        // and the next line with its line break, the 1 added here, would not.
        QVERIFY(panel.size() + static_cast<qsizetype>(refused.size()) + 1 > TForm1::kPanelCapacity);
    }

    void largestPlateauCountIsShownAndStoppedByThePanel() {
        Entries most;
        most.plateaus = "1000000";
        const auto boxes = Calculate(most);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString("RichEdit line insertion error."));
        // The table has its full height from the start, even though the panel stops the ramp long
        // before the last plateau.
        QCOMPARE(Grid().RowCountWithHeading(), 1000001);
        auto* grid = Child<QTableView>("grd1");
        grid->scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
        // Checks that the view really reaches the end: just inside its lower edge lies the last
        // row, number 999999 when counted from 0.
        QCOMPARE(grid->rowAt(grid->viewport()->height() - 2), 1000000 - 1);
    }

    void doubleClickOnBareSurfaceWidensAndRecentres() {
        QVERIFY(Calculate({}).empty());
        const QString panel = PanelText();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Half of what the screen leaves over on each side, and 0 on a screen smaller than the
        // window, so the title bar stays in reach. A width of 1920 gives (1920 - 757) / 2 = 581.
        const QPoint centred(std::max((screen.width() - 757) / 2, 0),
                             std::max((screen.height() - 645) / 2, 0));
        // The second pass double-clicks a window that is already wide, which must centre it again
        // without changing its size.
        for (int time = 0; time < 2; ++time) {
            // Moved away from the centre first, or the position compared below would prove
            // nothing.
            form->move(5, 7);
            DoubleClick(form.get(), {380, 10});
            QCOMPARE(form->frameGeometry().size(), QSize(757, 645));
            QCOMPARE(form->frameGeometry().topLeft(), screen.topLeft() + centred);
        }
        QCOMPARE(PanelText(), panel);
        QCOMPARE(Grid().RowCountWithHeading(), 11);
        QCOMPARE(Child<QLineEdit>("edt1")->text(), QString("50"));
    }

    void doubleClickOnAControlOrLabelDoesNotWiden_data() {
        QTest::addColumn<QString>("name");
        // Picks labels from different parts of the window, an entry, a button and the table, since
        // each handles or passes on mouse events in its own way.
        for (const char* name : {"lbl1", "lbl9", "lbl18", "edt1", "btn1", "grd1"})
            QTest::newRow(name) << name;
    }
    void doubleClickOnAControlOrLabelDoesNotWiden() {
        QFETCH(QString, name);
        QWidget* control = form->findChild<QWidget*>(name);
        auto* grid = qobject_cast<QTableView*>(control);
        // Clicks on the table arrive at its viewport, so the event is sent there and not to the
        // surrounding widget.
        DoubleClick(grid ? grid->viewport() : control, {2, 2});
        QCOMPARE(form->size(), QSize(391, 670));
    }

    void everyCaptionShowsWhole_data() {
        QTest::addColumn<QString>("name");
        for (int i = 1; i <= 22; ++i)
            QTest::newRow(qPrintable(QString("lbl%1").arg(i))) << QString("lbl%1").arg(i);
    }
    void everyCaptionShowsWhole() {
        QFETCH(QString, name);
        auto* label = Child<QLabel>(qPrintable(name));
        // Measures the text in the label's own font. A text wider than its label would be cut off,
        // so this fails when a font or caption no longer fits the fixed geometry.
        const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(advance <= label->width(),
                 qPrintable(QString("%1 px in %2 px").arg(advance).arg(label->width())));
    }

    void showsWithItsFrameCentredOnTheScreen() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer = form->frameGeometry();
        // Without a frame drawn by the platform, the comparison below could not tell whether the
        // frame or only its content is centred.
        QVERIFY(outer.size() != form->size()); // the platform draws a frame
        QCOMPARE(outer.topLeft(),
                 screen.topLeft() + QPoint(std::max((screen.width() - outer.width()) / 2, 0),
                                           std::max((screen.height() - outer.height()) / 2, 0)));
    }

    void generatedTextIsNoUndoStep_data() {
        QTest::addColumn<QStringList>("entries");
        // Without changes the worked example runs to its end. The other rows stop it partway,
        // where the panel is left by another path.
        QTest::newRow("complete ramp") << QStringList{};
        QTest::newRow("stopped by a fault") << QStringList{"edt2", "1e16"};
        QTest::newRow("stopped by the full panel") << QStringList{"edt3", "5000"};
    }
    void generatedTextIsNoUndoStep() {
        QFETCH(QStringList, entries);
        auto* panel = Child<QPlainTextEdit>("redt1");
        // Puts a text into the panel that an undo after the calculation could wrongly bring back.
        panel->setPlainText("typed before");
        Fill({});
        for (qsizetype i = 0; i + 1 < entries.size(); i += 2)
            Child<QLineEdit>(qPrintable(entries[i]))->setText(entries[i + 1]);
        RunClosingBoxes([this] { Child<QPushButton>("btn1")->click(); });
        const QString generated = PanelText();
        QVERIFY(generated.startsWith("{M("));
        // Neither the text from before nor any of the lines may be left as a step to undo,
        // whichever way the calculation ended.
        QVERIFY(!panel->document()->isUndoAvailable());

        panel->setFocus();
        panel->moveCursor(QTextCursor::End);
        // Typing afterwards must still be undone as usual: one undo takes the "x" away and goes no
        // further than the generated text.
        QTest::keyClicks(panel, "x");
        QCOMPARE(PanelText(), generated + "x");
        QTest::keySequence(panel, QKeySequence::Undo);
        QCOMPARE(PanelText(), generated);
        QVERIFY(!panel->document()->isUndoAvailable());
    }

    void linesBeforeAStopAreInThePanelWhenTheBoxShows_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("minimumLines");
        QTest::newRow("fault at plateau 2") << QStringList{"edt2", "1e16"} << 1;
        QTest::newRow("full panel") << QStringList{"edt3", "5000"} << 1700;
    }
    void linesBeforeAStopAreInThePanelWhenTheBoxShows() {
        QFETCH(QStringList, entries);
        QFETCH(int, minimumLines);
        // The panel starts at x = 392, just outside the compact width of 391, so it has to be
        // brought into view before it can be seen painted.
        DoubleClick(form.get(), {380, 10}); // widened, the panel is in view
        auto* panel = Child<QPlainTextEdit>("redt1");
        panel->setPlainText("old");
        Fill({});
        for (qsizetype i = 0; i + 1 < entries.size(); i += 2)
            Child<QLineEdit>(qPrintable(entries[i]))->setText(entries[i + 1]);
        QString shown;
        QImage painted;
        // The second function runs while the box is open. It takes the panel's text and picture at
        // that moment, which is what the user sees behind the box.
        const auto boxes = RunClosingBoxes([this] { Child<QPushButton>("btn1")->click(); },
                                           [&] {
                                               shown = PanelText();
                                               painted = panel->grab().toImage();
                                           });
        QCOMPARE(boxes.size(), 1u);
        // What the panel held behind the box equals what it holds now, so no line was added after
        // the box was closed.
        QCOMPARE(shown, PanelText());
        const auto lines = static_cast<int>(shown.count('\n'));
        QVERIFY(lines >= minimumLines);
        // The last line in the panel belongs to a plateau whose row is in the table, numbered like
        // the line.
        QCOMPARE(Grid().Cell(0, lines), QString::number(lines));
        const QColor base = panel->palette().color(QPalette::Base);
        bool ink = false;
        // Searches the upper left corner, where the first line stands, for a dark pixel that
        // differs from the background. The text being set isn't enough, it must have been painted.
        for (int y = 0; y < 20 && !ink; ++y)
            for (int x = 0; x < 100 && !ink; ++x)
                ink = painted.pixelColor(x, y) != base && painted.pixelColor(x, y).value() < 100;
        QVERIFY(ink);
    }

    void tableAnnouncesARampOnce() {
        QVERIFY(Calculate({}).empty());
        // Watches only the second ramp. Both have ten plateaus, so no rows are added or removed
        // and the change must come as changed data.
        QSignalSpy changed(&Grid(), &QAbstractItemModel::dataChanged);
        Entries other;
        other.timeConstant = "0.2";
        QVERIFY(Calculate(other).empty());
        QCOMPARE(changed.size(), 1);
        const auto first = changed[0][0].value<QModelIndex>();
        const auto last = changed[0][1].value<QModelIndex>();
        // Built from two corners, a QRect includes both: columns 0 to 2 and rows 0 to 9 make a
        // width of 3 and a height of 10. One signal covers the whole table.
        QCOMPARE(QRect(QPoint(first.column(), first.row()), QPoint(last.column(), last.row())),
                 QRect(0, 0, 3, 10));
    }

    void pastedOrDroppedTextKeepsItsFirstLine_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after");
        QTest::newRow("paste, line feed") << "edt8"
                                          << "" << 0 << false << "A\nB"
                                          << "A";
        // Inserted at the cursor between x and y, the text is cut before its first line end, so
        // just "5" goes in and neither the CR nor the 6 follows.
        QTest::newRow("paste, CR LF, inside") << "edt1"
                                              << "xy" << 1 << false << "5\r\n6\r\n"
                                              << "x5y";
        QTest::newRow("paste, one line") << "edt3"
                                         << "1" << 1 << false << "23"
                                         << "123";
        QTest::newRow("drop") << "edt8"
                              << "" << 0 << true << "A\nB"
                              << "A";
    }
    void pastedOrDroppedTextKeepsItsFirstLine() {
        QFETCH(QString, entry);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(bool, drop);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        auto* edit = Child<QLineEdit>(qPrintable(entry));
        edit->setText(before);
        edit->setFocus();
        // Set after the focus, since the text must go in at this place and gaining the focus can
        // move the cursor or select the text.
        edit->setCursorPosition(cursor);
        if (drop) {
            QMimeData mime;
            mime.setText(inserted);
            // The application delivers a drop to the target its drag entered.
            QDragEnterEvent enter(QPoint(2, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                                  Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QDropEvent drop(QPointF(2, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &drop);
        } else {
            QGuiApplication::clipboard()->setText(inserted);
            QTest::keySequence(edit, QKeySequence::Paste);
        }
        QCOMPARE(edit->text(), after);
    }

    void qtOwnTextsAreChinese_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // The three rows cover texts that Qt supplies itself, for a box's button and for the menus
        // of both kinds of text control. They show whether Qt's own translation is loaded.
        QTest::newRow("box") << "box"
                             << "确定";
        QTest::newRow("entry menu") << "edt1"
                                    << "剪切";
        QTest::newRow("panel menu") << "redt1"
                                    << "复制";
    }
    void qtOwnTextsAreChinese() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QStringList texts;
        if (control == "box") {
            Fill({});
            // A blank entry is the simplest way to get a box, and its button's text is taken from
            // the record.
            Child<QLineEdit>("edt1")->clear();
            for (const SeenBox& box :
                 RunClosingBoxes([this] { Child<QPushButton>("btn1")->click(); }))
                texts << box.okText;
        } else {
            // The caller owns a menu made by createStandardContextMenu(), so the pointer deletes
            // it when the block ends.
            std::unique_ptr<QMenu> menu;
            if (auto* entry = qobject_cast<QLineEdit*>(Child(qPrintable(control))))
                menu.reset(entry->createStandardContextMenu());
            else
                menu.reset(Child<QPlainTextEdit>(qPrintable(control))->createStandardContextMenu());
            for (const QAction* action : menu->actions())
                texts << action->text();
        }
        // Compares only the beginning because Qt can add a mnemonic or a shortcut after the word.
        QVERIFY2(std::any_of(texts.begin(), texts.end(),
                             [&](const QString& seen) { return seen.startsWith(text); }),
                 qPrintable(texts.join(" | ")));
    }

    void copyGivesTheSelectedCellsAsTabSeparatedLines_data() {
        // A rectangle stands for a block of cells with x as the column and y as the row, both
        // counted from 0.
        QTest::addColumn<QRect>("cells"); // model columns and rows; empty for Ctrl+A
        QTest::addColumn<QString>("copied");
        QTest::newRow("one cell") << QRect(QPoint(1, 0), QPoint(1, 0)) << "3632\n";
        // Columns 1 and 2 of model rows 1 and 2 are speed and steps of plateaus 2 and 3. The
        // plateau numbers in column 0 aren't selected and so aren't copied.
        QTest::newRow("block") << QRect(QPoint(1, 1), QPoint(2, 2)) << "6744\t103\n9416\t144\n";
        QString all;
        for (int i = 1; i <= 10; ++i)
            all +=
                QString("%1\t%2\t%3\n").arg(i).arg(kWorkedSpeeds[i - 1]).arg(kWorkedSteps[i - 1]);
        QTest::newRow("Ctrl+A") << QRect() << all;
    }
    void copyGivesTheSelectedCellsAsTabSeparatedLines() {
        QFETCH(QRect, cells);
        QFETCH(QString, copied);
        QVERIFY(Calculate({}).empty());
        auto* grid = Child<QTableView>("grd1");
        grid->setFocus();
        // Only the default QRect() is null. The rectangle for one cell has equal corners but a
        // width and height of 1, so it is not mistaken for the Ctrl+A row.
        if (cells.isNull()) {
            QTest::keySequence(grid, QKeySequence::SelectAll);
        } else {
            const QAbstractItemModel* model = grid->model();
            grid->selectionModel()->select(
                QItemSelection(model->index(cells.top(), cells.left()),
                               model->index(cells.bottom(), cells.right())),
                QItemSelectionModel::ClearAndSelect);
        }
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(grid, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    void entriesAndViewsHaveAccessibleNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The name of an entry is the caption beside it and the description its unit. Entries
        // without a unit have an empty description, and the table and the panel have names of
        // their own.
        QTest::newRow("edt1") << "edt1"
                              << "步进电机的静止转矩(HOLDING TORQUE)"
                              << "mNm";
        QTest::newRow("edt5") << "edt5"
                              << "步进电机的阻尼转矩(DETENT TORQUE)"
                              << "mNm";
        QTest::newRow("edt6") << "edt6"
                              << "固有步距角"
                              << "度";
        QTest::newRow("edt4") << "edt4"
                              << "步进电机匀速运行频率"
                              << "Hz";
        QTest::newRow("edt2") << "edt2"
                              << "时间常数(决定加减速快慢)"
                              << "";
        QTest::newRow("edt3") << "edt3"
                              << "台阶数"
                              << "";
        QTest::newRow("edt7") << "edt7"
                              << "步进电机细分数"
                              << "";
        QTest::newRow("edt8") << "edt8"
                              << "速度表宏名称"
                              << "";
        QTest::newRow("grd1") << "grd1"
                              << "台阶表"
                              << "";
        QTest::newRow("redt1") << "redt1"
                               << "速度表"
                               << "";
    }
    void entriesAndViewsHaveAccessibleNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Child(qPrintable(control)));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }

    void isAWindowToScreenReaders() {
        // The interface is asked for the form itself, whose role and name are what a screen reader
        // announces when the window is activated.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form.get());
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::Window);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Tarvik"));
        // Its menus keep Qt's own interface.
        QMenu menu(form.get());
        // A menu is a child of the form but must keep the role Qt gives it, so whatever makes the
        // form a window to screen readers may not reach its children.
        QCOMPARE(QAccessible::queryAccessibleInterface(&menu)->role(), QAccessible::PopupMenu);
    }

    void separatorFollowsTheSystemLocale() {
        // The variable lets the same test run under another locale. Without it the system is
        // expected to use the point.
        const QString expected = qEnvironmentVariableIsSet("TARVIK_EXPECT_SEPARATOR")
                                     ? qEnvironmentVariable("TARVIK_EXPECT_SEPARATOR")
                                     : ".";
        // Taken as a whole code point, so that a separator outside ASCII is compared correctly.
        // The variable must not be empty, since at(0) needs one.
        const char32_t separator = expected.toUcs4().at(0);
        QCOMPARE(form->DecimalSeparator(), separator); // read when the window was built
        // The system's locale has not changed, so reading it again after the event must give the
        // same separator.
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(form.get(), &change);
        QCOMPARE(form->DecimalSeparator(), separator);

        Entries local;
        // Builds the worked texts with the separator in force, "1,8" and "0,1" for a comma. They
        // must give the same panel as the texts with a point.
        const QByteArray stepAngle = ("1" + expected + "8").toUtf8();
        local.stepAngle = stepAngle.constData();
        const QByteArray timeConstant = ("0" + expected + "1").toUtf8();
        local.timeConstant = timeConstant.constData();
        QVERIFY(Calculate(local).empty());
        QCOMPARE(PanelText(), kWorkedLines.join('\n') + '\n');
    }

    void applicationTitleComesFromTheProgramName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // Together the rows fix the rule: the folder goes, the name ends at its first dot, the
        // first letter stays as it is and the others become small.
        QTest::newRow("plain") << "/usr/bin/Tarvik"
                               << "Tarvik";
        QTest::newRow("upper case with extension") << "C:/Tools/TARVIK.EXE"
                                                   << "Tarvik";
        // The dot in the folder's name must not count, and of "tarvik.x.y" only the part before
        // the first dot is kept, its small first letter unchanged.
        QTest::newRow("first dot") << "/opt/a.b/tarvik.x.y"
                                   << "tarvik";
        QTest::newRow("inner capitals") << "./Form1Tests"
                                        << "Form1tests";
    }
    void applicationTitleComesFromTheProgramName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
