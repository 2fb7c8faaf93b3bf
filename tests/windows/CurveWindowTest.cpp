// The curve window as a window: how it opens and closes, its menus and keys, where it goes,
// what a screen reader finds, and how it follows the main window.
#include "CurveWindowFixture.h"
#include "app/CurvePlacement.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTableView>
#include <QWindow>

// Works the curve window through menus, keys, moves and closings and checks what the user then
// meets: which window appears, where it stands, what has the focus and what plot and summary show.
// A test mostly starts with Calculate and OpenCurve from the fixture, acts on a control found by
// its object name and reads the window back. The curve window is made on first opening and only
// hidden when closed, so Curve() is null at first and the same window is shown on reopening, until
// the main window is destroyed. Moves and activation take effect with a delay, so such checks
// retry.
class CurveWindowTest : public TCurveWindowFixture {
    Q_OBJECT

private slots:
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
        // The table and the panel are both scroll areas, so this one type finds either of them.
        auto* area = Child<QAbstractScrollArea>(form, qPrintable(control));
        area->setFocus();
        // RunDriving carries out the action and chooses kShowCurve in the menu that comes up; seen
        // records what the menu held, including which item was active when it opened.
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
        // Opened by mouse, the menu highlights nothing, hence the empty string. Disabled items
        // were taken out of choosable because the keyboard passes over them, so the active item
        // need not be the first in the menu.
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
        // Qt gives its standard actions these object names. They stay the same in any language,
        // which the texts of the items do not.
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
        // Ten plateaus in three columns make 30 cells. The selection made through the first menu
        // has to last until the second one copies it.
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 30);
        // Emptied first, so that text left over from an earlier copy cannot satisfy the checks
        // below.
        QGuiApplication::clipboard()->clear();
        FromMenu("grd1", {"复制", {}});
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        // Ten rows and the empty piece after the last line break make 11; the headings are not
        // copied. Plateau 1 runs at 454·8 = 3632 microsteps per second, and 3632·0.015390 = 55.9
        // is cut to 55 steps.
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
        // The entry still holds 2500, so the key press went to the shortcut and left the text
        // being edited alone.
        QCOMPARE(Child<QLineEdit>(form, "edt4")->text(), QString("2500"));
    }

    void escAndCtrlWCloseTheCurveWindow_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("keys");
        // The plot, the text box, the line edit and the spin box each treat key presses in their
        // own way and could swallow these, so both ways to close are tried with the focus in each.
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
        // Getting the same pointer back shows that closing hides the window and does not delete
        // it, which is also why its place can be kept.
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
            // EntriesAndButtons gives places within the form. Controls that lie outside the form's
            // present size cannot be seen, so the curve window is free to cover those.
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
            // Places are taken relative to the curve window, so they compare equal whatever
            // containers the controls sit in and wherever the window stands.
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
        // The indexes follow the order of names in places: 1 is the clock and 2 the prescaler.
        // Strict comparisons keep the note from sharing even one pixel row with either.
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
        // The notice depends on comparing texts, not on whether something was ever edited, so
        // typing the old value again must remove it.
        QVERIFY(!Summary().contains(changed));
        // The macro name changes no figure of the ramp, yet it counts as a changed entry like the
        // numbers do.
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
        // Screen readers get their names through this interface, so the test asks it and not the
        // widget's own property. A name may come from a label beside the control or be set on the
        // control itself.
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
        // A QPointer turns null when its object is deleted, which the last check relies on; a
        // plain pointer would be left dangling.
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
        // Destroys the main window, and the curve window, being its child, must go too. form must
        // not be used after this line.
        windows.reset();
        QVERIFY(curve.isNull());
    }

    // Placed again for the main window widened, unless the user has put it somewhere on the
    // screen; shown again after the widening, placed for it too.
    void placedAgainWhenTheMainWindowWidens_data() {
        // A null point stands for no move, so a move by (0, 0) cannot be written as a row. The far
        // negative one puts the window where no screen reaches; such a place is not worth keeping,
        // and the window is placed afresh.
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
        // The expected place comes from the same placement functions that the test calls again
        // after widening, so the test checks when the window is placed, not how the place is
        // worked out.
        QCOMPARE(curve->geometry(),
                 PlaceCurveWindow(CurvePlacementFor(*curve, *form, form->EntriesAndButtons())));
        const QRect compactPlace = curve->geometry();
        if (!userMove.isNull()) {
            const QPoint from = curve->pos();
            curve->move(from + userMove);
            // The window system may carry out a move later, so the new position is waited for
            // before it is taken as the user's place.
            QTRY_COMPARE(curve->pos(), from + userMove);
        }
        const QPoint userPlace = curve->pos();
        if (reopen)
            curve->close();
        const QRect compact = form->frameGeometry();
        // The double click on the form's own surface is what widens it, to 757 by 645 with its
        // frame. The expected place below must be worked out after that, as it depends on the
        // form's new size and visible entries.
        QTest::mouseDClick(form, Qt::LeftButton, Qt::NoModifier, {380, 10});
        QTRY_COMPARE(form->frameGeometry().size(), QSize(757, 645));
        QVERIFY(form->frameGeometry() != compact);
        if (reopen)
            QCOMPARE(OpenCurve(), curve);
        const QRect widened =
            PlaceCurveWindow(CurvePlacementFor(*curve, *form, form->EntriesAndButtons()));
        QVERIFY(widened != compactPlace); // else the test would tell nothing
        // A place the user chose is compared by position alone; a fresh placement sets the size as
        // well, so there the whole geometry is compared.
        if (kept)
            QTRY_COMPARE(curve->pos(), userPlace);
        else
            QTRY_COMPARE(curve->geometry(), widened);
        QVERIFY(curve->isVisible());
    }

    void followsEveryCalculateWithoutTakingTheFocus() {
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        // Opening the curve window may have made it the active one, so the main window is brought
        // back first. Otherwise the focus checks below would have no known starting point.
        form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form);
        Child(form, "btn1")->setFocus();

        Entries twenty;
        twenty.plateaus = "20";
        QVERIFY(Calculate(twenty).empty());
        QCOMPARE(Series(kPlateauSeriesName)->count(), 40);
        // With two points per plateau, plateau 20 has the indexes 38 and 39. Its speed must be the
        // one in row 20 of the table.
        QCOMPARE(Series(kPlateauSeriesName)->at(39).y(), Grid().Cell(1, 20).toDouble());
        QVERIFY(Summary().contains("台阶数 N = 20"));
        QCOMPARE(QApplication::activeWindow(), form);
        // Calculate redraws the open curve window, but that must neither activate it nor move the
        // focus off the button, or keyboard users would lose their place.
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
};

// The plugin has to be imported in this program too, as each test file has its own main.
// QTEST_MAIN creates the application object before the test object, which widgets need in order to
// exist.
Q_IMPORT_PLUGIN(TCurvePlotModule)
QTEST_MAIN(CurveWindowTest)
#include "CurveWindowTest.moc"
