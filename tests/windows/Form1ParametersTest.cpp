// The main window's parameter files: its own menu, opening, saving and dropping them, and what
// its exports record, as the program arranges the windows.
#include "UiDriver.h"
#include "WindowSetUp.h"
#include "app/Appearance.h"
#include "app/WindowOwner.h"
#include "formats/DocumentParameters.h"
#include "formats/Inputs.h"
#include "main/StringGridModel.h"
#include "main/Unit1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

// These texts serve twice: the scripts choose menu items by them, and the tests compare them with
// what the menu shows.
const QString kOpen = "打开参数…";
const QString kSave = "保存参数…";

// Entry names in the order of the texts of TRampParams.
const char* const kEntryNames[] = {"edt1", "edt5", "edt6", "edt4", "edt2", "edt3", "edt7", "edt8"};

// Failure ends the run through qFatal because the test macros return without a value and so can't
// be used in a function that returns one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// What tarvik-ramp prints for `arguments`.
QByteArray CommandLine(const QStringList& arguments) {
    // Waits without a time limit and returns standard output alone. The wait also fails when the
    // program could not be started, which ends the run.
    QProcess program;
    program.start(TARVIK_RAMP, arguments);
    if (!program.waitForFinished(-1))
        qFatal("tarvik-ramp did not run");
    return program.readAllStandardOutput();
}

} // namespace

// Each test gets new windows from init(), while the temporary folder lasts for the whole run. A
// file written by one test is therefore still there for the next, and a second file of the same
// name replaces it.
class Form1ParametersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowOwner> windows;
    // Owned by `windows` and set in init(). After cleanup() it points to a destroyed window until
    // the next init().
    TForm1* form = nullptr;
    QTemporaryDir folder;

    // Finds a control by its object name and ends the run if there is none of that name and type,
    // so callers use the result without a null check.
    template <typename T = QWidget> T* Child(const char* name) {
        auto* child = form->findChild<T*>(name);
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    QStringList EntryTexts() {
        QStringList texts;
        for (const char* name : kEntryNames)
            texts << Child<QLineEdit>(name)->text();
        return texts;
    }
    // Takes at most as many texts as kEntryNames has names, in that order. With fewer, the entries
    // that follow keep what they hold.
    void Fill(const QStringList& texts) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            Child<QLineEdit>(kEntryNames[i])->setText(texts[i]);
    }
    // Writes a file into the shared folder and returns its full path, ready for Drop() or a dialog
    // script.
    QString File(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        WriteAll(path, bytes);
        return path;
    }
    // `control` of the main window, "Form1" for the window itself, and a point on it: on the
    // window, bare surface right of the entries' units and above the credits.
    std::pair<QWidget*, QPoint> Target(const QString& control) {
        if (control == "Form1")
            return {form, {380, 10}};
        QWidget* target = Child(qPrintable(control));
        // The table and the panel are scroll areas, whose mouse and drop events arrive at the
        // viewport. Sent to the outer widget, they would not take the way a user's events take.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
            target = area->viewport();
        return {target, {3, 3}};
    }
    // The context menu of `control` by the right mouse button (key 0) or a key.
    SeenUi Menu(const QString& control, int key, int modifiers, const UiScript& script) {
        const auto [target, at] = Target(control);
        // A key press goes to the control itself and not to its viewport, and the control needs
        // the focus first, as it would have for a user at the keyboard.
        QWidget* focused = key != 0 ? Child(qPrintable(control)) : nullptr;
        if (focused != nullptr)
            focused->setFocus();
        return RunDriving(
            [&] {
                if (key == 0) {
                    // As the window system delivers a right click.
                    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
                    QApplication::sendEvent(target, &click);
                } else {
                    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                }
            },
            script);
    }
    // The Calculate button has no menu of its own, so the Menu key on it opens the window's. The
    // script then chooses `item` and gives `file` to the dialog that follows.
    SeenUi FromWindowMenu(const QString& item, const QString& file) {
        return Menu("btn1", Qt::Key_Menu, 0, {item, file});
    }
    // Drags `path` onto `control` and drops it there, with the text a file manager offers too.
    SeenUi Drop(const QString& control, const QString& path) {
        const auto [target, at] = Target(control);
        QMimeData mime;
        // Both forms are offered at once so that an entry or the panel could wrongly take the path
        // as text. The tests on dropping then see whether it did.
        mime.setUrls({QUrl::fromLocalFile(path)});
        mime.setText(path);
        return RunDriving(
            [&] {
                // The drag must enter before the drop, since Qt hands a drop to the widget that
                // accepted the drag.
                QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &enter);
                QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &drop);
                // Runs whatever the drop queued while RunDriving still watches, so a box that
                // opens late is seen as well.
                QCoreApplication::processEvents();
            },
            {});
    }
    // Presses Calculate on the entries as they stand, so a test fills them first.
    SeenUi Calculate() {
        return RunDriving([this] { Child<QPushButton>("btn1")->click(); }, {});
    }

private slots:
    void initTestCase() {
        // Set once and before the first window exists, so that each window is built with the
        // program's appearance.
        SetUpAppearance(*qApp);
        QVERIFY(folder.isValid());
    }

    void init() {
        windows = std::make_unique<TWindowOwner>();
        form = &windows->Form1();
        windows->Show();
        // Focus and key presses depend on an active window, so no test starts before the window is
        // one.
        QVERIFY(WaitUntilActive(*form));
    }
    void cleanup() { windows.reset(); }

    void windowMenuOnWhatHasNoMenuOfItsOwn_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key"); // 0: the right mouse button
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("ours");
        // The enumerators are stored as int because the key and modifiers columns are of that
        // type, and Menu() casts them back.
        const int menuKey = Qt::Key_Menu, f10 = Qt::Key_F10, shift = Qt::ShiftModifier;
        QTest::newRow("bare surface, mouse") << "Form1" << 0 << 0 << true;
        QTest::newRow("label, mouse") << "lbl3" << 0 << 0 << true;
        QTest::newRow("Calculate, mouse") << "btn1" << 0 << 0 << true;
        QTest::newRow("Calculate, menu key") << "btn1" << menuKey << 0 << true;
        QTest::newRow("Help, Shift+F10") << "btn2" << f10 << shift << true;
        // Controls with menus of their own keep them.
        QTest::newRow("entry, mouse") << "edt1" << 0 << 0 << false;
        QTest::newRow("entry, menu key") << "edt3" << menuKey << 0 << false;
        QTest::newRow("entry, Shift+F10") << "edt8" << f10 << shift << false;
        QTest::newRow("table, mouse") << "grd1" << 0 << 0 << false;
        QTest::newRow("table, Shift+F10") << "grd1" << f10 << shift << false;
        QTest::newRow("panel, menu key") << "redt1" << menuKey << 0 << false;
    }
    void windowMenuOnWhatHasNoMenuOfItsOwn() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, ours);
        // The empty script chooses nothing, so the menu's items are recorded and no dialog opens.
        const SeenUi seen = Menu(control, key, modifiers, {});
        QCOMPARE(seen.menuItems.contains(kOpen), ours);
        // For a control with its own menu only the absence of the open item is checked, since the
        // rest of that menu is not the window's.
        if (ours) {
            QCOMPARE(seen.menuItems, (QStringList{kOpen, kSave, "加速曲线形状…", "语言"}));
            QCOMPARE(seen.menuObjectNames.mid(0, 2),
                     (QStringList{"actOpenParams", "actSaveParams"}));
            // By keyboard the menu opens on its first item, which Enter then chooses.
            QCOMPARE(seen.menuActive, key == 0 ? QString() : kOpen);
        }
        // Opening the menu must leave the window in its compact size, as a click on the bare
        // surface might otherwise be taken for one that widens it.
        QCOMPARE(form->size(), QSize(TForm1::kClientWidth, TForm1::kClientHeight));
    }

    void doubleClickOnBareSurfaceStillWidens() {
        // A menu is opened and left first, to show that the double click still reaches the window
        // afterwards.
        Menu("btn1", Qt::Key_Menu, 0, {});
        QTest::mouseDClick(form, Qt::LeftButton, Qt::NoModifier, {380, 10});
        QCOMPARE(form->frameGeometry().size(), QSize(757, 645));
    }

    void savedEntriesOpenAgain() {
        // The texts hold outer blanks, a comma, a hexadecimal form, a quote and a backslash.
        // Saving must keep them as typed, without trimming, reading them as numbers or breaking
        // the JSON string.
        const QStringList texts = {" 50 ", "2", "1.8", "2,5e3", "0.1", "$A", "8", "电机\"A\\"};
        Fill(texts);
        const QString path = folder.filePath("saved");
        const SeenUi saved = FromWindowMenu(kSave, path);
        QCOMPARE(saved.dialogTitles, QStringList{"保存参数"});
        QVERIFY(saved.boxes.empty());
        // A bare name gets the suffix of the filter; the file is the parameters object.
        QCOMPARE(ReadAll(path + ".json"),
                 QByteArray::fromStdString(formats::ParametersDocument(form->Params(), U'.')));

        // Every entry is overwritten, so the texts compared below can only have come from the
        // file.
        Fill({"1", "1", "1", "1", "1", "1", "1", "X"});
        const SeenUi opened = FromWindowMenu(kOpen, path + ".json");
        QCOMPARE(opened.dialogTitles, QStringList{"打开参数"});
        QVERIFY(opened.boxes.empty());
        QCOMPARE(EntryTexts(), texts);
    }

    void aFailedSaveSaysWhy() {
        // The folder does not exist, so the save must fail, and the last check makes sure it
        // wasn't created on the way.
        const SeenUi seen = FromWindowMenu(kSave, folder.filePath("no such folder/motor.json"));
        QCOMPARE(seen.boxes.size(), 1u);
        QCOMPARE(seen.boxes[0].title, QString("保存失败"));
        QVERIFY2(seen.boxes[0].text.startsWith("无法保存文件“"), qPrintable(seen.boxes[0].text));
        QVERIFY(!QFile::exists(folder.filePath("no such folder")));
    }

    void loadingFillsTheGivenEntriesAndCalculatesNothing() {
        Fill({"50", "2", "1.8", "2500", "0.1", "10", "8", "M"});
        QVERIFY(Calculate().boxes.empty());
        const QString panel = Child<QPlainTextEdit>("redt1")->toPlainText();
        // Taken before the drop, to compare the request of the last ramp with. Loading changes
        // entries but must leave panel, table and last ramp as Calculate left them.
        const std::optional<application::TRampRecord> before = form->LastRamp();
        const QString motor =
            File("motor.json", R"({"holding":"60","step-angle":"0.9","macro":"MOTOR_B"})");
        QVERIFY(Drop("Form1", motor).boxes.empty());
        // The file names three of the eight parameters: 50 becomes 60, 1.8 becomes 0.9 and M
        // becomes MOTOR_B, while the other five entries keep their texts.
        QCOMPARE(EntryTexts(),
                 (QStringList{"60", "2", "0.9", "2500", "0.1", "10", "8", "MOTOR_B"}));
        QCOMPARE(Child<QPlainTextEdit>("redt1")->toPlainText(), panel);
        // The ten plateaus of the calculation plus the heading.
        QCOMPARE(form->GridModel().RowCountWithHeading(), 11);
        QVERIFY(form->LastRamp() &&
                application::SameTexts(form->LastRamp()->Request, before->Request));
    }

    void realTextsFollowTheWindowsSeparator_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        // The file's separator and the window's trade places in the five real texts: each
        // reads as it did, and a text that did not read as a real still does not.
        QTest::newRow("comma") << QByteArray(R"({"holding":"5,0","detent":"2.5","step-angle":"1,8",
            "frequency":"2,5e3","time-constant":",1","plateaus":"1,0","macro":"A,B",
            "decimal-separator":","})")
                               << QStringList{"5.0", "2,5", "1.8", "2.5e3",
                                              ".1",  "1,0", "8",   "A,B"};
        // U+066B is the Arabic decimal separator, so a separator outside ASCII is converted too.
        // Entries the file does not name show their initial texts.
        QTest::newRow("Arabic") << QByteArray("{\"step-angle\":\"1\u066B8\",\"decimal-separator\":"
                                              "\"\u066B\"}")
                                << QStringList{"", "", "1.8", "",
                                               "", "", "8",   "QZM7315_MOTOR_SPEED"};
        // Without a named separator nothing is exchanged, and "1,8" arrives with its comma.
        QTest::newRow("none named")
            << QByteArray(R"({"step-angle":"1,8"})")
            << QStringList{"", "", "1,8", "", "", "", "8", "QZM7315_MOTOR_SPEED"};
    }
    void realTextsFollowTheWindowsSeparator() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        // The expected texts hold only for a window that uses the point, so this is checked before
        // anything is loaded.
        QCOMPARE(form->DecimalSeparator(), U'.');
        QVERIFY(Drop("Form1", File("separator.json", file)).boxes.empty());
        QCOMPARE(EntryTexts(), entries);
    }

    void aFileThatDoesNotReadChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: no such file
        QTest::addColumn<QString>("reason");
        // Every reason in Chinese, with the line and column where the file stops being JSON.
        QTest::newRow("missing") << "missing.json" << QByteArray() << "文件不存在";
        QTest::newRow("folder") << "" << QByteArray() << "这是一个文件夹，不是文件";
        QTest::newRow("not JSON") << "broken.json" << QByteArray("{\n\"holding\": 50,\n}")
                                  << "不是 JSON 文档：第 3 行第 1 列：读取对象的键时遇到了意外的"
                                     "“}”，这里应为字符串";
        QTest::newRow("plain text")
            << "notes.txt" << QByteArray("holding 50 mNm\n")
            << "不是 JSON 文档：第 1 行第 1 列：无效的字面量（只能是 true、false 或 null，"
               "文本须加双引号）";
        QTest::newRow("empty") << "empty.json" << QByteArray("")
                               << "不是 JSON 文档：第 1 行第 1 列：读取值时遇到了意外的文件结尾，"
                                  "这里应为值";
        QTest::newRow("comma before the end")
            << "comma.json" << QByteArray("{\"holding\":\"50\",\n}")
            << "不是 JSON 文档：第 2 行第 1 列：读取对象的键时遇到了意外的“}”，这里应为字符串";
        // Columns count from 1: the brace is 1, "holding" with its quotes 2 to 10, the blank 11,
        // so the unexpected string starts at 12.
        QTest::newRow("colon missing")
            << "colon.json" << QByteArray(R"({"holding" "50"})")
            << "不是 JSON 文档：第 1 行第 12 列：读取键后的冒号时遇到了意外的字符串，这里应为“:”";
        QTest::newRow("full-width colon")
            << "colon.json" << QByteArray("{\"holding\"：\"50\"}")
            << "不是 JSON 文档：第 1 行第 11 列：读取键后的冒号时遇到了意外的字符“：”（U+FF1A），"
               "这里应为“:”";
        // The text has 14 characters, so the missing quote is reported at column 15, one past the
        // end.
        QTest::newRow("unclosed string")
            << "unclosed.json" << QByteArray("{\"holding\":\"50")
            << "不是 JSON 文档：第 1 行第 15 列：字符串缺少结尾的双引号";
        QTest::newRow("tab in a string")
            << "tab.json" << QByteArray("{\"macro\":\"A\tB\"}")
            << "不是 JSON 文档：第 1 行第 12 列：字符串中的控制字符 U+0009 必须转义";
        QTest::newRow("bad escape") << "escape.json" << QByteArray("{\"macro\":\"A\\qB\"}")
                                    << "不是 JSON 文档：第 1 行第 12 列：字符串中有无效的转义序列";
        QTest::newRow("number beyond a double")
            << "overflow.json" << QByteArray(R"({"holding":1e999})")
            << "不是 JSON 文档：第 1 行第 12 列：数字超出范围";
        // The minus sign stands at column 12. The fault is placed at 13, where a digit should have
        // followed.
        QTest::newRow("number without digits") << "minus.json" << QByteArray(R"({"holding":-})")
                                               << "不是 JSON 文档：第 1 行第 13 列：无效的数字";
        QTest::newRow("not UTF-8") << "latin1.json" << QByteArray("{\"macro\":\"\xE4\"}")
                                   << "第 1 行第 11 列不是 UTF-8 文本";
        QTest::newRow("number") << "number.json" << QByteArray(R"({"holding":50})")
                                << "参数“holding”的值不是字符串";
        QTest::newRow("unknown key")
            << "unknown.json" << QByteArray(R"({"speed":"1"})") << "未知的参数名“speed”";
        // The object "parameters" is accepted only as the first member, so neither a key before it
        // nor, in the next row, a parameter after it gets through.
        QTest::newRow("parameters after a key")
            << "mixed.json" << QByteArray(R"({"holding":"99","parameters":{"detent":"2"}})")
            << "“parameters”必须是第一个成员，如同计算结果文档中那样";
        QTest::newRow("a key after the parameters")
            << "mixed.json" << QByteArray(R"({"parameters":{"detent":"2"},"holding":"99"})")
            << "“parameters”之后的“holding”既不在参数之中，也不是计算结果文档的成员";
        // In the raw string \n is JSON's escape, so the document itself is valid and only the
        // decoded value holds a line break, which a one-line entry can't show.
        QTest::newRow("line break")
            << "lines.json" << QByteArray(R"({"holding":"60","macro":"A\nB"})")
            << "参数“macro”的值含有换行，输入框无法容纳";
    }
    void aFileThatDoesNotReadChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // An empty name stands for the folder itself, which gives the row that drops a folder.
        const QString path = name.isEmpty() ? folder.path() : folder.filePath(name);
        // QByteArray() is null but QByteArray("") is only empty, so the "empty" row still writes a
        // file of no bytes while "missing" writes none.
        if (!bytes.isNull())
            WriteAll(path, bytes);
        const QStringList texts = {"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
        Fill(texts);
        const SeenUi seen = Drop("edt1", path);
        QCOMPARE(seen.boxes.size(), 1u);
        QCOMPARE(seen.boxes[0].title, QString("无法打开参数文件"));
        QCOMPARE(seen.boxes[0].text,
                 "无法读取参数文件“" + QDir::toNativeSeparators(path) + "”：\n" + reason);
        QCOMPARE(seen.boxes[0].icon, QMessageBox::Critical);
        QVERIFY(seen.boxes[0].applicationModal);
        // All eight entries must be as before, even where the file held a good value ahead of the
        // fault, as "holding" does in the "line break" row.
        QCOMPARE(EntryTexts(), texts);
    }

    void aDroppedFileLoadsWhereverItFalls_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("bare surface") << "Form1";
        QTest::newRow("label") << "lbl1";
        QTest::newRow("entry") << "edt1";
        QTest::newRow("macro entry") << "edt8";
        QTest::newRow("button") << "btn2";
        QTest::newRow("table") << "grd1";
        QTest::newRow("panel") << "redt1";
    }
    void aDroppedFileLoadsWhereverItFalls() {
        QFETCH(QString, control);
        const QString path = File("dropped.json", R"({"holding":"70","macro":"D"})");
        const QString panel = Child<QPlainTextEdit>("redt1")->toPlainText();
        QVERIFY(Drop(control, path).boxes.empty());
        // Loaded, and the file's name became no text anywhere.
        QCOMPARE(EntryTexts(), (QStringList{"70", "", "", "", "", "", "8", "D"}));
        QCOMPARE(Child<QPlainTextEdit>("redt1")->toPlainText(), panel);
    }

    void dragsOfSeveralFilesAreRefused() {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(File("a.json", R"({"holding":"1"})")),
                      QUrl::fromLocalFile(File("b.json", R"({"holding":"2"})"))});
        // The form and an entry are both tried, since each could accept a drag on its own. The
        // cast gives both list items the same pointer type.
        for (QWidget* target : {static_cast<QWidget*>(form), Child("edt1")}) {
            QDragEnterEvent enter({2, 2}, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QVERIFY(!enter.isAccepted());
        }
        QCOMPARE(Child<QLineEdit>("edt1")->text(), QString());
    }

    void exportsReadBackToTheSameBytes_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("worked example")
            << QStringList{"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
        // Blanks, hexadecimal, exponents and a comment end within the macro must pass through both
        // programs exactly as typed.
        QTest::newRow("texts as given")
            << QStringList{" 50", "2 ", "1.8e0", "2.5e3", "0.1", "0x0A", "16", " 电机\"/*A*/ "};
        // This time constant stops the calculation partway, and the export of such a ramp has to
        // read back as well. That is why Calculate()'s boxes aren't checked below.
        QTest::newRow("fault") << QStringList{"50", "2", "1.8", "2500", "1e16", "10", "8", "M"};
    }
    void exportsReadBackToTheSameBytes() {
        QFETCH(QStringList, entries);
        Fill(entries);
        Calculate();
        // The row's name makes the file name, so the rows do not overwrite each other's exports.
        const QString exported = folder.filePath(QString(QTest::currentDataTag()) + ".json");
        QVERIFY(Menu("grd1", Qt::Key_Menu, 0, {"保存 JSON…", exported}).boxes.empty());
        const QByteArray window = ReadAll(exported);
        QVERIFY(window.startsWith("{\"parameters\":{"));
        // The command line reads it back to the same bytes...
        QCOMPARE(CommandLine({"--params=" + exported, "--format=json"}), window);
        // ...and the window reads the command line's to the same entries, and ramp.
        QStringList arguments{"--format=json"};
        // kEntryNames and RampTexts() share one order, so index i picks the entry, its option and
        // its text alike. For the worked example the first argument carries 50 and the last M.
        for (std::size_t i = 0; i < std::size(kEntryNames); ++i)
            arguments << "--" +
                             QString::fromUtf8(formats::RampTexts()[i].Key.data(),
                                               formats::RampTexts()[i].Key.size()) +
                             "=" + entries[static_cast<qsizetype>(i)];
        const QString commandLine = File("command-line.json", CommandLine(arguments));
        // Both programs were given the same texts, so their documents must agree byte for byte
        // before one of them is loaded into the window.
        QCOMPARE(ReadAll(commandLine), window);
        // Other texts go in first, so that the comparison below proves the load and not what was
        // left from before.
        Fill({"1", "1", "1", "1", "1", "1", "1", "X"});
        QVERIFY(Drop("Form1", commandLine).boxes.empty());
        QCOMPARE(EntryTexts(), entries);
    }
};

QTEST_MAIN(Form1ParametersTest)
#include "Form1ParametersTest.moc"
