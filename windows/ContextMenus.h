#pragma once

#include <QMenu>
#include <functional>
#include <memory>

class QAbstractScrollArea;

// Builds the menu to show; runs each time the menu is asked for.
using TMenuFactory = std::function<std::unique_ptr<QMenu>()>;

// Gives `area` the menu `create` builds, opened by the right mouse button, by the menu key and
// by Shift+F10 (which not every platform turns into a context-menu request). By keyboard the
// menu opens at the current cell or the text cursor.
void InstallContextMenu(QAbstractScrollArea& area, TMenuFactory create);
