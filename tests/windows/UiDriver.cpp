/*
 * Answers menus and modal windows while the action that opened them is still blocked in its own
 * event loop. A timer in RunDriving() fires on the passes of that loop, looks at the popup or
 * modal window on top, records what it shows and answers it from the script. Message boxes are
 * closed on the spot; other answers go through Answer(), which delays them until the timer's slot
 * has returned. The `pending` flag, shared by both, keeps a window from being answered twice in
 * the meantime.
 */
#include "UiDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Runs `answer` once the watcher's slot has returned: a timer does not fire again while its
// slot runs, and the answer may open a dialog of its own.
void Answer(bool& pending, std::function<void()> answer) {
    // Set before the answer is queued and cleared just before it runs, so that the watcher can
    // already handle whatever the answer opens. `pending` is held by reference and must still
    // exist then.
    pending = true;
    QTimer::singleShot(0, [&pending, answer = std::move(answer)] {
        pending = false;
        answer();
    });
}

} // namespace

SeenUi RunDriving(const std::function<void()>& action, const UiScript& script) {
    SeenUi seen;
    bool pending = false;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (pending)
            return;
        // Popups come before modal windows, since a menu can be open above a dialog. A popup that
        // is no QMenu falls through to the modal check.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (!menu->isVisible())
                return;
            // Each menu replaces the record of the one before, so after a submenu only the
            // submenu's items remain.
            seen.menuItems.clear();
            seen.menuObjectNames.clear();
            seen.menuShortcuts.clear();
            seen.menuDisabled.clear();
            // Read before the answer moves the selection, so it tells which item the menu itself
            // had active.
            seen.menuActive = menu->activeAction() ? menu->activeAction()->text() : QString();
            QAction* chosen = nullptr;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator())
                    continue;
                seen.menuItems << item->text();
                seen.menuObjectNames << item->objectName();
                seen.menuShortcuts << item->shortcut().toString();
                if (!item->isEnabled())
                    seen.menuDisabled << item->text();
                // A submenu that holds the item is chosen on the way to it.
                const auto holds = [&](const QMenu* submenu) {
                    // Looks one level down only: an item in a submenu of a submenu is not found.
                    if (submenu == nullptr)
                        return false;
                    const QList<QAction*> items = submenu->actions();
                    return std::any_of(items.begin(), items.end(), [&](const QAction* a) {
                        return a->text() == script.menuChoice;
                    });
                };
                if (item->text() == script.menuChoice || holds(item->menu()))
                    chosen = item;
            }
            // Turns null if the menu is destroyed before the queued answer runs.
            QPointer<QMenu> open(menu);
            Answer(pending, [open, chosen] {
                if (open == nullptr)
                    return;
                if (chosen != nullptr && chosen->isEnabled()) {
                    // Return on an item with a submenu opens that submenu. It is then the active
                    // popup, and a later pass finds the wanted item in it.
                    open->setActiveAction(chosen);
                    QTest::keyClick(open, Qt::Key_Return);
                } else {
                    QTest::keyClick(open, Qt::Key_Escape);
                }
            });
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Recorded before the click, which closes the box. The box must have an OK button, as
            // its text is read here.
            seen.boxes.push_back({box->windowTitle(), box->text(), box->icon(),
                                  box->windowModality() == Qt::ApplicationModal,
                                  static_cast<int>(box->buttons().size()),
                                  box->button(QMessageBox::Ok)->text(), box->informativeText()});
            box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen.dialogTitles << dialog->windowTitle();
            QPointer<QFileDialog> open(dialog);
            Answer(pending, [open, saveAs = script.saveAs] {
                if (open == nullptr)
                    return;
                if (saveAs.isEmpty()) {
                    open->reject();
                    return;
                }
                // Typed as a user would, so that folders which do not exist are taken as given.
                auto* name = open->findChild<QLineEdit*>("fileNameEdit");
                // The field goes by the name Qt's own file dialog gives it; a native dialog has no
                // such widget.
                name->setText(saveAs);
                QTest::keyClick(name, Qt::Key_Return);
            });
        } else if (auto* other = qobject_cast<QDialog*>(modal); other != nullptr && script.dialog) {
            seen.dialogTitles << other->windowTitle();
            QPointer<QDialog> open(other);
            // The answer has to close the dialog. One left open is met again on the next pass, its
            // title recorded and the answer run once more.
            Answer(pending, [open, answer = script.dialog] {
                if (open != nullptr)
                    answer(*open);
            });
        }
    });
    watcher.start();
    // Returns only when what it opened has closed; windows that open after that are neither seen
    // nor answered.
    action();
    watcher.stop();
    return seen;
}
