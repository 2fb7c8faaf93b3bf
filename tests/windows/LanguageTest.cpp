// The windows in the language the user chooses: Chinese from the start, English from a context
// menu, every text worded anew, and the choice kept for the next start.
#include "common/Language.h"

#include "UiDriver.h"
#include "WindowSetUp.h"
#include "app/Appearance.h"
#include "app/WindowOwner.h"
#include "curve/CurveWindow.h"
#include "curve/SummaryText.h"
#include "help/Unit2.h"
#include "main/Unit1.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QtPlugin>
#include <memory>

// Registers the statically linked plugin in this program; without this line Qt would not find it
// at run time.
Q_IMPORT_PLUGIN(TCurvePlotModule)

namespace {

// Looks at UTF-16 units one by one, both ranges inclusive. The first also takes in CJK punctuation
// such as "。" (U+3002), the second full-width forms such as "！" (U+FF01), so a sentence left with
// only its Chinese punctuation is still found. An empty text holds none.
bool HoldsChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) ||
               (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    });
}

// Every text a user reads in `window`: its title, labels, buttons, headings, its controls'
// accessible names, and the texts of its text boxes.
QStringList TextsOf(QWidget& window) {
    QStringList texts{window.windowTitle()};
    // findChildren searches the whole tree below the window, so labels inside nested panels count
    // too.
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QWidget* widget : window.findChildren<QWidget*>())
        texts << widget->accessibleName() << widget->accessibleDescription();
    for (const QAction* action : window.findChildren<QAction*>())
        texts << action->text();
    // Column headings are not widgets with a text of their own; they are asked of the model.
    // Vertical headings are passed over.
    for (const QHeaderView* heading : window.findChildren<QHeaderView*>())
        if (heading->model() != nullptr && heading->orientation() == Qt::Horizontal)
            for (int column = 0; column < heading->model()->columnCount(); ++column)
                texts << heading->model()->headerData(column, Qt::Horizontal).toString();
    // toRawText() parts paragraphs with U+2029, which becomes a line feed before Unwrapped() gets
    // the text.
    for (const QPlainTextEdit* text : window.findChildren<QPlainTextEdit*>())
        texts << Unwrapped(text->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'));
    for (const QTextEdit* text : window.findChildren<QTextEdit*>())
        texts << text->toPlainText();
    // An empty QString equals a null one, so this drops both, and the many controls without a name
    // or description leave no entries.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// Each test gets windows of its own, while the chosen language is one object shared by the whole
// process. init() and cleanup() therefore set it to Chinese around every test, whatever the test
// chose.
class LanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowOwner> windows;

    // Needs `windows` to be set: it must not be called between reset() and the next make_unique.
    TForm1& Form() { return windows->Form1(); }
    // Fills the fields in the order of `names` and presses the button. Fewer texts than fields
    // leave the rest as they were: {""} empties edt1 alone. More than seven would read past the
    // array.
    void Calculate(const QStringList& texts) {
        const char* const names[] = {"edt1", "edt5", "edt6", "edt4", "edt2", "edt3", "edt7"};
        for (qsizetype i = 0; i < texts.size(); ++i)
            Form().findChild<QLineEdit*>(names[i])->setText(texts[i]);
        Form().findChild<QPushButton*>("btn1")->click();
    }
    // Chooses `language` from the context menu of the main window's bare surface.
    void ChooseFromWindowMenu(const QString& language) {
        // The action must open the menu and stay in it until it closes, since RunDriving() answers
        // only while the action runs. The empty second member is the file name, which no menu
        // choice here needs.
        const SeenUi seen = RunDriving(
            [&] {
                QContextMenuEvent click(QContextMenuEvent::Mouse, {380, 10},
                                        Form().mapToGlobal(QPoint(380, 10)));
                // sendEvent() delivers at once, within the action; a posted event could arrive
                // after the watching has ended.
                QApplication::sendEvent(&Form(), &click);
            },
            {language, {}});
        // menuItems describes the last menu seen. If the language sits in a submenu, these are the
        // submenu's items, so the check also shows that it was opened. A failure here leaves only
        // this helper; the calling test goes on.
        QVERIFY2(seen.menuItems.contains(language), qPrintable(seen.menuItems.join(" | ")));
    }

private slots:
    void initTestCase() { SetUpAppearance(*qApp); }

    void init() {
        // Chosen before the windows are built, so that they are made in Chinese instead of being
        // reworded.
        TLanguageChoice::Instance().Choose(application::TLanguage::Chinese);
        windows = std::make_unique<TWindowOwner>();
        windows->Show();
        QVERIFY(WaitUntilActive(Form()));
    }
    void cleanup() {
        // The windows go first, so setting the language back rewords none of them.
        windows.reset();
        TLanguageChoice::Instance().Choose(application::TLanguage::Chinese);
    }

    void englishLeavesNoChineseInAnyWindow() {
        // By the order in Calculate(), 50 goes to edt1, 2 to edt5, 1.8 to edt6, 2500 to edt4, 0.1
        // to edt2, 1000 to edt3 and 8 to edt7.
        Calculate({"50", "2", "1.8", "2500", "0.1", "1000", "8"}); // with a warning
        // Opened before the language changes: the test is about windows that already show Chinese
        // texts, results included.
        TCurveWindow* curve = windows->ShowCurveWindow();
        QVERIFY(curve != nullptr);
        ChooseFromWindowMenu("English");
        QCOMPARE(WindowLanguage(), application::TLanguage::English);
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget* window : {static_cast<QWidget*>(&Form()), static_cast<QWidget*>(curve),
                                static_cast<QWidget*>(&windows->Form2())})
            for (const QString& text : TextsOf(*window))
                QVERIFY2(!HoldsChinese(text) || text == "中文",
                         qPrintable(window->objectName() + ": " + text));
        QCOMPARE(Form().findChild<QPushButton*>("btn1")->text(), QString("Calculate"));
        // The ramp was calculated in Chinese and is not calculated again, so the English warning
        // shows that the summary itself was reworded.
        QVERIFY(TextsOf(*curve).join('\n').contains("Warning: Plateaus of 0 steps: 191"));
        // A box of a calculation, Qt's own button included.
        const auto boxes = RunClosingBoxes([&] { Calculate({""}); });
        // Only edt1 was emptied and the other six fields keep their values, so one box names one
        // missing entry.
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QString("Error"));
        QCOMPARE(boxes[0].text, QString("Please fill in every calculation parameter!"));
        QCOMPARE(boxes[0].detail, QString("Not filled in: Holding torque."));
        // A platform may put a mnemonic mark in the button's text, as in "&OK"; it is taken out
        // before comparing.
        QCOMPARE(QString(boxes[0].okText).remove(u'&'), QString("OK"));
    }

    void chineseComesBackAsItWas() {
        ChooseFromWindowMenu("English");
        ChooseFromWindowMenu("中文");
        QCOMPARE(WindowLanguage(), application::TLanguage::Chinese);
        // A QStringList's contains() compares whole texts, so "度" is not satisfied by "固有步距角" or
        // another longer label.
        const QStringList texts = TextsOf(Form());
        for (const char* text :
             {"步进电机的静止转矩(HOLDING TORQUE)", "步进电机的阻尼转矩(DETENT TORQUE)",
              "固有步距角", "度", "步进电机匀速运行频率", "时间常数(决定加减速快慢)", "台阶数",
              "步进电机细分数", "速度表宏名称", "计算", "帮助", "台阶号", "台阶速度(Hz)",
              "台阶步数"})
            QVERIFY2(texts.contains(text), qPrintable(text));
        QCOMPARE(windows->Form2().windowTitle(), QString("帮助"));
        QCOMPARE(windows->Form2().findChild<QPushButton*>("btn1")->text(), QString("关闭"));
        const auto boxes = RunClosingBoxes([&] { Calculate({""}); });
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString("请填写完整的计算参数！"));
        QCOMPARE(QString(boxes[0].okText).remove(u'&'), QString("确定"));
    }

    // Checks the stored word, how it is read back, and then windows built afresh. The language
    // object outlives the old windows, so the new ones take the choice it holds, without another
    // choice from the menu.
    void theChoiceIsKeptForTheNextStart() {
        ChooseFromWindowMenu("English");
        QCOMPARE(QSettings().value("language").toString(), QString("en"));
        QCOMPARE(RememberedLanguage(), application::TLanguage::English);
        windows.reset();
        windows = std::make_unique<TWindowOwner>();
        QCOMPARE(Form().findChild<QPushButton*>("btn1")->text(), QString("Calculate"));
    }

    // What the next start takes from the settings: only a name of one of the languages.
    void theNextStartReadsTheSettings() {
        // The word must match exactly: " en" with its leading blank falls back to Chinese just as
        // the unknown "fr" does, and so does a value that holds nothing.
        const struct {
            QVariant stored;
            application::TLanguage language;
        } cases[] = {{"en", application::TLanguage::English},
                     {"zh", application::TLanguage::Chinese},
                     {"fr", application::TLanguage::Chinese},
                     {" en", application::TLanguage::Chinese},
                     {QVariant(), application::TLanguage::Chinese}};
        for (const auto& c : cases) {
            // A separate QSettings object in the same process sees a value as soon as it is set,
            // so RememberedLanguage() reads this one without a sync().
            QSettings().setValue("language", c.stored);
            QCOMPARE(RememberedLanguage(), c.language);
        }
        // Removes the entry the last case left, instead of keeping an empty value under the key.
        QSettings().remove("language");
    }
};

// Creates the QApplication that widgets need and that initTestCase() reaches through qApp.
QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
