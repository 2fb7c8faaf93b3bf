#pragma once

#include <QMenu>
#include <functional>
#include <memory>

class QAbstractScrollArea;
class QKeyEvent;

// Builds the menu to show; runs each time the menu is asked for.
using TMenuFactory = std::function<std::unique_ptr<QMenu>()>;

// A context menu of the windows: `standard` (a text box's own menu, taken over) or an empty one,
// then each group of `actions`, then what `addMore` adds, a separator between the parts.
std::unique_ptr<QMenu> ContextMenu(QMenu* standard,
                                   std::initializer_list<std::initializer_list<QAction*>> actions,
                                   const std::function<void(QMenu&)>& addMore);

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
