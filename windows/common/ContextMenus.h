#pragma once

#include <QMenu>
#include <functional>
#include <memory>

class QAbstractScrollArea;
class QKeyEvent;

// Builds the menu to show; runs each time the menu is asked for.
using TMenuFactory = std::function<std::unique_ptr<QMenu>()>;

// Whether `key` asks for a context menu: the menu key, or Shift+F10 (which not every platform
// turns into a context-menu request).
bool IsContextMenuKey(const QKeyEvent& key);

// Shows `menu` at `at`, in global coordinates, until it closes. Opened by keyboard, it starts
// on its first item that can be chosen.
void ExecContextMenu(QMenu& menu, QPoint at, bool byKeyboard);

// Gives `area` the menu `create` builds, opened by the right mouse button, by the menu key and
// by Shift+F10 (which not every platform turns into a context-menu request). By keyboard the
// menu opens at the current cell or the text cursor.
void InstallContextMenu(QAbstractScrollArea& area, TMenuFactory create);
