#include "common/ContextMenus.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>

namespace {

// Where a menu opened by keyboard appears, in viewport coordinates.
QPoint KeyboardAnchor(QAbstractScrollArea& area) {
    const QRect visible = area.viewport()->rect();
    QRect at;
    if (auto* view = qobject_cast<QAbstractItemView*>(&area))
        at = view->visualRect(view->currentIndex());
    else if (auto* text = qobject_cast<QPlainTextEdit*>(&area))
        at = text->cursorRect();
    if (!at.isValid() || !visible.intersects(at))
        return visible.center();
    return visible.intersected(at).bottomLeft();
}

class TContextMenuFilter final : public QObject {
public:
    TContextMenuFilter(QAbstractScrollArea& area, TMenuFactory create)
        : QObject(&area), area_(area), create_(std::move(create)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            const auto* request = static_cast<QContextMenuEvent*>(event);
            // Keyboard requests arrive as key presses too, and are answered there.
            if (request->reason() != QContextMenuEvent::Keyboard)
                Open(request->globalPos(), false);
            return true;
        }
        if (watched == &area_ && event->type() == QEvent::KeyPress &&
            IsContextMenuKey(*static_cast<QKeyEvent*>(event))) {
            // A control the window clips (the compact main window's panel) gets its menu at the
            // window's edge.
            const QRect window = area_.window()->geometry();
            const QPoint at = area_.viewport()->mapToGlobal(KeyboardAnchor(area_));
            Open({std::clamp(at.x(), window.left(), window.right()),
                  std::clamp(at.y(), window.top(), window.bottom())},
                 true);
            return true;
        }
        return false;
    }

private:
    void Open(QPoint at, bool byKeyboard) { ExecContextMenu(*create_(), at, byKeyboard); }

    QAbstractScrollArea& area_;
    TMenuFactory create_;
};

} // namespace

bool IsContextMenuKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

void ExecContextMenu(QMenu& menu, QPoint at, bool byKeyboard) {
    // Opened by keyboard, the menu starts on its first item, so that Enter chooses it and the
    // arrows move from there.
    QAction* first = nullptr;
    if (byKeyboard) {
        const QList<QAction*> items = menu.actions();
        const auto choosable = std::find_if(items.begin(), items.end(), [](QAction* item) {
            return !item->isSeparator() && item->isEnabled() && item->isVisible();
        });
        if (choosable != items.end())
            first = *choosable;
    }
    // Showing the menu clears its current item: set it once the menu is up.
    if (first != nullptr)
        QTimer::singleShot(0, &menu, [&menu, first] { menu.setActiveAction(first); });
    menu.exec(at);
}

void InstallContextMenu(QAbstractScrollArea& area, TMenuFactory create) {
    auto* filter = new TContextMenuFilter(area, std::move(create));
    area.installEventFilter(filter);
    area.viewport()->installEventFilter(filter);
}

std::unique_ptr<QMenu> ContextMenu(QMenu* standard,
                                   std::initializer_list<std::initializer_list<QAction*>> actions,
                                   const std::function<void(QMenu&)>& addMore) {
    std::unique_ptr<QMenu> menu(standard != nullptr ? standard : new QMenu);
    for (const std::initializer_list<QAction*>& group : actions) {
        if (!menu->isEmpty())
            menu->addSeparator();
        for (QAction* action : group)
            menu->addAction(action);
    }
    if (!menu->isEmpty())
        menu->addSeparator();
    addMore(*menu);
    return menu;
}
