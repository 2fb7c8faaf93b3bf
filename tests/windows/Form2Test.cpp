/*
 * Drives the help window through the main window's button and checks its text, icon, keys, focus,
 * geometry and modality. Before each test init() builds a new pair of windows joined by a signal,
 * and cleanup() destroys both, so no edit or focus change reaches the next test. Showing the
 * window blocks the caller, so the checks on an open window run from a timer inside its modal
 * loop, mostly through WithHelpShown(). A QVERIFY or QCOMPARE that fails in such a lambda leaves
 * just the lambda; the window is still closed and the test goes on after it.
 */
#include "app/Appearance.h"
#include "help/Unit2.h"
#include "main/Unit1.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

class Form2Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form1;
    // Deleted along with form1, so the pointer dangles between cleanup() and the next init().
    TForm2* form2 = nullptr; // owned by form1, as at start-up

    template <typename T = QWidget> T* Child(QWidget* form, const char* name) {
        auto* child = form->findChild<T*>(name);
        // qFatal ends the whole run, which lets callers use the result without a null check.
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    QTextEdit* Memo() { return Child<QTextEdit>(form2, "mmo1"); }
    QPushButton* Close() { return Child<QPushButton>(form2, "btn1"); }

    // Presses Help and runs `whileShown` inside the modal loop; the window is closed after it
    // if it is still open. Returns whether the window was shown at all.
    bool WithHelpShown(const std::function<void()>& whileShown) {
        bool shown = false;
        // Must be queued before the click below, because click() does not return until the window
        // has closed. The captured references stay valid for the same reason.
        QTimer::singleShot(0, form2, [&] {
            shown = form2->isVisible();
            whileShown();
            if (form2->isVisible())
                form2->close();
        });
        Child<QPushButton>(form1.get(), "btn2")->click();
        return shown;
    }

private slots:
    void initTestCase() { SetUpAppearance(*qApp); }

    void init() {
        form1 = std::make_unique<TForm1>();
        // Passing form1 as parent hands over ownership; there must be no separate delete.
        form2 = new TForm2(form1.get());
        connect(form1.get(), &TForm1::helpRequested, form2, &TForm2::ShowModal);
        form1->ShowCentred();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    }
    void cleanup() { form1.reset(); }

    void isBuiltHiddenWithItsControls() {
        QCOMPARE(form2->objectName(), QString("Form2"));
        QVERIFY(!form2->isVisible());
        QCOMPARE(form2->windowTitle(), QString("帮助"));
        QCOMPARE(Memo()->geometry(), QRect(8, 8, 553, 369));
        QCOMPARE(Close()->geometry(), QRect(248, 392, 75, 25));
        QCOMPARE(Close()->text(), QString("关闭"));
        const Qt::WindowFlags flags = form2->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    }

    // One 32 × 32 picture in 16 colours, in the caption and on the taskbar button.
    void captionCarriesTheApplicationIcon() {
        // The set below counts ARGB values, so a transparent pixel counts as a colour too. More
        // than 2 rules out a blank or plain two-tone picture, while smooth scaling from another
        // size would tend to blend in shades beyond 16.
        const QImage icon = form2->windowIcon().pixmap(32, 32).toImage();
        QCOMPARE(icon.size(), QSize(32, 32));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                colours.insert(icon.pixel(x, y));
        QVERIFY(colours.size() > 2);
        QVERIFY(colours.size() <= 16);
    }

    void textHasTwentySevenLinesWithTheSevenItems() {
        const QStringList lines = Memo()->toPlainText().split('\n');
        QCOMPARE(lines.size(), 27);
        // Exactly four spaces: the second test rejects a fifth.
        QVERIFY(lines[0].startsWith("    ") && !lines[0].startsWith("     "));
        for (int line = 1; line < 4; ++line)
            QVERIFY(!lines[line].isEmpty() && !lines[line].startsWith(' '));
        // Line numbers count from 0. An item that continues takes two lines, so item 1 fills 4 and
        // 5 and item 2 starts at 6; item 7 ends on 14, just before the empty lines.
        const struct {
            int line;
            const char* head;
            bool continues;
        } items[] = {
            {4, "    1.步进电机的静止转矩(HOLDING TORQUE)：", true},
            {6, "    2.步进电机的阻尼转矩(DETENT TORQUE)：", true},
            {8, "    3.固有步距角：", false},
            {9, "    4.步进电机匀速运行频率：", false},
            {10, "    5.时间常数：", true},
            {12, "    6.台阶数：", false},
            {13, "    7.步进电机细分数：", true},
        };
        for (const auto& item : items) {
            QVERIFY2(lines[item.line].startsWith(item.head), qPrintable(lines[item.line]));
            // Something must follow the heading. The length is taken from a QString because the
            // char literal would count UTF-8 bytes, not characters.
            QVERIFY(lines[item.line].size() > QString(item.head).size());
            if (item.continues) {
                QVERIFY(lines[item.line + 1].startsWith("      "));
                QVERIFY(lines[item.line + 1].at(6) != ' ');
            }
        }
        for (int line = 15; line < 24; ++line)
            QVERIFY(lines[line].isEmpty());
        for (int line = 24; line < 27; ++line) {
            QVERIFY(lines[line].startsWith(QString(49, ' ')));
            QVERIFY(lines[line].at(49) != ' ');
        }
    }

    void helpShowsItModallyCentredWithCloseFocused() {
        const bool shown = WithHelpShown([&] {
            QCOMPARE(QApplication::activeModalWidget(), form2);
            QCOMPARE(form2->windowModality(), Qt::ApplicationModal);
            QCOMPARE(QGuiApplication::modalWindow(), form2->windowHandle());
            QCOMPARE(form2->frameGeometry().size(), QSize(579, 458));
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            // Both centres round the same way: on a screen 1920 wide the centre is 959, and a
            // frame 579 wide placed at 670 spans 670 to 1248, centre 959 as well.
            QCOMPARE(form2->frameGeometry().center().x(), screen.center().x());
            // Asks the form for its own focus child, which does not depend on the window being the
            // active one.
            QCOMPARE(form2->focusWidget(), Close());
        });
        QVERIFY(shown);
        QVERIFY(!form2->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void keysOfTheHelpWindow() {
        WithHelpShown([&] {
            // Qt's dialogs close on Escape by default; this window must stay open whether the key
            // arrives at the button or at the form itself.
            QTest::keyClick(Close(), Qt::Key_Escape);
            QVERIFY(form2->isVisible());
            QTest::keyClick(form2, Qt::Key_Escape);
            QVERIFY(form2->isVisible());

            Memo()->setFocus();
            // One more block shows that Return went into the text as a line break and did not
            // press Close.
            const int lines = Memo()->document()->blockCount();
            QTest::keyClick(Memo(), Qt::Key_Return);
            QVERIFY(form2->isVisible());
            QCOMPARE(Memo()->document()->blockCount(), lines + 1);

            QTest::keyClick(Memo(), Qt::Key_Tab);
            QCOMPARE(form2->focusWidget(), Close());
            // Return on the button closes the window, so this has to come last; Space needs a
            // second showing.
            QTest::keyClick(Close(), Qt::Key_Return);
            QVERIFY(!form2->isVisible());
        });
        WithHelpShown([&] {
            QTest::keyClick(Close(), Qt::Key_Space);
            QVERIFY(!form2->isVisible());
        });
    }

    void closeBoxHidesWithoutDestroying() {
        // QPointer turns null when its object is deleted, so it tells a hidden window from a
        // destroyed one.
        QPointer<TForm2> alive(form2);
        WithHelpShown([&] { QVERIFY(form2->close()); });
        QVERIFY(!alive.isNull());
        QVERIFY(!form2->isVisible());
    }

    void editsSizePlaceAndFocusLastUntilTheNextShowing() {
        WithHelpShown([&] {
            Memo()->setFocus();
            Memo()->moveCursor(QTextCursor::End);
            QTest::keyClicks(Memo(), "edited");
            form2->resize(700, 520);
            form2->move(40, 30);
            // click() does not move the focus as a mouse press could, so the text still holds it
            // when the window closes.
            Close()->click();
        });
        WithHelpShown([&] {
            QVERIFY(Memo()->toPlainText().endsWith("edited"));
            QCOMPARE(form2->size(), QSize(700, 520));
            // The first showing centres the window; a later one must keep the position it was
            // moved to.
            QCOMPARE(form2->pos(), QPoint(40, 30));
            QCOMPARE(form2->focusWidget(), Memo());
        });
    }

    void tabCyclesBetweenTextAndClose_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("to");
        QTest::newRow("Close, Tab") << "btn1" << false << "mmo1";
        QTest::newRow("text, Tab") << "mmo1" << false << "btn1";
        QTest::newRow("Close, Shift+Tab") << "btn1" << true << "mmo1";
        QTest::newRow("text, Shift+Tab") << "mmo1" << true << "btn1";
    }
    void tabCyclesBetweenTextAndClose() {
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(QString, to);
        WithHelpShown([&] {
            QWidget* start = Child(form2, qPrintable(from));
            start->setFocus();
            // The first key press must land on `to` and the second back on the start, which proves
            // that the text and Close are the only two stops. From btn1 with Tab: mmo1, then btn1.
            for (int round = 0; round < 2; ++round) {
                QTest::keyClick(form2->focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                                backwards ? Qt::ShiftModifier : Qt::NoModifier);
                QCOMPARE(form2->focusWidget(), round == 0 ? Child(form2, qPrintable(to)) : start);
            }
        });
    }

    void helpTextIsNoUndoStep() {
        QVERIFY(!Memo()->document()->isUndoAvailable());
        WithHelpShown([&] {
            Memo()->setFocus();
            Memo()->moveCursor(QTextCursor::End);
            QTest::keyClicks(Memo(), "x");
            QTest::keySequence(Memo(), QKeySequence::Undo);
            // The first undo removes the typed x. The second must find nothing left; had loading
            // or formatting the text been recorded, it would be reverted here and the line heights
            // below would change.
            QTest::keySequence(Memo(), QKeySequence::Undo);
            QVERIFY(!Memo()->toPlainText().endsWith("x"));
            for (QTextBlock line = Memo()->document()->begin(); line.isValid();
                 line = line.next()) {
                QCOMPARE(line.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
                QCOMPARE(line.blockFormat().lineHeight(), 13.0);
            }
        });
    }

    void firstShowingMeasuresItsOwnFrame() {
        // An owner without a frame tells nothing about the help window's.
        QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Freed by its parent, the local owner, at the end of the test.
        auto* help = new TForm2(&owner);
        QSize outer;
        QTimer::singleShot(0, help, [&] {
            outer = help->frameGeometry().size();
            help->close();
        });
        help->ShowModal();
        QCOMPARE(outer, QSize(579, 458));
    }

    void isTransientForTheMainWindow() {
        WithHelpShown([&] {
            // The native window handle exists only once the window has been created natively,
            // hence the check during a showing.
            QVERIFY(form2->windowHandle() != nullptr);
            QCOMPARE(form2->windowHandle()->transientParent(), form1->windowHandle());
            // X11 window managers learn transience only from the transient window kinds.
            QCOMPARE(form2->windowHandle()->type(), Qt::Dialog);
        });
    }

    void smallerThanTheControlsItScrolls() {
        WithHelpShown([&] {
            // Finds the form's scroll area and not the memo, since QTextEdit derives from
            // QAbstractScrollArea, not from QScrollArea.
            auto* scrolling = form2->findChild<QScrollArea*>();
            QTRY_VERIFY(!scrolling->verticalScrollBar()->isVisible());
            QVERIFY(!scrolling->horizontalScrollBar()->isVisible());
            form2->resize(300, 200);
            // Scroll bars appear only after resize events are handled, so this polls while the
            // event loop runs. Both are needed: the controls reach 561 across and 417 down,
            // against 300 by 200.
            QTRY_VERIFY(scrolling->verticalScrollBar()->isVisible());
            QVERIFY(scrolling->horizontalScrollBar()->isVisible());
            // Geometry is relative to the parent widget, so scrolling leaves it alone; a layout
            // that squeezed the controls would change it.
            QCOMPARE(Memo()->geometry(), QRect(8, 8, 553, 369));
            QCOMPARE(Close()->geometry(), QRect(248, 392, 75, 25));
        });
    }
};

// Creates the QApplication before any slot runs, which initTestCase() relies on when it uses qApp.
QTEST_MAIN(Form2Test)
#include "Form2Test.moc"
